#pragma once
#include "platform/core/Core.h"

/// The main menu's QUIT button on desktop: the game saves and ends.
class QuitGame : public Component {
    SF_COMPONENT(QuitGame, Component)
public:
    /// Asks the engine to end the run after this frame (the progress and options are saved on the way out).
    void Quit();

    static void Describe(ClassInfo<QuitGame>& c);
};
