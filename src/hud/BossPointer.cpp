/*
 * Gives the edge pointer a boss to aim at, the boss bar as one more panel to avoid, and the boss's
 * picture as its glyph. Target refreshes `bar_`, and AddPanels reads it later in the same base
 * update, so that order matters.
 */
#include "hud/BossPointer.h"

#include "level/BossHealthBar.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

void BossPointer::Describe(ClassInfo<BossPointer>&) {}

void BossPointer::Start() {
    EdgePointer::Start();
    // Kept because Pointing overwrites the sprite, and a boss without one needs the template's
    // look back.
    if (glyph) {
        glyphDefault_ = glyph->color;
        glyphSprite_ = glyph->sprite;
    }
}

GameObject* BossPointer::Target() {
    bar_ = watch_.Current(scene());
    GameObject* boss = bar_ ? bar_->boss.get() : nullptr;
    return boss && boss->activeInHierarchy() ? boss : nullptr;
}

void BossPointer::AddPanels(std::vector<RectF>& rects) const {
    const GameObject* o = bar_ ? bar_->gameObject() : nullptr;
    const UIRect* r = o && o->activeInHierarchy() ? o->GetComponent<UIRect>() : nullptr;
    if (r) rects.push_back(r->ScreenRect());
}

// The boss's own picture and tint; the template's glyph for a boss drawn by its parts.
void BossPointer::Pointing(GameObject* boss) {
    if (!glyph) return;
    const SpriteRenderer* sr = boss->GetComponent<SpriteRenderer>();
    if (sr && !sr->sprite.empty()) {
        glyph->sprite = sr->sprite;
        // Alpha is forced to 1 since the base multiplies its own fade into this colour.
        glyphColor_ = {sr->color.r, sr->color.g, sr->color.b, 1};
    } else {
        glyph->sprite = glyphSprite_;
        glyphColor_ = glyphDefault_;
    }
}
