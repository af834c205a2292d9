/*
 * Senses how the player is playing, sets the matching cursor and lays the ability buttons out
 * again when that changes. Update records a button's scene placement before Apply can move it;
 * Apply then writes those placements back for touch, or builds a centred bottom row from them. The
 * layout is applied on the first update with a style or without, and after that only when touch
 * use, pad use or the number of live buttons changes.
 */
#include "hud/ControlLayout.h"

#include <algorithm>

#include "hud/ControlStyle.h"

#include "platform/input/Bindings.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "player/PlayerController.h"

void ControlLayout::Describe(ClassInfo<ControlLayout>& c) {
    c.Field("joystickL", &ControlLayout::joystickL);
    c.Field("joystickR", &ControlLayout::joystickR);
    c.Field("buttons", &ControlLayout::buttons);
    c.Field("compactSize", &ControlLayout::compactSize).Range(range::kPixelSize);
    c.Field("compactGap", &ControlLayout::compactGap).Range(range::kPixelSize);
    c.Field("compactMargin", &ControlLayout::compactMargin).Range(range::kPixelSize);
    c.Field("hintSize", &ControlLayout::hintSize).Range(range::kPixelSize);
}

CursorLook ControlLayout::CursorFor(const ControlStyle& style) {
    // Paused or over, the level shows menus: the usual pointer.
    if (time().timeScale <= 0 || LevelOver()) return CursorLook::Arrow;
    // The mouse is tested before touch, so an aiming mouse gets its crosshair whatever the touch
    // flag says.
    if (style.mouseInUse) return CursorLook::Crosshair;
    return style.touchInUse ? CursorLook::Arrow : CursorLook::Hidden;
}

bool ControlLayout::LevelOver() {
    if (!player_) player_ = scene().Find("Player");
    const auto* pc = player_ ? player_->GetComponent<PlayerController>() : nullptr;
    // A missing player counts as over, which gives the usual pointer in a scene without one.
    return !player_ || (pc && (pc->EndLevel || pc->health <= 0));
}

bool ControlLayout::OnAnyButton(Vec2 point) const {
    for (const auto& o : scene().objects()) {
        if (!o->activeInHierarchy()) continue;
        const auto* b = o->GetComponent<Button>();
        const auto* rect = o->GetComponent<UIRect>();
        // A disabled button doesn't count, so a touch on it is treated like one on open ground.
        if (b && b->enabled() && rect && rect->Contains(point)) return true;
    }
    return false;
}

// Finds the action whose key equals `hotkey` and names its first binding on the chosen device. An
// action with nothing bound gives an empty badge, while a hotkey that matches no action is shown
// as it is.
std::string ControlLayout::HintFor(const std::string& hotkey, bool pad) const {
    static const Bindings defaults;
    // Without a Bindings service the default set is used; it is static, so it is built once.
    const Bindings* bound = engine().service<Bindings>();
    const Bindings& b = bound ? *bound : defaults;
    const std::vector<BindAction>& actions = Bindings::Actions();
    for (size_t i = 0; i < actions.size(); ++i) {
        if (hotkey != actions[i].key) continue;
        const BindDevice device = pad ? BindDevice::Pad : BindDevice::Keyboard;
        const std::vector<std::string>& names = b.Bound(static_cast<int>(i), device);
        return names.empty() ? "" : b.Name(device, names.front());
    }
    return hotkey;
}

void ControlLayout::Remember(GameObject* button) {
    // Only the first sighting is stored. A later one could record the row's position and scale,
    // and the touch layout could then no longer be restored.
    for (const Placement& p : homes_) {
        if (p.object == button) return;
    }
    const auto* rect = button->GetComponent<UIRect>();
    if (!rect) return;
    homes_.push_back({button, rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition,
                      rect->sizeDelta, button->localScale()});
}

