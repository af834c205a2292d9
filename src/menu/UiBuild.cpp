/*
 * Creates the objects of code-built screens: each builder adds a child to its parent, places it
 * with Place and returns the object or component for further changes. Overlay makes the canvas the
 * rest hangs under, and MakeButton combines a Panel, a Button action and a Text. Parents must not
 * be null, as they are used unchecked.
 */
#include "menu/UiBuild.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace ui_build {

namespace {
constexpr Color kInk{0.10f, 0.11f, 0.17f, 1};

UIRect* Place(GameObject* o, Vec2 centre, Vec2 size) {
    auto* r = o->AddComponent<UIRect>();
    r->anchoredPosition = centre;
    r->sizeDelta = size;
    return r;
}
}  // namespace

GameObject* Overlay(Scene& scene, const std::string& name, int order) {
    GameObject* o = scene.CreateObject(name);
    o->AddComponent<Canvas>()->sortingOrder = order;
    return o;
}

GameObject* Panel(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size, Color color,
                  bool blocks) {
    GameObject* o = parent->scene()->CreateObject(name, parent);
    Place(o, centre, size);
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->preserveAspect = false;
    // A panel that is only decoration passes false, so presses go through it to what lies beneath,
    // as with a button's shade.
    image->raycastTarget = blocks;
    return o;
}

UIText* Text(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& text,
             float fontSize, Color color, int alignment) {
    GameObject* o = parent->scene()->CreateObject(name, parent);
    Place(o, centre, size);
    auto* t = o->AddComponent<UIText>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->bestFit = true;
    return t;
}

Button* MakeButton(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size, Color color,
                   const std::string& label, GameObject* target, const std::string& method,
                   const std::string& argument) {
    GameObject* o = Panel(parent, name, centre, size, color, true);
    auto* b = o->AddComponent<Button>();
    b->AddAction(target, method, argument);
    // A dark band under the face gives the buttons of the menu their weight.
    GameObject* shade = Panel(o, "Shade", {0, -size.y / 2 + 3}, {size.x, 6}, Color(0, 0, 0, 0.28f), false);
    (void)shade;
    // The text scales with the button: 50 high gives a font size of 27.5 in a box 42 high. LabelOf
    // finds this child by the name "Label", so both have to change together.
    Text(o, "Label", {0, 0}, {size.x - 12, size.y - 8}, label, size.y * 0.55f, kInk);
    return b;
}

UIText* LabelOf(Button* button) {
    GameObject* label = button ? button->gameObject()->FindChild("Label") : nullptr;
    return label ? label->GetComponent<UIText>() : nullptr;
}

}  // namespace ui_build
