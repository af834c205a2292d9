#include "platform/input/UiSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputMapping.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"

namespace {

bool SameKey(const std::string& a, const std::string& b) {
    // The size test comes first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// What stops a touch: a button or joystick, even a disabled one, or an enabled image that takes
// raycasts. Other objects let the touch through to what lies beneath.
bool IsTarget(const GameObject* o) {
    if (o->GetComponent<Button>() || o->GetComponent<Joystick>()) return true;
    for (const auto& c : o->components()) {
        if (auto* img = dynamic_cast<const Image*>(c.get()); img && img->enabled() && img->raycastTarget)
            return true;
    }
    return false;
}

bool InTree(const std::vector<UiNode>& nodes, const GameObject* o) {
    return std::any_of(nodes.begin(), nodes.end(), [o](const UiNode& n) { return n.object == o; });
}

// The topmost button of the tree whose hotkey is `key`, that a press would reach.
Button* HotkeyButton(const std::vector<UiNode>& nodes, const std::string& key) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        Button* b = it->object->GetComponent<Button>();
        if (b && b->enabled() && b->interactable && !b->hotkey.empty() && SameKey(b->hotkey, key)) return b;
    }
    return nullptr;
}

template <class T>
bool Holds(const std::vector<Ref<T>>& list, const T* p) {
    return std::any_of(list.begin(), list.end(), [p](const Ref<T>& r) { return r.get() == p; });
}

Vec2 Centre(const RectF& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace

UiSystem::Hit UiSystem::HitTest(const std::vector<UiNode>& nodes, Vec2 p) {
    // Later nodes lie on top, so the walk goes backwards and the first target under the point
    // wins. It wins even when it is locked, and then blocks what it covers.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->rect.Contains(p) || !IsTarget(it->object)) continue;
        return {it->object, it->button, it->joystick};
    }
    return {};
}

UiSystem::Hit UiSystem::HitTest(const Scene& scene, Vec2 p) {
    return HitTest(CollectUi(scene), p);
}

// Lets go of the sticks and buttons this system was driving, then forgets the scene.
void UiSystem::Reset() {
    for (Follow& f : follows_) ReleaseStick(f);
    for (const Ref<Button>& b : held_) {
        if (b) b->SetHeld(false);
    }
    for (const Ref<Joystick>& j : axisDriven_) {
        if (j && j->pointerId < 0) j->SetInput({});
    }
    follows_.clear();
    held_.clear();
    axisDriven_.clear();
    scene_ = nullptr;
    // Fingers already down when the next scene starts do nothing there until they lift and touch
    // again.
    ignoreExisting_ = true;
}

void UiSystem::ReleaseStick(Follow& f) {
    // The stick is reset only while it still belongs to this touch; if its pointerId has changed,
    // it is left alone.
    if (Joystick* j = f.stick.get(); j && j->pointerId == f.touchId) {
        j->pointerId = -1;
        j->SetInput({});
    }
    f.stick = nullptr;
}

void UiSystem::Begin(const std::vector<UiNode>& nodes, Follow& f) {
    const Hit hit = HitTest(nodes, f.position);
    // The mouse aims by itself in a level: it presses buttons but never takes a stick.
    const bool mouse = f.touchId == mouseTouch_;
    if (hit.joystick && hit.joystick->enabled() && hit.joystick->pointerId < 0 && !mouse) {
        Joystick* j = hit.joystick;
        j->pointerId = f.touchId;
        j->SetBaseCenter(j->floating ? f.position : Centre(j->ScreenRect()));
        f.stick = j;
        Drive(nodes, f);
    } else if (hit.button && hit.button->enabled() && hit.button->interactable) {
        f.button = hit.button;
    }
    // Anything else (nothing under the touch, a blocking picture, a locked control): the touch is followed
    // but does nothing, so sliding onto a control later does not press it.
}

