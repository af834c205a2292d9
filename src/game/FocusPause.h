#pragma once
#include "platform/core/EngineSystem.h"

/// Pauses a level through its pause button when the window loses focus, so the pause menu is showing
/// when the player comes back. The option "NoFocusPause" = 1 turns this off.
class FocusPause : public EngineSystem {
public:
    /// The key that turns focus pausing off when it reads 1 (an option; older progress files carry it too).
    static constexpr const char* kNoFocusPause = "NoFocusPause";

    void BeginFrame(Engine& engine) override;
};
