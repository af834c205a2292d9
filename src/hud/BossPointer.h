#pragma once
#include <string>
#include <vector>

#include "level/BossFightWatch.h"
#include "platform/core/Core.h"
#include "platform/render/RenderTypes.h"

class BossHealthBar;
class Camera;
class Image;
class SpriteRenderer;
class UIRect;

/// Points at the boss while its bar is up and the boss is out of the drawn view (or hidden under a HUD
/// panel): a marker at the screen's edge on the line from the view's centre to the boss, kept clear of
/// the panels, with an arrow turned toward the boss and the boss's own picture in small. It fades in and
/// out in game time, so it stands still while the game is paused, and goes once the boss dies or the
/// level is over.
class BossPointer : public Component {
    SF_COMPONENT(BossPointer, Component)
public:
    Ref<Image> arrow;                    ///< turned toward the boss, placed `arrowOffset` from the centre
    Ref<Image> glyph;                    ///< shows the boss's sprite and colour (its own picture if none)
    Ref<Image> backdrop;                 ///< the disc behind the glyph
    std::vector<Ref<GameObject>> avoid;  ///< HUD panels to keep clear of (the boss's bar is added)
    float edgeMargin = 58;               ///< pixels from the screen's edge to the marker's centre
    float footprint = 54;       ///< the marker's reach from its centre (arrow included), kept off the panels
    float arrowOffset = 30;     ///< pixels from the marker's centre to the arrow's
    float inViewInset = 24;     ///< a boss this far inside the screen's edge counts as seen
    float fadeSeconds = 0.25f;  ///< game seconds to fade fully in or out

    void Start() override;
    void Update() override;
    static void Describe(ClassInfo<BossPointer>& c);

    /// Where the marker sits (view pixels, y down): on the ray from `centre` toward `target`, where it
    /// meets `frame` (or at the target when that is nearer), moved back toward the centre until it lies
    /// in none of `keepOut`.
    static Vec2 Place(Vec2 centre, Vec2 target, const RectF& frame, const std::vector<RectF>& keepOut);
    /// True when `p` lies strictly inside `r`.
    static bool Within(Vec2 p, const RectF& r);

    /// How much the marker shows, 0 (gone) to 1.
    float shown() const { return shown_; }
    /// True while it points at a boss (fading in or shown).
    bool pointing() const { return pointing_; }
    /// The marker's centre, view pixels (y down).
    Vec2 point() const { return point_; }
    /// The arrow's direction, degrees counter-clockwise on screen from the right.
    float angle() const { return angle_; }

private:
    GameObject* Boss();
    bool LevelOver();
    std::vector<RectF> Panels(const BossHealthBar* bar) const;
    void Aim(Vec2 target, const std::vector<RectF>& panels);
    void GlyphOf(const SpriteRenderer* sr);
    void Show();

    BossFightWatch watch_;
    Ref<BossHealthBar> bar_;
    Ref<GameObject> player_;
    float shown_ = 0;
    bool pointing_ = false;
    Vec2 point_;
    float angle_ = 0;
    float pulse_ = 0;
    Color arrowColor_, glyphColor_, glyphDefault_, backdropColor_;
    std::string glyphSprite_;
};