void UiSystem::Drive(const std::vector<UiNode>& nodes, Follow& f) {
    Joystick* j = f.stick.get();
    if (!j) return;
    // The stick is let go when it is disabled, taken over or no longer in the UI; the touch stays
    // followed but without effect.
    if (!j->enabled() || j->pointerId != f.touchId || !InTree(nodes, j->gameObject())) {
        ReleaseStick(f);
        return;
    }
    if (!j->floating) j->SetBaseCenter(Centre(j->ScreenRect()));
    const float radius = j->baseRadius();
    const Vec2 d = f.position - j->baseCenter();
    // View pixels grow downwards and stick input upwards, hence the minus. With a radius of 80, a
    // finger 40 right of and 20 below the centre gives (0.5, -0.25). A radius of 0 gives rest
    // instead of a division by zero.
    j->SetInput(radius > 0 ? Vec2{d.x / radius, -d.y / radius} : Vec2{});
}

void UiSystem::End(const std::vector<UiNode>& nodes, Follow& f, std::vector<Ref<Button>>& presses) {
    ReleaseStick(f);
    // A press counts if the finger lifts over the button it began on, with nothing on top. Sliding
    // off cancels it, sliding back restores it.
    if (Button* b = f.button.get(); b && HitTest(nodes, f.position).button == b && !Holds(presses, b)) {
        presses.emplace_back(b);
    }
    f.button = nullptr;
}

void UiSystem::Update(Scene& scene, Input& input) {
    if (scene_ && scene_ != &scene) SetFocus(nullptr);
    if (scene_ && scene_ != &scene) Reset();
    scene_ = &scene;
    mouseTouch_ = input.mouse().touchId;

    std::vector<Touch> touches = FingerTouches(input);
    const std::vector<UiNode> nodes = CollectUi(scene);
    std::vector<Ref<Button>> presses;
    FollowTouches(nodes, touches, presses);
    HoldButtons(nodes, input, presses);
    Joystick* aimStick = DriveSticksByAxes(nodes, input);

    // A fire tap lands in the middle of the aim stick, where the game looks for a touch to fire at its
    // target.
    if (input.fireTapped() && aimStick) {
        touches.push_back(Touch{kTapTouchId, Centre(aimStick->ScreenRect()), 0});
        input.SetTouches(std::move(touches));
    }

    Navigate(nodes, input, presses);

    for (const Ref<Button>& b : presses) {
        if (Button* p = b.get()) p->Press();
    }
}

std::vector<Touch> UiSystem::FingerTouches(Input& input) {
    // Last frame's tap touch is not a finger.
    std::vector<Touch> touches = input.touches();
    const size_t before = touches.size();
    touches.erase(
        std::remove_if(touches.begin(), touches.end(), [](const Touch& t) { return t.id == kTapTouchId; }),
        touches.end());
    // Needed when the device writes nothing and last frame's touches, the tap included, are still
    // in Input.
    if (touches.size() != before) input.SetTouches(touches);
    return touches;
}

void UiSystem::FollowTouches(const std::vector<UiNode>& nodes, const std::vector<Touch>& touches,
                             std::vector<Ref<Button>>& presses) {
    // Touches: begin, move, end; a touch missing from the list ends where it was last seen.
    std::vector<char> seen(follows_.size(), 0);
    // `seen` runs parallel to follows_: entries are added to both together, and whatever is
    // unmarked afterwards is dropped.
    for (const Touch& t : touches) {
        auto it = std::find_if(follows_.begin(), follows_.end(),
                               [&](const Follow& f) { return f.touchId == t.id; });
        if (it == follows_.end()) {
            // A touch first noticed at its end has no beginning to complete.
            if (t.phase == 2) continue;
            Follow f;
            f.touchId = t.id;
            f.position = t.position;
            // After a reset, a touch that did not begin in this frame is recorded without a
            // target. Recording it keeps it from being taken for a new touch in the next frame.
            if (!ignoreExisting_ || t.phase == 0) Begin(nodes, f);
            follows_.push_back(f);
            seen.push_back(1);
            continue;
        }
        seen[static_cast<size_t>(it - follows_.begin())] = 1;
        it->position = t.position;
        if (t.phase == 2) {
            End(nodes, *it, presses);
            seen[static_cast<size_t>(it - follows_.begin())] = 0;  // drop it below
        } else {
            Drive(nodes, *it);
        }
    }
    ignoreExisting_ = false;
    std::vector<Follow> kept;
    for (size_t i = 0; i < follows_.size(); ++i) {
        if (seen[i]) {
            kept.push_back(follows_[i]);
        } else if (follows_[i].button || follows_[i].stick) {
            // End cleared the button and stick of a touch that lifted normally, so this catches
            // just those that vanished from the list and does not end one twice.
            End(nodes, follows_[i], presses);
        }
    }
    follows_ = std::move(kept);
}

