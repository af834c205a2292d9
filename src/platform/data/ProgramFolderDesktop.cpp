// The program's folder from the kernel's link to the running executable.
#if !defined(__EMSCRIPTEN__)
#include "platform/data/ProgramFolder.h"

#include <filesystem>
#include <system_error>

std::string ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "";
    return exe.parent_path().string() + "/";
}
#endif
