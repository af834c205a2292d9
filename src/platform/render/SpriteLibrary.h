#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/data/DataProblems.h"
#include "platform/render/Bitmap.h"

/// Index of a sprite in a SpriteLibrary; -1 means no sprite.
using SpriteId = int;
/// The id that stands for "no sprite".
inline constexpr SpriteId kNoSprite = -1;

/// One named picture made from sprite data: pixel art or a generated shape.
struct Sprite {
    std::string name;          ///< unique name, e.g. "enemy_square" or "coin_1"
    Bitmap image;              ///< the pixels, top row first
    float pixelsPerUnit = 16;  ///< image pixels per world unit (size in world = pixels / this)
    Vec2 pivot{0.5f, 0.5f};    ///< the point the sprite is placed by, 0..1 from its bottom-left corner
    std::string file;          ///< the data file it came from (for messages)

    /// Width and height in world units.
    Vec2 WorldSize() const { return {image.width / pixelsPerUnit, image.height / pixelsPerUnit}; }
};

/// Loads sprite data files (assets/sprites/*.json) into named RGBA images.
/// The data format is described in assets/sprites/README.md. Loading never throws: every
/// problem is recorded with the file, the JSON pointer and what was expected, and the sprites that
/// could be read are kept.
class SpriteLibrary {
public:
    /// Loads every *.json file of a directory, in file-name order; returns false if any had errors.
    bool LoadDirectory(const std::string& dir);
    /// Loads one sprite data file; returns false if it had errors.
    bool LoadFile(const std::string& path);
    /// Loads sprite data from text; `fileLabel` names the source in messages. False on errors.
    bool LoadText(std::string_view text, const std::string& fileLabel);
    /// Adds a ready-made sprite (for code-built pictures); replaces one of the same name.
    SpriteId Add(Sprite sprite);

    /// The id of a sprite by name, or kNoSprite.
    SpriteId Find(std::string_view name) const;
    /// The sprite with an id (must be valid: 0 <= id < Count()).
    const Sprite& Get(SpriteId id) const { return sprites_[static_cast<size_t>(id)]; }
    /// True when the id names a sprite of this library.
    bool Valid(SpriteId id) const { return id >= 0 && id < Count(); }
    /// Number of sprites loaded.
    int Count() const { return static_cast<int>(sprites_.size()); }
    /// The frames of an animation name: "name_0", "name_1", ... in order; just "name" if it has none.
    std::vector<SpriteId> Frames(std::string_view name) const;
    /// Every problem of the loads so far (file, JSON pointer, what is wrong).
    const DataProblems& problems() const { return problems_; }

private:
    std::vector<Sprite> sprites_;
    std::unordered_map<std::string, SpriteId> byName_;
    DataProblems problems_;
};
