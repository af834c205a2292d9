#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"

class Bindings;
class CanvasGroup;
class ControlStyle;
class UIText;

/// The controls at a glance: at the start of the first level, and the first time in a run that a way of
/// playing is used (keys, a controller, touch or the mouse), a short panel names that way's moves in the
/// game's font. It fades out after the first kills (or after `maxSeconds`) and stands still while paused.
class ControlsHint : public Component {
    SF_COMPONENT(ControlsHint, Component)
public:
    /// A way of playing, as the hint tells it.
    enum Way { Keys = 0, Pad = 1, Touch = 2, Mouse = 3 };

    Ref<UIText> text;          ///< the hint's lines
    Ref<CanvasGroup> group;    ///< faded in and out
    bool firstLevel = false;   ///< shown at the level's start whatever was shown before (the first level)
    int fadeAfterKills = 3;    ///< kills after it showed that send it away
    float maxSeconds = 25;     ///< game seconds it shows at most
    float fadeSeconds = 0.5f;  ///< game seconds to fade fully in or out

    void Update() override;
    static void Describe(ClassInfo<ControlsHint>& c);

    /// The way of playing `style` says is in use.
    static Way WayOf(const ControlStyle& style);
    /// The hint's lines for a way of playing, naming the keys and buttons bound now, with those of the
    /// abilities numbered in `abilities` (1 to 6).
    static std::string Lines(Way way, const Bindings& bindings, const std::vector<int>& abilities);

    /// True while it shows (fading in or shown).
    bool showing() const { return showing_; }
    /// The way it shows now.
    Way way() const { return way_; }

private:
    int Kills();
    std::vector<int> Abilities();
    void Show(Way way);

    bool started_ = false;
    bool showing_ = false;
    Way way_ = Keys;
    int killsAtShow_ = 0;
    float shownFor_ = 0;
};
