/*
 * Builds and switches the extra objects drawn on shop and level buttons, finding them again by
 * their fixed names, so no pointers are kept between calls. AddOutline has to run before
 * ShowLocked can show an outline, while the caption and the ring are created when first needed.
 * After that they are hidden, rewritten or moved rather than made again.
 */
#include "menu/ShopLook.h"

#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace shop_look {

namespace {
constexpr Color kOutline{0.76f, 0.76f, 0.78f, 1};
constexpr Color kCaption{1, 0.93f, 0.15f, 1};
constexpr float kOutlinePixels = 2;  // reference pixels the outline stands out of the silhouette
constexpr const char* kOutlineName = "Outline";
constexpr const char* kCaptionName = "UnlockCaption";
constexpr const char* kMarkName = "ChosenMark";

// A copy of `picture`'s placement and sprite, moved by `offset`, tinted `color`, under `parent`.
GameObject* Echo(GameObject* parent, const GameObject& picture, const std::string& name, Vec2 offset,
                 Color color) {
    GameObject* o = parent->scene()->CreateObject(name, parent);
    auto* rect = o->AddComponent<UIRect>();
    if (const auto* from = picture.GetComponent<UIRect>()) {
        rect->anchorMin = from->anchorMin;
        rect->anchorMax = from->anchorMax;
        rect->pivot = from->pivot;
        rect->sizeDelta = from->sizeDelta;
        rect->anchoredPosition = from->anchoredPosition + offset;
    }
    auto* image = o->AddComponent<Image>();
    if (const auto* from = picture.GetComponent<Image>()) {
        image->sprite = from->sprite;
        image->preserveAspect = from->preserveAspect;
    }
    image->color = color;
    // The copies take no part in hit tests, so presses still reach the button.
    image->raycastTarget = false;
    return o;
}
}  // namespace

void AddOutline(GameObject* button) {
    // An existing outline ends the call, so calling again for the same button adds nothing.
    if (!button || button->FindChild(kOutlineName)) return;
    GameObject* picture = button->FindChild("Image");
    if (!picture) return;
    // Four copies of the picture, a little off to each side, under the silhouette: a ring of its shape.
    GameObject* outline = button->scene()->CreateObject(kOutlineName, button);
    // The outline fills the button exactly, so the anchors Echo copies from the picture resolve
    // against a rectangle of the same size.
    outline->AddComponent<UIRect>()->anchorMin = {0, 0};
    if (auto* r = outline->GetComponent<UIRect>()) {
        r->anchorMax = {1, 1};
        r->sizeDelta = {0, 0};
    }
    const Vec2 offsets[] = {
        {kOutlinePixels, 0}, {-kOutlinePixels, 0}, {0, kOutlinePixels}, {0, -kOutlinePixels}};
    for (Vec2 d : offsets) Echo(outline, *picture, "Side", d, kOutline);
    outline->SetActive(false);
    // Children draw in order: the outline goes first, then the picture and whatever followed it.
    std::vector<GameObject*> after;
    // The new outline is last among the children. With Image, Label, Outline, the list takes Image
    // and Label, and putting them back gives Outline, Image, Label. They are collected first
    // because SetParent changes the list being walked.
    bool past = false;
    for (GameObject* child : button->children()) {
        if (child == picture) past = true;
        if (past && child != outline) after.push_back(child);
    }
    for (GameObject* child : after) {
        child->SetParent(nullptr, false);  // off and back on: to the end of the children
        child->SetParent(button, false);
    }
}

void ShowLocked(GameObject* button, bool locked, const std::string& what) {
    if (!button) return;
    if (GameObject* outline = button->FindChild(kOutlineName)) outline->SetActive(locked);
    GameObject* caption = button->FindChild(kCaptionName);
    // A button that was never locked with a text gets no caption object; later calls reuse the one
    // made here.
    if (!caption && locked && !what.empty()) {
        caption = button->scene()->CreateObject(kCaptionName, button);
        auto* r = caption->AddComponent<UIRect>();
        // The caption hangs from the button's top edge: 4 pixels narrower than the button, 18 high
        // and starting 3 below the edge.
        r->anchorMin = {0, 1};
        r->anchorMax = {1, 1};
        r->pivot = {0.5f, 1};
        r->sizeDelta = {-4, 18};
        r->anchoredPosition = {0, -3};
        auto* t = caption->AddComponent<UIText>();
        t->fontSize = 15;
        t->color = kCaption;
        t->bestFit = true;
    }
    if (!caption) return;
    caption->SetActive(locked && !what.empty());
    // The text is replaced even while the caption is hidden, which is why CaptionOf checks
    // activeSelf before it returns the text.
    if (auto* t = caption->GetComponent<UIText>()) t->text = what;
}

std::string CaptionOf(const GameObject* button) {
    const GameObject* caption = button ? button->FindChild(kCaptionName) : nullptr;
    const auto* t = caption && caption->activeSelf() ? caption->GetComponent<UIText>() : nullptr;
    return t ? t->text : std::string();
}

void MarkChosen(Scene& scene, GameObject* swatch) {
    // The whole scene is searched because the ring may sit on another swatch. One that is about to
    // be destroyed is passed over, and a new ring is made instead.
    GameObject* mark = nullptr;
    for (const auto& o : scene.objects())
        if (o->name == kMarkName && !o->destroyPending()) mark = o.get();
    if (!swatch) {
        if (mark) mark->SetActive(false);
        return;
    }
    if (!mark) {
        mark = scene.CreateObject(kMarkName, swatch);
        auto* r = mark->AddComponent<UIRect>();
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
        // Stretched anchors plus 14 make the ring 14 pixels wider and higher than the swatch.
        r->sizeDelta = {14, 14};
        auto* image = mark->AddComponent<Image>();
        image->sprite = "swatch_mark";
        image->preserveAspect = false;
        image->raycastTarget = false;
    } else if (mark->parent() != swatch) {
        mark->SetParent(swatch, false);
    }
    mark->SetActive(true);
}

}  // namespace shop_look
