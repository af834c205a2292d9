/*
 * Builds the demo in three steps: InstallRenderDemo adds two looping animations to the
 * AnimationLibrary, fills the scene, then hooks a screen overlay onto the RenderSystem. The
 * sprites in the scene go through Place, and the other helpers add components to what it returns.
 * Animators find their clips by the strings "demo", "Spin" and "Pulse", so these must agree
 * between AddAnimations and the helpers. BuildRenderDemoScene on its own does not add the
 * animations.
 */
#include "examples/RenderDemo.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/FollowCamera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/WorldText.h"

namespace {

// The position is local: with a parent it is an offset from that parent, without one it is a place
// in the scene. The sorting layer stays at the renderer's default, so callers that want another
// set it on the returned object.
GameObject* Place(Scene& s, const std::string& name, const std::string& sprite, Vec2 pos, int order = 0,
                  Color color = {}, GameObject* parent = nullptr) {
    GameObject* o = s.CreateObject(name, parent);
    o->SetLocalPosition({pos.x, pos.y, 0});
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->color = color;
    sr->sortingOrder = order;
    return o;
}

// A tiny component that keeps a shot flying so its trail shows.
class DemoMover : public Component {
    SF_COMPONENT(DemoMover, Component)
public:
    // Scene units per second, as Update multiplies it by the frame's delta time; spin is a rate
    // per second too, and at 0 leaves the rotation as it was set.
    Vec2 velocity;
    float spin = 0;
    void Update() override {
        GameObject* o = gameObject();
        const float dt = time().deltaTime;
        const Vec3 p = o->position();
        o->SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
        o->SetRotation(o->rotation() + spin * dt);
    }
};

void AddAnimations(Engine& engine) {
    auto* lib = engine.service<AnimationLibrary>();
    const auto* sprites = engine.service<SpriteLibrary>();
    // Without either service the demo still runs, only without its own clips.
    if (!lib || !sprites) return;
    AnimationState spin;
    spin.name = "Spin";
    spin.loop = true;
    const auto frames = sprites->Frames("coin");
    // Frames are shown at eight per second. Six frames would give keys at 0 to 0.625 s and a
    // length of 0.75 s, so the last frame also gets its full eighth before the loop restarts.
    spin.length = float(frames.size()) / 8.0f;
    for (size_t i = 0; i < frames.size(); ++i)
        spin.sprite.push_back({float(i) / 8.0f, sprites->Get(frames[i]).name});
    lib->Add("demo", spin);
    AnimationState pulse;
    pulse.name = "Pulse";
    pulse.loop = true;
    pulse.length = 1;
    // The last key equals the first, so the loop closes without a jump; the peak of 1.25 comes at
    // half the length.
    pulse.scale = {{0, {1, 1}}, {0.5f, {1.25f, 1.25f}}, {1, {1, 1}}};
    lib->Add("demo", pulse);
}

// Arena: floor tiles inside, walls around, 24 x 14 units.
void PlaceArena(Scene& s) {
    // Both ends are included, which makes 25 x 15 tiles; the 24 x 14 units are the distances
    // between the centres of opposite walls.
    for (int y = -7; y <= 7; ++y)
        for (int x = -12; x <= 12; ++x) {
            const bool wall = y == -7 || y == 7 || x == -12 || x == 12;
            // The floor is a checkerboard. A negative odd sum gives -1, which also counts as true,
            // so the pattern runs on unbroken across the origin.
            GameObject* t =
                Place(s, wall ? "Wall" : "Floor", wall ? "wall" : ((x + y) % 2 ? "floor_a" : "floor_b"),
                      {float(x), float(y)}, wall ? 1 : 0);
            t->GetComponent<SpriteRenderer>()->sortingLayerName = "Background";
            if (wall) t->tag = "Wall";
        }
}

// The player with body colour, hat and weapon; enemies in several colours, one with a face, a boss.
GameObject* PlaceCharacters(Scene& s) {
    // The orders 10, 11 and 12 go to body, weapon and hat, which keeps the three layered in a
    // fixed way where they overlap.
    GameObject* player = Place(s, "Player", "player_body", {-3, -1}, 10, Color::FromBytes(255, 72, 0));
    player->tag = "Player";
    player->SetLocalScale({2, 2, 1});
    Place(s, "Hat", "hat_wizard", {0, 0.3f}, 12, {}, player);
    GameObject* weapon = Place(s, "Weapon", "weapon_m4", {0.35f, -0.1f}, 11, {}, player);
    weapon->SetLocalRotation(15);

    const char* kinds[] = {"enemy_red", "enemy_blue", "enemy_green", "enemy_yellow", "enemy_purple"};
    for (int i = 0; i < 5; ++i) {
        // The five stand at x = 4, 5.6, 7.2, 8.8 and 10.4, short of the right wall at 12, with y
        // switching between 3.5 and 2.
        GameObject* e = Place(s, "Enemy", kinds[i], {4.0f + i * 1.6f, 3.5f - (i % 2) * 1.5f}, 5);
        e->tag = "Enemy";
        e->SetLocalRotation(float(i * 17));
    }
    GameObject* face = Place(s, "Chaser", "enemy_square", {2, 4}, 5, Color(0.3f, 1, 0.6f));
    face->SetLocalScale({1.5f, 1.5f, 1});
    Place(s, "Target", "target_marker", {0, 0}, 6, {}, face);
    GameObject* boss = Place(s, "BOSS", "boss_square", {7, -3}, 5);
    boss->SetLocalScale({1.2f, 1.2f, 1});
    auto* bossAnim = boss->AddComponent<Animator>();
    // Controller and state must match the names under which AddAnimations stored the clip.
    bossAnim->controller = "demo";
    bossAnim->defaultState = "Pulse";
    Place(s, "BossFace", "boss_face", {0, 0}, 6, {}, boss);
    Place(s, "BossHat", "hat_crown", {0, 1.05f}, 7, {}, boss)->SetLocalScale({2, 2, 1});
    return player;
}

// Pickups.
void PlacePickups(Scene& s) {
    for (int i = 0; i < 4; ++i) {
        GameObject* c = Place(s, "Coin", "coin", {-9.0f + i * 0.9f, -5}, 4);
        auto* a = c->AddComponent<Animator>();
        a->controller = "demo";
        a->defaultState = "Spin";
        // The speeds 1, 1.3, 1.6 and 1.9 let the coins drift out of step with each other.
        a->speed = 1 + 0.3f * i;
    }
    Place(s, "Vorn", "vorn_full", {-9, 4}, 4);
    Place(s, "Vorn", "health_orb", {-8, 4}, 4);
    Place(s, "Box", "box", {-6, 4}, 3);
    Place(s, "Succionador", "portal", {-9, 0}, 2)->SetLocalScale({2, 2, 1});
}

// Shots with trails.
void PlaceShots(Scene& s) {
    for (int i = 0; i < 3; ++i) {
        GameObject* b =
            Place(s, "Bullet", i == 2 ? "rocket" : "bullet", {-2.0f + i * 0.3f, -0.5f + i * 0.6f}, 8);
        auto* mv = b->AddComponent<DemoMover>();
        // Turning a vector of length 9 keeps the speed at 9 for each shot; only the direction
        // changes, through 20, 32 and 44. The object's rotation below uses the same formula, so
        // change both together.
        mv->velocity = Rotate({9, 0}, 20.0f + i * 12);
        b->SetRotation(20.0f + i * 12);
        auto* tr = b->AddComponent<TrailRenderer>();
        tr->time = 0.25f;
        tr->startWidth = 0.18f;
        tr->startColor = Color(1, 0.9f, 0.3f, 0.9f);
        // The end colour has alpha 0, so the trail fades out instead of ending in a hard edge.
        tr->endColor = Color(1, 0.3f, 0.1f, 0);
    }
    GameObject* eb = Place(s, "EnemyBullet", "enemy_bullet", {5, 0}, 8);
    eb->AddComponent<DemoMover>()->velocity = {-4, -1};
}

// An explosion of particles.
void PlaceExplosion(Scene& s) {
    GameObject* fx = s.CreateObject("Explosion");
    fx->SetLocalPosition({3, -3, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->startColor = Color(1, 0.8f, 0.2f, 1);
    ps->endColor = Color(1, 0.1f, 0.1f, 0);
    ps->startSpeed = 4;
    ps->startSize = 0.5f;
    ps->burst = 40;
    ps->rateOverTime = 30;
    ps->sortingOrder = 9;
}

// Floating damage numbers on the "Numbers" layer.
void PlaceNumbers(Scene& s) {
    // Text, place and colour vary by row, with "12.5!" as the red one; size and layer are the same
    // for all and set in the loop.
    const struct {
        const char* text;
        Vec2 pos;
        Color color;
    } numbers[] = {{"25", {4.5f, 4.8f}, {1, 1, 1, 1}},
                   {"12.5!", {7, 3.2f}, {1, 0, 0, 1}},
                   {"40", {8, -1}, {1, 1, 1, 1}}};
    for (const auto& n : numbers) {
        GameObject* t = s.CreateObject("Damage");
        t->SetLocalPosition({n.pos.x, n.pos.y, 0});
        auto* wt = t->AddComponent<WorldText>();
        wt->text = n.text;
        wt->color = n.color;
        wt->fontSize = 0.8f;
        wt->sortingLayerName = "Numbers";
    }
    GameObject* coinText = s.CreateObject("Coin text");
    coinText->SetLocalPosition({-7.5f, -6, 0});
    auto* ct = coinText->AddComponent<WorldText>();
    ct->text = "12$";
    ct->color = Color(1, 0.93f, 0.15f);
    ct->fontSize = 0.7f;
    ct->sortingLayerName = "Numbers";
}

// The camera follows the player with a little shake and some colour fringing.
void PlaceCamera(Scene& s, GameObject* player) {
    GameObject* camObj = s.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 7;
    cam->backgroundColor = Color::FromBytes(26, 28, 44);
    auto* follow = camObj->AddComponent<FollowCamera>();
    follow->follow = player;
    // The player is placed at (-3, -1), so adding (3, 1) gives the origin, the middle of the
    // arena.
    follow->offset = {3, 1};
    follow->damping = 0;
    follow->amplitudeGain = 2;
    follow->frequencyGain = 1;
    camObj->AddComponent<ChromaticAberration>()->intensity = 0.35f;
}
}  // namespace

void BuildRenderDemoScene(Scene& s) {
    PlaceArena(s);
    // The characters come before the camera because PlaceCamera needs the player to follow.
    GameObject* player = PlaceCharacters(s);
    PlacePickups(s);
    PlaceShots(s);
    PlaceExplosion(s);
    PlaceNumbers(s);
    PlaceCamera(s, player);
}

void InstallRenderDemo(Engine& engine) {
    // The clips go in first, so they are already there when the Animators that name them are
    // created.
    AddAnimations(engine);
    BuildRenderDemoScene(engine.scene());
    auto* rs = engine.service<RenderSystem>();
    // The scene is already built here; without a RenderSystem only the overlay is left out.
    if (!rs) return;
    const SpriteLibrary& lib = rs->sprites();
    // The lambda keeps a reference to lib and is called after this function has returned, so the
    // sprite library must live as long as the overlay.
    rs->AddOverlay([&lib](RenderDevice& d, Scene&) {
        // Places and sizes below are written in unscaled units and multiplied by k: at a scale of
        // 1.5, at(640, 30) becomes (960, 45). Values that bypass at, such as text heights, need
        // the factor by hand.
        const float k = d.UiScale();
        auto at = [k](float x, float y) { return Vec2{x * k, y * k}; };
        d.SetDrawOrder(d.SortingLayerIndex("UI"), 0);
        // Health row of Vorns and the coin counter.
        for (int i = 0; i < 5; ++i)
            d.DrawSprite(lib.Find(i < 3 ? "vorn_full" : "vorn_empty"), at(40.0f + i * 44, 40), at(36, 36), 0,
                         {});
        d.DrawSprite(lib.Find("icon_coin"), at(40, 92), at(32, 32), 0, {});
        d.DrawText("12$", at(64, 92), 26 * k, Color(1, 0.93f, 0.15f), HAlign::Left, VAlign::Middle);
        // Pause button.
        d.DrawSprite(lib.Find("button"), at(1230, 50), at(64, 64), 0, {});
        d.DrawSprite(lib.Find("icon_pause"), at(1230, 50), at(40, 40), 0, Color(0.1f, 0.11f, 0.17f));
        // Ability buttons, the last two still cooling down.
        const char* icons[] = {"icon_roll",      "icon_firerate", "icon_parry",
                               "icon_lifesteal", "icon_vanish",   "icon_alldirections"};
        // The count must match the icons array. The button centres run from x = 880 to 1240 in
        // steps of 72, which leaves 8 units between buttons 64 wide.
        for (int i = 0; i < 6; ++i) {
            const Vec2 c = at(880.0f + i * 72, 660);
            d.DrawSprite(lib.Find("button"), c, at(64, 64), 0, Color(0.55f, 0.8f, 1));
            d.DrawSprite(lib.Find(icons[i]), c, at(40, 40), 0, Color(0.1f, 0.11f, 0.17f));
            // The shade is 60 units wide and stands for the cooldown left: 42 units high on the
            // fifth button and 21 on the sixth. c is already scaled, so the offsets take k here
            // and c must not go through at again.
            if (i >= 4)
                d.FillRect({c.x - 30 * k, c.y - 30 * k, 60 * k, 60 * k * (i == 4 ? 0.7f : 0.35f)},
                           Color(0, 0, 0, 0.55f));
        }
        // The floating move stick (left) and the fixed aim stick (right).
        d.DrawSprite(lib.Find("joystick_fill"), at(170, 560), at(200, 200), 0, {});
        d.DrawSprite(lib.Find("joystick_base"), at(170, 560), at(200, 200), 0, {});
        // The knob is 40 right of and 30 above its base's centre, 50 units out, which shows a
        // stick being pushed; the aim stick's knob below sits at its centre, at rest.
        d.DrawSprite(lib.Find("joystick_knob"), at(210, 530), at(90, 90), 0, {});
        d.DrawSprite(lib.Find("joystick_fill"), at(1110, 480), at(200, 200), 0, {});
        d.DrawSprite(lib.Find("joystick_base"), at(1110, 480), at(200, 200), 0, {});
        d.DrawSprite(lib.Find("joystick_knob"), at(1110, 480), at(90, 90), 0, Color(1, 0.75f, 0.75f));
        d.DrawText("SQUAREFALL", at(640, 30), 30 * k, Color(1, 1, 1, 0.9f), HAlign::Center, VAlign::Middle);
    });
}
