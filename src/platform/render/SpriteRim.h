#pragma once
#include <string>

#include "platform/render/SpriteLibrary.h"

/// The outline picture of a sprite: its silhouette grown by one pixel on every side, in white, so that a
/// tint gives the outline any colour. Drawn behind the sprite it leaves a one-texel rim around it.
class SpriteRim {
public:
    /// Sprites wider or taller than this get no rim (floors, walls and backdrops need none).
    static constexpr int kMaxSide = 96;
    /// The name under which the rim of sprite `name` is kept.
    static std::string NameOf(const std::string& name) { return name + "~rim"; }
    /// The rim of `sprite`: one pixel larger on each side, same pixels per unit, the pivot on the same point.
    static Sprite Of(const Sprite& sprite);
    /// Adds the rim of every sprite of `library` no larger than kMaxSide.
    static void AddAll(SpriteLibrary& library);
};