void UiSystem::HoldButtons(const std::vector<UiNode>& nodes, const Input& input,
                           std::vector<Ref<Button>>& presses) {
    // Held buttons: touches over their button, hotkeys held down.
    std::vector<Ref<Button>> heldNow;
    for (const Follow& f : follows_) {
        // A finger that slides off its button stops holding it but keeps it in the follow, so
        // sliding back holds it again.
        if (Button* b = f.button.get(); b && HitTest(nodes, f.position).button == b) heldNow.emplace_back(b);
    }
    static const std::vector<std::string> kNoKeys;
    for (const std::string& key : hotkeys_ ? input.keysHeld() : kNoKeys) {
        if (Button* b = HotkeyButton(nodes, key); b && !Holds(heldNow, b)) heldNow.emplace_back(b);
    }
    // A hotkey presses as it goes down, unlike a finger, which presses on lifting.
    for (const std::string& key : hotkeys_ ? input.keysDown() : kNoKeys) {
        if (Button* b = HotkeyButton(nodes, key); b && !Holds(presses, b)) presses.emplace_back(b);
    }
    // Lets go of the buttons that dropped out since last frame before the current ones are marked
    // held.
    for (const Ref<Button>& b : held_) {
        if (b && !Holds(heldNow, b.get())) b->SetHeld(false);
    }
    for (const Ref<Button>& b : heldNow) b->SetHeld(true);
    held_ = std::move(heldNow);
}

Joystick* UiSystem::DriveSticksByAxes(const std::vector<UiNode>& nodes, const Input& input) {
    // Sticks without a touch follow the keyboard and gamepad axes, and return to 0 when those let go.
    std::vector<Ref<Joystick>> driven;
    Joystick* aimStick = nullptr;
    for (const UiNode& n : nodes) {
        Joystick* j = n.object->GetComponent<Joystick>();
        if (!j || !j->enabled()) continue;
        // Noted before the finger check below, so a fire tap finds the aim stick even while a
        // finger holds it.
        if (j->role == 1 && !aimStick) aimStick = j;
        // A finger has priority over the axes.
        if (j->pointerId >= 0) continue;
        const Vec2 axis = j->role == 1 ? input.aimAxis() : input.moveAxis();
        if (axis.x != 0 || axis.y != 0) {
            j->SetInput(axis);
            driven.emplace_back(j);
        } else if (Holds(axisDriven_, j)) {
            j->SetInput({});
        }
    }
    // Catches sticks the loop above skipped, such as one that was disabled or left the UI while an
    // axis was driving it; it would otherwise stay deflected.
    for (const Ref<Joystick>& j : axisDriven_) {
        if (j && !Holds(driven, j.get()) && j->pointerId < 0) j->SetInput({});
    }
    axisDriven_ = std::move(driven);
    return aimStick;
}

