/*
 * Settles the data folder once, at construction, and builds other paths from it by joining text.
 * File checks take an error_code, so a failed look-up counts as not found instead of throwing.
 */
#include "platform/data/AssetsRoot.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/data/ProgramFolder.h"

namespace fs = std::filesystem;

#ifndef SF_DATA_FROM_BIN
#define SF_DATA_FROM_BIN "../share/squarefall"
#endif

AssetsRoot::AssetsRoot(std::string dir) : dir_(dir.empty() ? Default() : std::move(dir)) {}

std::string AssetsRoot::Path(std::string_view relative) const {
    return dir_ + "/" + std::string(relative);
}

std::string AssetsRoot::FontPath() const {
    const std::string own = Path("fonts/display.ttf");
    std::error_code ec;
    if (fs::is_regular_file(own, ec)) return own;
#ifdef SF_SYSTEM_FONT_PATH
    return SF_SYSTEM_FONT_PATH;
#else
    return Default() + "/fonts/display.ttf";
#endif
}

std::string AssetsRoot::Default() {
    const std::string bin = ProgramFolder();
    if (bin.empty()) return "assets";
    std::error_code ec;
    // Joined without a separator, so this relies on ProgramFolder() ending in one.
    if (fs::is_directory(bin + "assets", ec)) return bin + "assets";
    const fs::path installed = fs::path(bin) / SF_DATA_FROM_BIN;
    // Asks for the scene index, not just the folder, so an unrelated or empty folder is not
    // chosen.
    if (fs::is_regular_file(installed / "scenes" / "index.json", ec))
        return installed.lexically_normal().string();
    return "assets";
}
