/*
 * Copies the parent sprite's sorting layer once at start; without such a parent the text keeps its
 * layer but still gets the high order.
 */
#include "hud/equalLayer.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"

void equalLayer::Start() {
    auto* text = GetComponent<WorldText>();
    if (!text) return;
    GameObject* parent = gameObject()->parent();
    if (auto* sprite = parent ? parent->GetComponent<SpriteRenderer>() : nullptr)
        text->sortingLayerName = sprite->sortingLayerName;
    text->sortingOrder = 10000;
}
