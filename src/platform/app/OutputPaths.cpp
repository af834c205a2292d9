/*
 * Finds out whether writing an output would overwrite something the run reads, collide with
 * another output or land in a folder the game keeps. FirstOutputConflict passes each output to
 * OutputConflict, which returns the reason as text, or "" for none. The checks only query the file
 * system, so they can run before any output is opened.
 */
#include "platform/app/OutputPaths.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

/// The absolute path with links and ".." resolved as far as the path exists.
fs::path Resolved(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) return fs::path(path).lexically_normal();
    fs::path resolved = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : resolved;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // Reached when at least one of the two does not exist yet, as is usual for a new output; then
    // only the resolved paths can be compared.
    return Resolved(a) == Resolved(b);
}

/// True when `path` is `folder` or lies below it.
bool Inside(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // a trailing "/"
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

std::string Named(const NamedPath& p) {
    return p.option.empty() ? "the file " + p.path : "the " + p.option + " file " + p.path;
}

bool IsDevice(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode));
}

}  // namespace

std::string OutputConflict(const NamedPath& output, const std::vector<NamedPath>& inputs,
                           const std::vector<NamedPath>& folders, const std::vector<NamedPath>& outputs) {
    // Inputs are compared before devices are exempted below, so a device that the run also reads
    // is still refused.
    for (const NamedPath& input : inputs) {
        if (SameFile(output.path, input.path)) return "it is " + Named(input) + ", which this run reads";
    }
    // A device (/dev/null, /dev/full) may take any number of outputs.
    if (!IsDevice(output.path)) {
        for (const NamedPath& other : outputs) {
            // The address test skips the output itself, which works because FirstOutputConflict
            // passes a reference into this same list. Entries with the same option are not
            // compared with each other.
            if (&other != &output && other.option != output.option && SameFile(output.path, other.path))
                return "it is also the " + other.option + " output";
        }
    }
    // Inside compares whole path components, so "/data2/a.txt" does not count as lying in "/data".
    const fs::path resolved = Resolved(output.path);
    for (const NamedPath& folder : folders) {
        if (Inside(resolved, Resolved(folder.path)))
            return "it is inside the " + folder.option + " folder " + folder.path + ", which the game keeps";
    }
    return "";
}

std::string FirstOutputConflict(const std::vector<NamedPath>& outputs, const std::vector<NamedPath>& inputs,
                                const std::vector<NamedPath>& folders) {
    for (const NamedPath& output : outputs) {
        std::string why = OutputConflict(output, inputs, folders, outputs);
        if (!why.empty()) return output.option + " " + output.path + ": refusing to write it: " + why;
    }
    return "";
}
