#pragma once
#include <string>

#include "platform/render/SpriteLibrary.h"

/// The outline pictures of a sprite: its silhouette grown by one (or two) pixels on every side, in white,
/// so that a tint gives the outline any colour. Drawn behind the sprite, the first leaves a one-texel rim
/// around it; the second, drawn behind the first, a further ring (a light and a dark band read on any floor).
class SpriteRim {
public:
    /// Sprites wider or taller than this get no rim (floors, walls and backdrops need none).
    static constexpr int kMaxSide = 96;
    /// Sprites wider or taller than this get no second ring (it is for shots and other small figures).
    static constexpr int kMaxOuterSide = 40;
    /// The name under which the ring `grow` (1 or 2) of sprite `name` is kept.
    static std::string NameOf(const std::string& name, int grow = 1) {
        return name + (grow == 1 ? "~rim" : "~rim" + std::to_string(grow));
    }
    /// The silhouette of `sprite` grown by `grow` pixels on each side, same pixels per unit, the pivot on the
    /// same point.
    static Sprite Of(const Sprite& sprite, int grow = 1);
    /// Adds the first ring of every sprite of `library` up to kMaxSide, the second up to kMaxOuterSide.
    static void AddAll(SpriteLibrary& library);
};
