#include "platform/settings/FileSettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <filesystem>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace {

constexpr const char* kTempInfix = ".tmp-";
constexpr std::size_t kMaxQuotedValue = 40;

enum class FileState { kMissing, kGood, kBad };

struct ReadResult {
    FileState state = FileState::kMissing;
    SettingsStore::Values values;  // filled only when the file is good
    std::string problem;           // what is wrong when it is bad
};

void Warn(const std::string& message) {
    std::fprintf(stderr, "squarefall: %s\n", message.c_str());
}

/// "<action> <file>: <strerror(errno)>", read before anything else can change errno.
std::string ErrnoText(const char* action, const std::string& file) {
    return std::string(action) + " " + file + ": " + std::strerror(errno);
}

bool Exists(const std::string& file) {
    struct stat info {};
    return ::lstat(file.c_str(), &info) == 0;
}

/// Reads the whole file into `text`; returns 0 or the errno of the failure.
int ReadWholeFile(const std::string& file, std::string& text) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int error = errno;
            ::close(fd);
            return error;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return 0;
}

std::string Quoted(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.size() <= kMaxQuotedValue ? text : text.substr(0, kMaxQuotedValue) + "...";
}

/// Empty when `value` is an integer that fits 32 bits (stored in `out`), else what is wrong with it.
std::string CheckValue(const std::string& key, const nlohmann::json& value, int32_t& out) {
    const std::string where = "key " + Quoted(key) + " has " + Quoted(value);
    if (!value.is_number_integer()) return where + ", not an integer";
    bool fits = value.is_number_unsigned()
                    ? value.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                    : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                          value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) return where + ", outside the 32-bit integer range";
    out = static_cast<int32_t>(value.get<int64_t>());
    return "";
}

/// The parser's own text without its exception prefix: "line 3, column 1: syntax error ...".
std::string ParseProblem(const nlohmann::json::parse_error& error) {
    std::string text = error.what();
    const std::string marker = "parse error at ";
    std::size_t at = text.find(marker);
    return at == std::string::npos ? text : text.substr(at + marker.size());
}

ReadResult ParseSettings(const std::string& text) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return {FileState::kBad, {}, "the file is empty"};
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        return {FileState::kBad, {}, ParseProblem(error)};
    }
    if (!doc.is_object())
        return {FileState::kBad, {}, std::string("the top level is ") + doc.type_name() + ", not an object"};
    ReadResult result{FileState::kGood, {}, ""};
    for (const auto& [key, value] : doc.items()) {
        int32_t number = 0;
        std::string problem = CheckValue(key, value, number);
        if (!problem.empty()) return {FileState::kBad, {}, problem};
        result.values.emplace(key, number);
    }
    return result;
}

ReadResult ReadSettingsFile(const std::string& file) {
    std::string text;
    int error = ReadWholeFile(file, text);
    if (error == ENOENT) return {};
    if (error != 0) return {FileState::kBad, {}, std::string("cannot read it: ") + std::strerror(error)};
    return ParseSettings(text);
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

/// Renames `file` to a fresh `<file>.corrupt-<date>-<time>[-n]`; returns the new name, or "" with errno set.
std::string MoveAside(const std::string& file) {
    const std::string base = file + ".corrupt-" + TimeStamp();
    std::string target = base;
    for (int n = 1; Exists(target); ++n) target = base + "-" + std::to_string(n);
    return ::rename(file.c_str(), target.c_str()) == 0 ? target : "";
}

std::string Serialize(const SettingsStore::Values& values) {
    nlohmann::json doc = nlohmann::json::object();  // a sorted map: stable key order
    for (const auto& [key, value] : values) doc[key] = value;
    return doc.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

/// True for link() errors that mean "this file system has no hard links" rather than a real failure.
bool LinkUnsupported(int error) {
    return error == EPERM || error == EXDEV || error == EMLINK || error == ENOTSUP || error == EOPNOTSUPP;
}

/// True when a process with this id is running (it may be saving right now).
bool ProcessAlive(long pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

}  // namespace

FileSettingsStore::FileSettingsStore() : FileSettingsStore(DefaultDataDir()) {}

FileSettingsStore::FileSettingsStore(const std::string& dir) {
    Open(dir);
}

FileSettingsStore::FileSettingsStore(const std::string& dir, std::string fileName) : fileName_(std::move(fileName)) {
    Open(dir);
}

FileSettingsStore::~FileSettingsStore() {
    Flush();
}

std::string FileSettingsStore::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/squarefall";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/squarefall";
    return "./squarefall-data";
}

bool FileSettingsStore::Open(const std::string& dir) {
    if (!path_.empty()) Flush();
    dir_ = dir;
    path_ = (std::filesystem::path(dir) / fileName_).string();
    blockedReason_.clear();
    lastSaveError_.clear();
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        Warn("cannot create the settings folder " + dir + " (" + error.message() + "); settings start empty");
        ReplaceAll({}, false);
        return false;
    }
    RemoveStaleTemps();
    return Load();
}

