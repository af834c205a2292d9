/*
 * Decides when the controls panel appears, fills its text and fades it. Update works out the
 * current way of playing and calls Show if that way hasn't been hinted in this run, or at the
 * start of a first level. Show writes the text, notes the kill count and clears the timer; Update
 * then ends the hint by kills, time or the level's end. The shown ways are bits in the engine's
 * ControlStyle, so they outlast this component.
 */
#include "hud/ControlsHint.h"

#include <algorithm>

#include "arena/KillCounter.h"
#include "hud/ControlLayout.h"
#include "hud/ControlStyle.h"
#include "platform/input/Bindings.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIText.h"
#include "player/PlayerController.h"

namespace {

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The first key or button bound to each of the actions, named as the player reads them.
std::string Names(const Bindings& b, BindDevice device, const std::vector<std::string>& ids,
                  const char* separator) {
    std::string out;
    for (const std::string& id : ids) {
        const int action = Bindings::Find(id);
        // Unknown actions and actions with nothing bound are left out together with their
        // separator, so names "w" and "d" around a gap join as "W D".
        if (action < 0) continue;
        const std::vector<std::string>& bound = b.Bound(action, device);
        if (bound.empty()) continue;
        out += (out.empty() ? "" : separator) + Upper(Bindings::DisplayName(device, bound.front()));
    }
    return out;
}

const std::vector<std::string> kMove = {"MoveUp", "MoveLeft", "MoveDown", "MoveRight"};
const std::vector<std::string> kAim = {"AimUp", "AimLeft", "AimDown", "AimRight"};
const std::vector<std::string> kFire = {"Fire"};
const std::vector<std::string> kPause = {"Pause"};

}  // namespace

void ControlsHint::Describe(ClassInfo<ControlsHint>& c) {
    c.Field("text", &ControlsHint::text);
    c.Field("group", &ControlsHint::group);
    c.Field("firstLevel", &ControlsHint::firstLevel);
    c.Field("fadeAfterKills", &ControlsHint::fadeAfterKills).Range(range::kTally);
    c.Field("maxSeconds", &ControlsHint::maxSeconds).Range(range::kDuration);
    c.Field("fadeSeconds", &ControlsHint::fadeSeconds).Range(range::kDuration);
}

// Mouse is tested first, then touch, then pad; keys are what remains when no flag is set.
ControlsHint::Way ControlsHint::WayOf(const ControlStyle& style) {
    if (style.mouseInUse) return Mouse;
    if (style.touchInUse) return Touch;
    return style.padInUse ? Pad : Keys;
}

std::string ControlsHint::Lines(Way way, const Bindings& b, const std::vector<int>& abilities) {
    const BindDevice keys = BindDevice::Keyboard, pad = BindDevice::Pad;
    std::vector<std::string> kAbilities;
    // Builds the action ids, so ability 2 looks up "Ability2".
    for (int n : abilities) kAbilities.push_back("Ability" + std::to_string(n));
    const bool any = !abilities.empty();
    std::string out;
    switch (way) {
        case Keys:
            out = "MOVE  " + Names(b, keys, kMove, " ") + "\nAIM AND FIRE  " + Names(b, keys, kAim, " ") +
                  "\nFIRE AT THE TARGET  " + Names(b, keys, kFire, " ") + " (HOLD TO KEEP FIRING)";
            // With abilities, PAUSE shares their line after three spaces; without them it gets a
            // line of its own.
            out += any ? "\nABILITIES  " + Names(b, keys, kAbilities, " ") + "   " : "\n";
            return out + "PAUSE  " + Names(b, keys, kPause, " ");
        case Pad:
            out = "MOVE  LEFT STICK\nAIM AND FIRE  RIGHT STICK\nFIRE AT THE TARGET  " +
                  Names(b, pad, kFire, " ") + " (HOLD)";
            out += any ? "\nABILITIES  " + Names(b, pad, kAbilities, " ") + "   " : "\n";
            return out + "PAUSE  " + Names(b, pad, kPause, " ");
        case Touch:
            out = "MOVE  LEFT STICK\nAIM AND FIRE  RIGHT STICK\nFIRE AT THE TARGET  TAP THE RIGHT STICK";
            return any ? out + "\nABILITIES  THE ROUND BUTTONS" : out;
        case Mouse:
            out = "MOVE  " + Names(b, keys, kMove, " ") + "\nAIM  THE MOUSE\nFIRE  HOLD THE LEFT BUTTON";
            if (any) out += "\nABILITIES  " + Names(b, keys, kAbilities, " ");
            return out;
    }
    return out;
}

int ControlsHint::Kills() {
    const KillCounter* counter = KillCounter::Of(scene());
    // A scene without a counter counts as zero kills, so only time or the level's end sends the
    // hint away.
    return counter ? counter->killCounter : 0;
}

// The abilities won so far (1 to 6), as the level's buttons for them are left.
std::vector<int> ControlsHint::Abilities() {
    std::vector<int> won;
    for (const auto& o : scene().objects()) {
        const auto* layout = o->GetComponent<ControlLayout>();
        if (!layout) continue;
        for (size_t i = 0; i < layout->buttons.size(); ++i) {
            const GameObject* b = layout->buttons[i].get();
            // The slot gives the number: index 0 is ability 1. A button already marked for
            // destruction counts as gone, though it is still in the scene.
            if (b && b->activeInHierarchy() && !b->destroyPending()) won.push_back(static_cast<int>(i) + 1);
        }
        // Only the first layout found is read.
        break;
    }
    return won;
}

void ControlsHint::Show(Way way) {
    static const Bindings defaults;
    const Bindings* bound = engine().service<Bindings>();
    if (text) text->text = Lines(way, bound ? *bound : defaults, Abilities());
    way_ = way;
    // Restarts the hint even if another is still up: kills and time count from here, while the
    // alpha carries on from its current value.
    showing_ = true;
    killsAtShow_ = Kills();
    shownFor_ = 0;
    // One bit for each way: Touch is 2, so it sets 1 << 2 = 4. This makes `first` false on the
    // next update, which keeps Show from running again for the same way.
    if (ControlStyle* style = ControlStyle::Of(engine())) style->hintsShown |= 1u << way;
}

void ControlsHint::Update() {
    const float dt = time().deltaTime;
    if (dt <= 0) return;  // paused: it holds
    // Without the engine's style (a bare test engine) the hint shows as on a first level only.
    static const ControlStyle kUnknown;
    const ControlStyle* style = ControlStyle::Of(engine());
    const Way way = WayOf(style ? *style : kUnknown);
    const bool first = style && !(style->hintsShown & (1u << way));
    // `firstLevel` counts only on the first unpaused update. After that the hint returns only for
    // a way not yet shown in this run.
    if (!started_) {
        started_ = true;
        if (firstLevel || first) Show(way);
    } else if (first) {
        Show(way);
    }
    GameObject* player = scene().Find("Player");
    const auto* pc = player ? player->GetComponent<PlayerController>() : nullptr;
    const bool over = pc && (pc->EndLevel || pc->health <= 0);
    shownFor_ += dt;
    // Kills are measured from the moment of showing: with 5 then and fadeAfterKills at 3, the hint
    // goes at 8.
    if (showing_ && (over || Kills() - killsAtShow_ >= fadeAfterKills || shownFor_ >= maxSeconds))
        showing_ = false;
    if (!group) return;
    const float step = fadeSeconds > 0 ? dt / fadeSeconds : 1;
    // Steps from the current alpha, so a hint dismissed halfway in fades out from there without a
    // jump.
    group->alpha = std::clamp(group->alpha + (showing_ ? step : -step), 0.0f, 1.0f);
}
