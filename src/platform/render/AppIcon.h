#pragma once
#include <string>

#include "platform/render/Bitmap.h"

class SpriteLibrary;

/// The game's icon, drawn from its own pixel art: the player's body in yellow under the crown, holding the
/// revolver, on a blue rounded tile. The desktop icons and the window's own icon are both drawn by it.
class AppIcon {
public:
    /// The icon at `size` x `size` pixels. False, with `error` naming the missing sprites, when the
    /// library lacks "player_body", "hat_crown" or "weapon_revolver".
    static bool Draw(const SpriteLibrary& sprites, int size, Bitmap& out, std::string& error);
    /// The icon's own pixel grid, before scaling.
    static constexpr int kArtSize = 24;
};
