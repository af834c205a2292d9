/*
 * Binds the component's public fields to names in its ClassInfo, marking one as an asset reference
 * and giving the numeric ones ranges.
 */
#include "platform/render/SpriteRenderer.h"

void SpriteRenderer::Describe(ClassInfo<SpriteRenderer>& c) {
    c.Field("sprite", &SpriteRenderer::sprite).Asset("sprite");
    c.Field("color", &SpriteRenderer::color);
    c.Field("flipX", &SpriteRenderer::flipX);
    c.Field("flipY", &SpriteRenderer::flipY);
    c.Field("sortingLayerName", &SpriteRenderer::sortingLayerName);
    c.Field("sortingOrder", &SpriteRenderer::sortingOrder).Range(range::kSortingOrder);
    // Zero must stay in range, since it selects the sprite's own scale.
    c.Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit).Range(0, 10000);
    c.Field("outlineColor", &SpriteRenderer::outlineColor);
    c.Field("outerOutlineColor", &SpriteRenderer::outerOutlineColor);
}
