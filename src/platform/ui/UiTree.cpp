/*
 * Turns the scene's canvas trees into one flat list in drawing order. Root canvases are picked and
 * sorted first, then each is walked depth first, passing down the layout frame and the nearest
 * control. Nodes name their parent by index, which stays valid while the list grows.
 */
#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"

namespace {

// Starts at the parent, so an object's own Canvas does not count. Disabled canvases do count, so
// one nested under them never becomes a root.
bool InsideCanvas(const GameObject* o) {
    for (const GameObject* p = o->parent(); p; p = p->parent()) {
        if (p->GetComponent<Canvas>()) return true;
    }
    return false;
}

void Walk(GameObject* o, const UiFrame& parentFrame, int parent, Button* button, Joystick* joystick,
          std::vector<UiNode>& out) {
    UiNode n;
    n.object = o;
    if (o->GetComponent<Canvas>()) {
        // A Canvas restarts layout at the default frame, even when nested.
        n.frame = UiFrame{};
    } else if (const UIRect* r = o->GetComponent<UIRect>()) {
        n.frame = r->LayoutIn(parentFrame);
    } else {
        n.frame = parentFrame;
    }
    n.rect = n.frame.ToScreen();
    n.parent = parent;
    // The nearest control wins: a Button's children belong to the Button.
    if (Button* b = o->GetComponent<Button>()) {
        button = b;
        joystick = nullptr;
    } else if (Joystick* j = o->GetComponent<Joystick>()) {
        joystick = j;
        button = nullptr;
    }
    n.button = button;
    n.joystick = joystick;
    const int self = static_cast<int>(out.size());
    out.push_back(n);
    const UiFrame frame = n.frame;
    for (GameObject* child : o->children()) {
        // Checking the object's own flag is enough: the root is active in the hierarchy, and
        // inactive branches are not entered.
        if (child->activeSelf()) Walk(child, frame, self, button, joystick, out);
    }
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases;
    for (const auto& o : scene.objects()) {
        Canvas* c = o->GetComponent<Canvas>();
        if (!c || !c->enabled() || !o->activeInHierarchy() || InsideCanvas(o.get())) continue;
        canvases.push_back(c);
    }
    // Stable: equal orders keep creation order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

std::vector<UiNode> CollectUi(const Scene& scene) {
    std::vector<UiNode> nodes;
    for (Canvas* c : CanvasesInDrawOrder(scene))
        Walk(c->gameObject(), UiFrame{}, -1, nullptr, nullptr, nodes);
    return nodes;
}
