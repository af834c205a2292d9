#pragma once
#include <vector>

#include "platform/render/RenderTypes.h"
#include "platform/ui/UIRect.h"

class Button;
class Canvas;
class GameObject;
class Joystick;
class Scene;

/// One active object of a canvas tree, as met when walking the tree in drawing order.
struct UiNode {
    GameObject* object = nullptr;  ///< the object
    UiFrame frame;                 ///< its layout frame
    RectF rect;                    ///< its rectangle in view pixels (y down)
    int parent = -1;               ///< index of its parent's node in the same list, -1 for a canvas root
    Button* button = nullptr;      ///< the nearest Button on it or above it in the canvas (null: none, or a
                                   ///< Joystick is nearer)
    Joystick* joystick = nullptr;  ///< the nearest Joystick on it or above it in the canvas (null: none, or a
                                   ///< Button is nearer)
};

/// The scene's root canvases (active object, enabled Canvas, not inside another canvas) in drawing
/// order: sortingOrder, then creation order.
std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene);

/// Every active object of every root canvas, back to front: canvases in drawing order, each tree depth
/// first with a parent before its children and children in their order. A Canvas nested in another
/// canvas's tree is drawn as part of that tree.
std::vector<UiNode> CollectUi(const Scene& scene);