void ControlLayout::Update() {
    ControlStyle* style = ControlStyle::Of(engine());
    Input* input = engine().service<Input>();
    if (style && input) {
        // Sense updates the style's flags, so it has to run before the cursor and the layout read
        // them.
        style->Sense(*input, [this](Vec2 p) { return OnAnyButton(p); });
        input->SetCursor(CursorFor(*style));
    }
    const bool touchInUse = style && style->touchInUse, padInUse = style && style->padInUse;
    size_t live = 0;
    // Runs on every update, ahead of the early return, so a button is recorded before Apply looks
    // for it.
    for (const Ref<GameObject>& b : buttons) {
        if (GameObject* o = b.get()) {
            Remember(o);
            ++live;
        }
    }
    // The count is compared too, so the row closes up and centres again when a button goes away.
    if (applied_ && appliedTouch_ == touchInUse && appliedPad_ == padInUse && appliedCount_ == live) return;
    Apply(touchInUse, padInUse);
    applied_ = true;
    appliedTouch_ = touchInUse;
    appliedPad_ = padInUse;
    appliedCount_ = live;
}

void ControlLayout::Apply(bool touch, bool pad) {
    for (const Ref<GameObject>& s : {joystickL, joystickR}) {
        if (auto* stick = s ? s->GetComponent<Joystick>() : nullptr) stick->drawn = touch;
    }
    // These point into `homes_`, which must not grow while they are in use; Apply and its helpers
    // add nothing to it. Entries of buttons that are gone stay in `homes_` but are skipped, as
    // only live buttons are looked up.
    std::vector<const Placement*> live;
    for (const Ref<GameObject>& b : buttons) {
        const GameObject* o = b.get();
        auto it =
            std::find_if(homes_.begin(), homes_.end(), [o](const Placement& p) { return p.object == o; });
        if (o && it != homes_.end()) live.push_back(&*it);
    }
    for (size_t i = 0; i < live.size(); ++i) {
        const Placement& home = *live[i];
        if (touch) {
            auto* rect = home.object->GetComponent<UIRect>();
            rect->anchorMin = home.anchorMin;
            rect->anchorMax = home.anchorMax;
            rect->pivot = home.pivot;
            rect->anchoredPosition = home.anchoredPosition;
            rect->sizeDelta = home.sizeDelta;
            home.object->SetLocalScale(home.scale);
            // The scale passed here has no effect, since ShowHint returns early when hiding.
            ShowHint(home.object, false, pad, 1);
        } else {
            PlaceInRow(home, static_cast<int>(i), static_cast<int>(live.size()), pad);
        }
    }
}

void ControlLayout::PlaceInRow(const Placement& home, int index, int count, bool pad) {
    auto* rect = home.object->GetComponent<UIRect>();
    // At least 1, so a button of zero width can't cause a division by zero.
    const float width = std::max(home.sizeDelta.x, 1.0f);
    // A uniform scale brings the button to compactSize: 112 wide at size 56 gives 0.5. The size
    // itself stays at home, so the children shrink along with it.
    const float s = compactSize / width;
    const float step = compactSize + compactGap;
    rect->anchorMin = {0.5f, 0};
    rect->anchorMax = {0.5f, 0};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = home.sizeDelta;
    // Centred on the bottom middle: four buttons of 56 with gap 10 step by 66 and stand at x -99,
    // -33, 33 and 99. With margin 10 their centres are at y 10 + 28 = 38.
    rect->anchoredPosition = {(index - (count - 1) * 0.5f) * step, compactMargin + compactSize * 0.5f};
    home.object->SetLocalScale({s, s, 1});
    ShowHint(home.object, true, pad, s);
}

// The badge in the button's corner: the key or pad button, drawn at hintSize whatever the row's scale.
void ControlLayout::ShowHint(GameObject* button, bool shown, bool pad, float rowScale) {
    GameObject* key = nullptr;
    for (GameObject* child : button->children()) {
        if (child->name == "Key") key = child;
    }
    if (!key) return;
    key->SetActive(shown);
    if (!shown) return;
    const auto* press = button->GetComponent<Button>();
    if (auto* text = key->GetComponent<UIText>(); text && press) text->text = HintFor(press->hotkey, pad);
    const auto* rect = key->GetComponent<UIRect>();
    const float badge = rect ? std::max(rect->sizeDelta.x, 1.0f) : hintSize;
    // Undoes the row's scale, which the badge inherits from its button: size 26, badge 52 and row
    // scale 0.5 give k = 1, drawn as 52 * 1 * 0.5 = 26.
    const float k = hintSize / badge / rowScale;
    key->SetLocalScale({k, k, 1});
}
