#pragma once
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

class RenderDevice;

/// Short notes for the player over the top of the screen, each for a few seconds of real time (so also
/// while paused): where a screenshot went, that the progress was restored. An engine service; headless
/// runs keep the notes (tests read them) and draw them only in frames that are drawn.
class ScreenNotice : public EngineSystem {
public:
    /// Adds the system and its service to `engine`, drawn over the UI when the engine draws.
    static ScreenNotice& Install(Engine& engine);
    /// The engine's notices, or null when none were installed.
    static ScreenNotice* Of(Engine& engine);

    /// Shows `text` for `seconds` of real time, under the notes already shown.
    void Post(std::string text, float seconds = 4.0f);
    /// The notes shown now, oldest first.
    std::vector<std::string> Shown() const;

    void EndFrame(Engine& engine) override;
    /// Draws the notes as banners centred at the top of the view.
    void Draw(RenderDevice& device) const;

private:
    struct Note {
        std::string text;
        float left = 0;  // seconds of real time still shown
    };
    std::vector<Note> notes_;
};
