/*
 * Draws the scene once per frame and owns the sprite and animation libraries that the drawing
 * reads. Install loads the assets, adds outline sprites and only then opens the device and uploads
 * the sprites, so the atlas contains the outlines too. Each frame EndFrame decides whether drawing
 * is needed, DrawScene sets up the camera mapping and passes each active object to DrawObject, and
 * the overlays follow once the world is finished. The world-to-pixel mapping is shared through
 * view_, which is set only while the objects are being drawn. Sprite ids index the variant and
 * outline tables.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/AssetsRoot.h"
#include "platform/render/AppIcon.h"
#include "platform/render/Camera.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteRim.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/WorldText.h"

// World units to view pixels through the main camera for one frame.
struct RenderSystem::View {
    Vec2 camera;
    float scale = 1;  // view pixels per world unit
    Vec2 half;        // half the view size in pixels
    // World y grows upwards and view y downwards, hence the minus. With the camera at (0, 0),
    // scale 72 and half (640, 360), world (1, 1) lands on (712, 288).
    Vec2 Map(Vec2 w) const { return {half.x + (w.x - camera.x) * scale, half.y - (w.y - camera.y) * scale}; }
};

RenderSystem* RenderSystem::Install(Engine& engine, const RenderSetup& setup, std::string& error) {
    auto sys = std::make_unique<RenderSystem>();
    const AssetsRoot assets(setup.assetsDir);
    sys->sprites_.LoadDirectory(assets.Path("sprites"));
    sys->animations_.LoadDirectory(assets.Path("animations"));
    sys->animations_.ResolveFrames(sys->sprites_);
    sys->AddRims();
    for (const DataProblems* problems : {&sys->sprites_.problems(), &sys->animations_.problems()}) {
        for (const DataProblem& p : problems->list()) sys->assetErrors_.push_back(p.ToString());
    }
    if (setup.warnAssetProblems) {
        for (const auto& e : sys->assetErrors_) Warn(e);
    }
    if (!setup.noDevice) {
        RenderDeviceOptions o;
        o.headless = setup.headless;
        o.width = setup.width;
        o.height = setup.height;
        o.fullscreen = setup.fullscreen;
        o.fillWideScreens = setup.fillWideScreens;
        o.fontPath = assets.FontPath();
        o.hidden = setup.hidden;
        sys->device_ = RenderDevice::Create(o, error);
        // The system has not been handed to the engine yet, so a failure here destroys it and
        // leaves no service pointing at it.
        if (!sys->device_) return nullptr;
        if (!sys->device_->LoadSprites(sys->sprites_, error)) return nullptr;
        if (!setup.headless) sys->SetWindowIcon();
    }
    // Requested only after the device has opened: on an earlier return the destructor finds no
    // pending screenshot and reports nothing on top of `error`.
    if (!setup.screenshot.empty())
        sys->RequestScreenshot(setup.screenshot, std::max<int64_t>(1, setup.screenshotFrame));
    // Ownership moves to the engine here; the services registered below point into this object and
    // are valid only as long as it lives.
    RenderSystem* raw = engine.AddSystem(std::move(sys));
    engine.SetService<SpriteLibrary>(&raw->sprites_);
    engine.SetService<AnimationLibrary>(&raw->animations_);
    if (raw->device_) engine.SetService<RenderDevice>(raw->device_.get());
    return raw;
}

// The window's icon is the desktop icon's art, at a size window managers take without scaling much.
void RenderSystem::SetWindowIcon() {
    constexpr int kWindowIconSize = 64;
    Bitmap icon;
    std::string error;
    if (AppIcon::Draw(sprites_, kWindowIconSize, icon, error))
        device_->SetIcon(icon);
    else
        Warn("the window has no icon: " + error);
}

// Without a device the names are dropped, not kept for later.
void RenderSystem::SetSortingLayers(std::vector<std::string> names) {
    if (device_) device_->SetSortingLayers(std::move(names));
}

// A request that still holds its callback ends silently here: the callback is not called and the
// run does not fail.
RenderSystem::~RenderSystem() {
    // A screenshot asked for but never taken (the run ended before its frame, or nothing was drawn) fails the
    // run.
    if (screenshot_.empty() || shot_ || screenshotDone_) return;
    OutputFailed("the screenshot " + screenshot_ + " was not written: the run ended before frame " +
                 std::to_string(screenshotFrame_) + " was drawn");
}

// Replaces any pending request, whose callback is then dropped uncalled. EndFrame compares for
// equality, so `frame` must be greater than framesSeen(): after 10 frames, 11 is the earliest that
// can match.
void RenderSystem::RequestScreenshot(std::string path, int64_t frame, ScreenshotDone done) {
    screenshot_ = std::move(path);
    screenshotFrame_ = frame;
    screenshotDone_ = std::move(done);
    shot_ = false;
}

void RenderSystem::EndFrame(Engine& engine) {
    // Counted before the early returns, so skipped frames also advance the number a screenshot
    // waits for.
    ++frames_;
    if (!device_ || !engine.hasScene()) return;
    const bool shoot = !screenshot_.empty() && frames_ == screenshotFrame_;
    if (device_->IsHeadless() ? !(shoot || drawEveryFrame_) : device_->IsMinimized()) return;
    DrawScene(engine.scene());
    if (shoot) {
        std::string error;
        // Set before the result is known, because a failed save is reported right here and the
        // destructor must not report it again.
        shot_ = true;
        const bool written = device_->SavePng(screenshot_, error);
        if (written) std::fprintf(stderr, "squarefall: screenshot written to %s\n", screenshot_.c_str());
        // Taking the callback out of the member makes it run once per request. It receives the
        // path on success and the reason on failure.
        if (ScreenshotDone done = std::exchange(screenshotDone_, {})) {
            if (!written) Warn(error);
            done(written, written ? screenshot_ : error);
        } else if (!written) {
            OutputFailed(error);
        }
    }
    device_->Present();
}

void RenderSystem::DrawScene(Scene& scene) {
    RenderDevice& d = *device_;
    Camera* cam = Camera::main(scene);
    float aberration = 0;
    // The first enabled component on an active object wins; with none, the intensity goes back to
    // 0 this frame.
    for (const auto& o : scene.objects()) {
        if (!o->activeInHierarchy()) continue;
        if (auto* ca = o->GetComponent<ChromaticAberration>(); ca && ca->enabled()) {
            aberration = std::clamp(ca->intensity, 0.0f, 1.0f);
            break;
        }
    }
    d.SetChromaticAberration(aberration);
    d.BeginFrame(cam ? cam->backgroundColor : Color(0, 0, 0));
    if (cam) {
        const RectF v = d.View();
        View view;
        view.camera = cam->gameObject()->position().xy();
        // The view height spans twice the camera's half height: 720 pixels at half height 5 gives
        // 72 pixels per unit. The lower bound avoids a division by zero.
        view.scale = v.h / (2 * std::max(cam->drawnHalfHeight(), 0.001f));
        view.half = {v.w / 2, v.h / 2};
        // Points at a local, so DrawObject, DrawSprite and SpriteCorners may run only inside this
        // loop.
        view_ = &view;
        for (const auto& o : scene.objects())
            if (o->activeInHierarchy()) DrawObject(*o);
        view_ = nullptr;
    }
    d.FinishWorld();
    for (const auto& overlay : overlays_) overlay(d, scene);
}

namespace {
// Does not clamp t; both callers pass values within 0..1.
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void RenderSystem::SetSpriteVariant(const std::string& suffix) {
    if (suffix == variant_) return;
    variant_ = suffix;
    // Clearing every entry first means an empty suffix leaves a table in which no sprite has a
    // variant.
    variantOf_.assign(static_cast<size_t>(sprites_.Count()), kNoSprite);
    if (suffix.empty()) return;
    for (SpriteId id = 0; id < sprites_.Count(); ++id) {
        // With suffix "_b", the entry for "tile" becomes the id of "tile_b", or kNoSprite if there
        // is none.
        variantOf_[static_cast<size_t>(id)] = sprites_.Find(sprites_.Get(id).name + suffix);
    }
}

void RenderSystem::AddRims() {
    // Taken before the outlines are added, so the tables cover the loaded sprites only and an
    // outline has no outline of its own.
    const int count = sprites_.Count();
    SpriteRim::AddAll(sprites_);
    for (int ring = 0; ring < 2; ++ring) {
        rimOf_[ring].assign(static_cast<size_t>(count), kNoSprite);
        for (SpriteId id = 0; id < count; ++id)
            rimOf_[ring][static_cast<size_t>(id)] =
                sprites_.Find(SpriteRim::NameOf(sprites_.Get(id).name, ring + 1));
    }
}

SpriteId RenderSystem::Rim(SpriteId id, int ring) const {
    const auto i = static_cast<size_t>(id);
    // Ring 1 is in the first table, any other number reads the second; ids beyond the table give
    // kNoSprite.
    const std::vector<SpriteId>& rims = rimOf_[ring == 1 ? 0 : 1];
    return i < rims.size() ? rims[i] : kNoSprite;
}

// The quad of sprite `s` drawn by renderer `sr` on object `o`, in view pixels.
void RenderSystem::SpriteCorners(const GameObject& o, const SpriteRenderer& sr, const Sprite& s,
                                 Vec2 c[4]) const {
    const View& view = *view_;
    // A positive value on the renderer overrides the sprite's own. An image 64 pixels wide at 32
    // per unit is 2 units wide, and pivot 0.5 puts it from -1 to 1.
    const float ppu = sr.pixelsPerUnit > 0 ? sr.pixelsPerUnit : s.pixelsPerUnit;
    const float w = s.image.width / ppu, h = s.image.height / ppu;
    const float x0 = -s.pivot.x * w, x1 = x0 + w, y0 = -s.pivot.y * h, y1 = y0 + h;
    const Affine2 m = o.worldMatrix();
    // World y1 is the upper edge, so the corners come out in the order DrawSpriteQuad expects,
    // starting top-left.
    c[0] = view.Map(m.Apply({x0, y1}));
    c[1] = view.Map(m.Apply({x1, y1}));
    c[2] = view.Map(m.Apply({x1, y0}));
    c[3] = view.Map(m.Apply({x0, y0}));
}

void RenderSystem::DrawSprite(const GameObject& o, const SpriteRenderer& sr) {
    RenderDevice& d = *device_;
    SpriteId id = sprites_.Find(sr.sprite);
    if (id == kNoSprite) {
        WarnOnce("sprite:" + sr.sprite, "no sprite named \"" + sr.sprite + "\" (on " + o.name + ")");
        return;
    }
    Color tint = sr.color;
    // From here on id is the variant, so the outlines looked up below are the variant's too.
    if (const SpriteId alt = Variant(id); alt != kNoSprite) {
        id = alt;
        tint = Color(1, 1, 1, sr.color.a);
    }
    Vec2 c[4];
    // The outlines and the sprite share this one key, so their submission order decides what
    // covers what.
    d.SetDrawOrder(d.SortingLayerIndex(sr.sortingLayerName), sr.sortingOrder);
    // The outlines first, outer ring first, so that each covers all of the one behind it but a texel.
    const Color rings[2] = {sr.outerOutlineColor, sr.outlineColor};
    for (int k = 0; k < 2; ++k) {
        const SpriteId rim = Rim(id, 2 - k);
        if (rim == kNoSprite || rings[k].a <= 0) continue;
        SpriteCorners(o, sr, sprites_.Get(rim), c);
        Color ring = rings[k];
        // Outlines fade with the sprite: outline alpha 0.8 on a sprite at 0.5 draws at 0.4.
        ring.a *= sr.color.a;
        d.DrawSpriteQuad(rim, c, ring, sr.flipX, sr.flipY);
    }
    SpriteCorners(o, sr, sprites_.Get(id), c);
    d.DrawSpriteQuad(id, c, tint, sr.flipX, sr.flipY);
}

SpriteId RenderSystem::Variant(SpriteId id) const {
    const auto i = static_cast<size_t>(id);
    return i < variantOf_.size() ? variantOf_[i] : kNoSprite;
}

void RenderSystem::DrawObject(GameObject& o) {
    RenderDevice& d = *device_;
    const View& view = *view_;
    for (const auto& comp : o.components()) {
        if (!comp->enabled()) continue;
        if (auto* sr = dynamic_cast<SpriteRenderer*>(comp.get())) {
            if (sr->sprite.empty() || sr->color.a <= 0) continue;
            DrawSprite(o, *sr);
        } else if (auto* wt = dynamic_cast<WorldText*>(comp.get())) {
            if (wt->text.empty() || wt->color.a <= 0) continue;
            // Em height in pixels: font size 0.5 on an object scaled by 2 at 72 pixels per unit
            // gives 72. An outline of 0.1 is then 7.2 pixels wide.
            const float px = wt->fontSize * std::abs(o.lossyScale().y) * view.scale;
            if (px < 1) continue;
            const HAlign h = wt->alignment == 0   ? HAlign::Left
                             : wt->alignment == 2 ? HAlign::Right
                                                  : HAlign::Center;
            d.SetDrawOrder(d.SortingLayerIndex(wt->sortingLayerName), wt->sortingOrder);
            d.DrawTextOutlined(wt->text, view.Map(o.position().xy()), px, wt->color, wt->outlineColor,
                               wt->outline * px, h, VAlign::Middle);
        } else if (auto* tr = dynamic_cast<TrailRenderer*>(comp.get())) {
            const auto& pts = tr->points();
            if (tr->time <= 0 || pts.empty()) continue;
            std::vector<Vec2> line;
            for (const auto& p : pts) line.push_back(p.position);
            const Vec2 head = o.position().xy();
            // Joins the trail to the object's current position, unless the last point is within
            // 0.0001 units, which would add a segment with almost no direction.
            if ((line.back() - head).SqrLength() > 1e-8f) line.push_back(head);
            // A single point has no direction, and n - 1 below would be zero.
            if (line.size() < 2) continue;
            std::vector<MeshVertex> v;
            std::vector<int> idx;
            const size_t n = line.size();
            for (size_t i = 0; i < n; ++i) {
                // The direction runs from the previous to the next point, which smooths the
                // corners; at either end the point itself replaces the missing neighbour.
                const Vec2 a = line[i > 0 ? i - 1 : 0], b = line[i + 1 < n ? i + 1 : n - 1];
                const Vec2 dir = (b - a).Normalized();
                const Vec2 normal{-dir.y, dir.x};
                const float t = float(i) / float(n - 1);  // 0 at the tail, 1 at the head
                const float half = (tr->endWidth + (tr->startWidth - tr->endWidth) * t) * 0.5f;
                const Color col = Lerp(tr->endColor, tr->startColor, t);
                v.push_back({view.Map(line[i] + normal * half), {}, col});
                v.push_back({view.Map(line[i] - normal * half), {}, col});
                if (i + 1 < n) {
                    const int k = int(i) * 2;
                    // Point i owns vertices 2i and 2i + 1, so i = 1 gives triangles 2, 4, 3 and 3,
                    // 4, 5.
                    idx.insert(idx.end(), {k, k + 2, k + 1, k + 1, k + 2, k + 3});
                }
            }
            d.SetDrawOrder(d.SortingLayerIndex(tr->sortingLayerName), tr->sortingOrder);
            d.DrawSpriteMesh(kNoSprite, v.data(), int(v.size()), idx.data(), int(idx.size()));
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp.get())) {
            if (ps->particles().empty()) continue;
            // Unlike in DrawSprite, an unknown name is not warned about: kNoSprite makes the
            // device draw solid squares.
            const SpriteId id = sprites_.Find(ps->sprite);
            const Affine2 m = o.worldMatrix();
            d.SetDrawOrder(d.SortingLayerIndex(ps->sortingLayerName), ps->sortingOrder);
            for (const auto& p : ps->particles()) {
                const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
                // Only the camera scale applies; the object's own scale moves local particles but
                // does not resize them.
                const float size = (ps->startSize + (ps->endSize - ps->startSize) * t) * view.scale;
                const Vec2 pos = ps->worldSpace ? p.position : m.Apply(p.position);
                d.DrawSprite(id, view.Map(pos), {size, size}, 0, Lerp(ps->startColor, ps->endColor, t));
            }
        }
    }
}