namespace {

// The one of four directions the axes push, or none (y up).
Vec2 Pushed(Vec2 a) {
    // The larger axis decides and must reach 0.5; a tie goes sideways. (0.6, -0.3) gives right,
    // (0.3, 0.4) gives none, (-0.5, 0.5) gives left.
    if (std::max(std::abs(a.x), std::abs(a.y)) < 0.5f) return {};
    return std::abs(a.x) >= std::abs(a.y) ? Vec2{a.x > 0 ? 1.0f : -1.0f, 0} : Vec2{0, a.y > 0 ? 1.0f : -1.0f};
}

// How far `to` is from `from` going `dir` (view pixels, y down); a sideways offset counts double. Negative
// when it is not that way at all.
float Distance(Vec2 from, Vec2 to, Vec2 dir) {
    const Vec2 d{to.x - from.x, from.y - to.y};  // y up, like dir
    const float along = d.x * dir.x + d.y * dir.y;
    // A target must lie more than one pixel along the direction, so a button straight below is not
    // "to the right". From (100, 100) going right, (300, 150) is 200 along and 50 aside: 200 + 2 *
    // 50 = 300.
    if (along <= 1) return -1;
    return along + 2 * std::abs(d.x * dir.y - d.y * dir.x);
}

}  // namespace

void UiSystem::SetFocus(Button* b) {
    // Focusing the same button again skips the unfocus, so it does not flicker.
    if (Button* old = focus_.get(); old && old != b) old->SetFocused(false);
    focus_ = b;
    if (b) b->SetFocused(true);
}

void UiSystem::Navigate(const std::vector<UiNode>& nodes, const Input& input,
                        std::vector<Ref<Button>>& presses) {
    // Buttons a finger could press now; a reachable stick means a level is being played: no focus then.
    std::vector<const UiNode*> reachable;
    for (const UiNode& n : nodes) {
        if (!n.object->GetComponent<Button>() && !n.object->GetComponent<Joystick>()) continue;
        // Tested at the centre: a button whose middle is covered, say by a dialog, cannot be
        // reached.
        const Hit hit = HitTest(nodes, Centre(n.rect));
        if (hit.object != n.object) continue;
        if (hit.joystick && hit.joystick->enabled()) {
            SetFocus(nullptr);
            // Forgetting the direction makes a push still held when the stick goes away count as a
            // new step.
            navHeld_ = {};
            return;
        }
        Button* b = n.object->GetComponent<Button>();
        if (b && b == hit.button && b->enabled() && b->interactable) reachable.push_back(&n);
    }
    auto at = [&](const Button* b) -> const UiNode* {
        for (const UiNode* n : reachable) {
            if (n->object->GetComponent<Button>() == b) return n;
        }
        return nullptr;
    };
    const UiNode* current = at(focus_.get());
    // The focused button has gone, been locked or been covered.
    if (!current) SetFocus(nullptr);
    const Vec2 dir = Pushed(CombineAxes(input.moveAxis(), input.aimAxis()));
    // A step needs a new direction, so holding right moves the focus once; it moves again after a
    // return to the middle or a turn.
    const bool step = (dir.x != 0 || dir.y != 0) && (dir.x != navHeld_.x || dir.y != navHeld_.y);
    navHeld_ = dir;
    if (reachable.empty()) return;
    if (!current && (step || input.fireTapped())) {
        SetFocus(reachable.front()->object->GetComponent<Button>());  // the first push only shows the focus
        return;
    }
    if (current && step) {
        const UiNode* best = nullptr;
        float bestDistance = 0;
        for (const UiNode* n : reachable) {
            const float d = Distance(Centre(current->rect), Centre(n->rect), dir);
            // Distance gives -1 for buttons that are not that way, and d > 0 leaves them out. On a
            // tie the earlier node stays.
            if (n != current && d > 0 && (!best || d < bestDistance)) best = n, bestDistance = d;
        }
        if (best) SetFocus(best->object->GetComponent<Button>());
        // A tap in the same frame as a step is not a press, even when no button lies that way.
        return;
    }
    // While a key or button is awaited for binding, the press is the new binding, not a click.
    if (current && hotkeys_ && input.fireTapped() && !Holds(presses, focus_.get()))
        presses.emplace_back(focus_.get());
}
