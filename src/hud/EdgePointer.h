#pragma once
#include <vector>

#include "platform/core/Core.h"
#include "platform/render/RenderTypes.h"

class Image;
class SpriteRenderer;

/// A marker at the screen's edge that points at something of the level while it is out of plain view (or
/// hidden under a HUD panel): on the line from the view's centre to the target, kept clear of the panels,
/// the ability buttons and the drawn sticks, with an arrow turned toward the target and a small picture.
/// It fades in and out in game time, so it stands still while the game is paused, and goes once the level
/// is over. What it points at is its kind's (BossPointer, PortalPointer).
class EdgePointer : public Component {
    SF_COMPONENT(EdgePointer, Component)
public:
    Ref<Image> arrow;                    ///< turned toward the target, placed `arrowOffset` from the centre
    Ref<Image> glyph;                    ///< the target's picture
    Ref<Image> backdrop;                 ///< the disc behind the glyph
    std::vector<Ref<GameObject>> avoid;  ///< HUD panels to keep clear of
    float edgeMargin = 58;               ///< pixels from the screen's edge to the marker's centre
    float footprint = 54;    ///< the marker's reach from its centre (arrow included), kept off the panels
    float arrowOffset = 30;  ///< pixels from the marker's centre to the arrow's
    float inViewInset = 24;  ///< a target this far inside the screen's edge counts as seen
    float targetReach = 0;   ///< the target's half size at scale 1, world units: half of it on screen is seen
    float fadeSeconds = 0.25f;  ///< game seconds to fade fully in or out

    void Start() override;
    void Update() override;
    static void Describe(ClassInfo<EdgePointer>& c);

    /// Where the marker sits (view pixels, y down): on the ray from `centre` toward `target`, where it
    /// meets `frame` (or at the target when that is nearer), moved back toward the centre until it lies
    /// in none of `keepOut`.
    static Vec2 Place(Vec2 centre, Vec2 target, const RectF& frame, const std::vector<RectF>& keepOut);
    /// True when `p` lies strictly inside `r`.
    static bool Within(Vec2 p, const RectF& r);
    /// True when a target drawn at `p` with `reach` pixels of half size is in plain view: its centre lies
    /// `inset` pixels inside the screen, or half its reach beyond that.
    static bool InPlainView(Vec2 p, float reach, float inset);

    /// How much the marker shows, 0 (gone) to 1.
    float shown() const { return shown_; }
    /// True while it points at a target (fading in or shown).
    bool pointing() const { return pointing_; }
    /// The marker's centre, view pixels (y down).
    Vec2 point() const { return point_; }
    /// The arrow's direction, degrees counter-clockwise on screen from the right.
    float angle() const { return angle_; }

protected:
    /// The object to point at now, or null (nothing to point at).
    virtual GameObject* Target() { return nullptr; }
    /// True when the target cannot be seen even on screen (a portal that has not switched on yet).
    virtual bool Unseen(GameObject*) { return false; }
    /// Panels of the kind's own besides `avoid` (the boss's bar), as screen rectangles.
    virtual void AddPanels(std::vector<RectF>&) const {}
    /// Called in each frame it points at `target`, before it is drawn (to show the target's picture).
    virtual void Pointing(GameObject*) {}
    /// True once the player is through the portal or dead.
    bool LevelOver();
    /// The glyph's colour as drawn at full strength.
    Color glyphColor_;

private:
    std::vector<RectF> Panels();
    void AddControls(std::vector<RectF>& rects);
    void Aim(Vec2 target, const std::vector<RectF>& panels);
    void Show();

    Ref<GameObject> player_;
    Ref<GameObject> layout_;
    bool layoutSought_ = false;
    float shown_ = 0;
    bool pointing_ = false;
    Vec2 point_;
    float angle_ = 0;
    float pulse_ = 0;
    Color arrowColor_, backdropColor_;
};