bool FileSettingsStore::Load() {
    ReadResult main = ReadSettingsFile(path_);
    if (main.state != FileState::kBad) {
        ReplaceAll(std::move(main.values), false);
        return true;
    }
    const std::string backup = backupPath();
    std::string message =
        "settings file " + path_ + " is corrupt (" + main.problem + "); " + KeepAside(path_);
    ReadResult fallback = ReadSettingsFile(backup);
    if (fallback.state == FileState::kGood) {
        message += " and loaded the backup " + backup;
    } else if (fallback.state == FileState::kMissing) {
        message += "; there is no backup " + backup + ", so settings start empty";
    } else {
        message += "; the backup " + backup + " is corrupt too (" + fallback.problem + "); " +
                   KeepAside(backup) + "; settings start empty";
    }
    Warn(message);
    // Dirty, so the next save writes a good settings file again instead of leaving only the backup.
    ReplaceAll(std::move(fallback.values), true);
    return false;
}

std::string FileSettingsStore::KeepAside(const std::string& file) {
    std::string aside = MoveAside(file);
    if (!aside.empty()) return "kept it as " + aside;
    std::string text = "cannot move it aside (" + ErrnoText("renaming", file) + "), so nothing will be saved";
    blockedReason_ = "not replacing " + file + ", which is corrupt and could not be moved aside";
    return text;
}

void FileSettingsStore::RemoveStaleTemps() const {
    const std::string prefix = fileName_ + kTempInfix;
    std::error_code error;
    for (std::filesystem::directory_iterator it(dir_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // A temporary file belongs to a save that is in progress only while its process runs.
        if (pid != ::getpid() && ProcessAlive(pid)) continue;
        std::error_code ignored;
        std::filesystem::remove(it->path(), ignored);
    }
}

bool FileSettingsStore::Flush() {
    if (!dirty()) return true;
    std::string error = blockedReason_.empty() ? Save(Serialize(values())) : blockedReason_;
    if (!error.empty()) {
        WarnSaveFailed(error);
        return false;
    }
    lastSaveError_.clear();
    return SettingsStore::Flush();
}

std::string FileSettingsStore::Save(const std::string& text) {
    const std::string temp = TempPath("");
    std::string error = WriteSynced(temp, text);
    if (error.empty()) error = KeepBackup();
    if (error.empty() && ::rename(temp.c_str(), path_.c_str()) != 0) error = ErrnoText("renaming", temp);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    return SyncDir();
}

std::string FileSettingsStore::WriteSynced(const std::string& file, const std::string& text) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return ErrnoText("creating", file);
    std::string error;
    if (!WriteBytes(fd, text)) {
        error = ErrnoText("writing", file);
    } else if (::fsync(fd) != 0) {
        error = ErrnoText("syncing", file);
    }
    if (::close(fd) != 0 && error.empty()) error = ErrnoText("closing", file);
    return error;
}

bool FileSettingsStore::WriteBytes(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string FileSettingsStore::KeepBackup() {
    if (!Exists(path_)) return "";
    // Link (or copy) to a temporary name, then rename over the old backup: a whole backup exists throughout.
    const std::string temp = TempPath("-bak");
    ::unlink(temp.c_str());
    std::string error;
    if (::link(path_.c_str(), temp.c_str()) != 0) {
        if (!LinkUnsupported(errno)) return ErrnoText("linking", temp);
        std::string text;
        errno = ReadWholeFile(path_, text);
        error = errno != 0 ? ErrnoText("reading", path_) : WriteSynced(temp, text);
    }
    const std::string backup = backupPath();
    if (error.empty() && ::rename(temp.c_str(), backup.c_str()) != 0) error = ErrnoText("renaming", temp);
    if (!error.empty()) ::unlink(temp.c_str());
    return error;
}

std::string FileSettingsStore::SyncDir() const {
    int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return ErrnoText("opening", dir_);
    std::string error;
    if (::fsync(fd) != 0 && errno != EINVAL)
        error = ErrnoText("syncing", dir_);  // EINVAL: not supported here
    ::close(fd);
    return error;
}

std::string FileSettingsStore::TempPath(std::string_view suffix) const {
    return path_ + kTempInfix + std::to_string(::getpid()) + std::string(suffix);
}

void FileSettingsStore::WarnSaveFailed(const std::string& error) {
    // The engine retries every frame while the store is dirty; one warning per distinct failure is enough.
    if (error == lastSaveError_) return;
    lastSaveError_ = error;
    Warn("cannot save settings file " + path_ + " (" + error + ")");
}
