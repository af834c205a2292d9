#pragma once
#include <string>
#include <string_view>

/// The folder the game's data is read from (scenes/, templates/, sprites/, animations/, sounds/, music/,
/// fonts/): the one place that knows where it is, asked by the renderer, the audio and the data loader.
class AssetsRoot {
public:
    /// The folder `dir`; "" for the game's own folder (see Default()).
    explicit AssetsRoot(std::string dir = "");
    /// The folder.
    const std::string& dir() const { return dir_; }
    /// A file or folder inside it, given relative to it ("sprites", "scenes/index.json").
    std::string Path(std::string_view relative) const;
    /// The display font: the folder's own fonts/display.ttf. A folder copied from the sources has none (the
    /// build adds it next to the program), so then the system's copy in a build that reads that, else the
    /// one of the game's own folder.
    std::string FontPath() const;

    /// The game's own assets folder: assets/ beside the program (a build); an installed copy's data folder,
    /// found from the program's folder (bin/ -> share/squarefall/), so any prefix and any working folder
    /// work; else "assets" in the working folder.
    static std::string Default();

private:
    std::string dir_;
};
