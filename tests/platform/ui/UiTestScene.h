#pragma once
// Small builders for UI trees in tests: rectangles given as view pixels (top-left corner, y down).
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UIRect.h"

namespace uitest {

inline GameObject* MakeCanvas(Scene& scene, const std::string& name, int sortingOrder = 0) {
    GameObject* o = scene.CreateObject(name);
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
}

// A rectangle at (x, y) of the view (top-left corner, y down) with the given size, inside a full-view parent.
inline GameObject* MakeRect(Scene& scene, GameObject* parent, const std::string& name, RectF r) {
    GameObject* o = scene.CreateObject(name, parent);
    UIRect* rect = o->AddComponent<UIRect>();
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    rect->anchoredPosition = {r.x, -r.y};
    rect->sizeDelta = {r.w, r.h};
    return o;
}

inline Button* MakeButton(Scene& scene, GameObject* parent, const std::string& name, RectF r) {
    GameObject* o = MakeRect(scene, parent, name, r);
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
}

inline Joystick* MakeStick(Scene& scene, GameObject* parent, const std::string& name, RectF r, int role,
                           bool floating) {
    GameObject* o = MakeRect(scene, parent, name, r);
    Joystick* j = o->AddComponent<Joystick>();
    j->role = role;
    j->floating = floating;
    return j;
}

// Counts the presses that reach it, with the value they carried.
class PressLog : public Component {
    SF_COMPONENT(PressLog, Component)
public:
    std::vector<std::string> calls;
    void Clicked() { calls.push_back("Clicked"); }
    void Number(int v) { calls.push_back("Number " + std::to_string(v)); }
    void Text(std::string s) { calls.push_back("Text " + s); }
    static void Describe(ClassInfo<PressLog>& c) {
        c.Method("Clicked", &PressLog::Clicked);
        c.Method("Number", &PressLog::Number);
        c.Method("Text", &PressLog::Text);
    }
};

}  // namespace uitest
