// The small effect components: timed removal, random throw, colour cycling, animation phase, drawing
// order, the sideways drift, the frame-rate text, the periodic "Shoot", the held rotation and the
// explosion's animation and hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "hud/DestroyAtTime.h"
#include "hud/DestroyerScript.h"
#include "hud/ShotMessageScript.h"
#include "hud/equalLayer.h"
#include "arena/explosionScript.h"
#include "hud/fpsscript.h"
#include "hud/hitCounteinterscript.h"
#include "hud/leftRightMovement.h"
#include "hud/randomSpeedAnim.h"
#include "hud/randomcolor.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/ui/UIText.h"
#include "support/MessageProbe.h"
#include "support/TestWorld.h"

namespace {

// Counts the "Shoot" messages it receives.
class ShootCounter : public Component {
    // Being a component, it can sit on an object as the target of a message sent by name, which is
    // how the two shooting tests below observe a shot without a real gun.
    SF_COMPONENT(ShootCounter, Component)
public:
    // Frame numbers are kept instead of a bare count, so a test can check the gap between shots as
    // well as how many there were.
    std::vector<int64_t> frames;
    void Shoot() { frames.push_back(time().frameCount); }
    // Registers the method under the name that senders use; without this entry a "Shoot" message
    // would have nothing to call here.
    static void Describe(ClassInfo<ShootCounter>& c) { c.Method("Shoot", &ShootCounter::Shoot); }
};

// Pauses the game the way the pause button does.
void SetPaused(TestWorld& w, bool paused) {
    // A zero scale stops game time only. Frames still run, so a component that counts frames has
    // to notice the pause by itself.
    w.time().timeScale = paused ? 0.0f : 1.0f;
}

// Brackets each removal between two moments: with 1.5 s the object must live at 1.4 s and be gone
// at 1.6 s. The margin absorbs the frame in which the time runs out.
TEST(RemovalTest, EachEffectGoesAfterItsTime) {
    struct Case {
        const char* what;
        float seconds;
        std::function<void(GameObject*)> attach;
    };
    const Case cases[] = {
        {"DestroyAtTime", 3, [](GameObject* o) { o->AddComponent<DestroyAtTime>(); }},
        {"DestroyerScript", 1.5f, [](GameObject* o) { o->AddComponent<DestroyerScript>()->time = 1.5f; }},
        {"hitCounteinterscript", 7, [](GameObject* o) { o->AddComponent<hitCounteinterscript>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        // The Ref turns false once the object is destroyed, so it can be tested after removal,
        // where a raw pointer would dangle.
        Ref<GameObject> o = w.Create("Effect");
        c.attach(o);
        w.Seconds(c.seconds - 0.1f);
        EXPECT_TRUE(o) << "still there just before its time";
        w.Seconds(0.2f);
        EXPECT_FALSE(o) << "gone just after";
    }
}

TEST(DestroyerScriptTest, LandsSomewhereAboveItsSpawnPointAndCoversTheRange) {
    // A fixed seed makes the 300 throws the same on every run, so the spread checks below cannot
    // fail by chance.
    TestWorld w(5);
    // The starting values lie outside the expected range on the wrong side, so the first throw
    // replaces all four.
    float minX = 9, maxX = -9, minY = 9, maxY = -9;
    for (int i = 0; i < 300; ++i) {
        GameObject* o = w.Create("Coin", {10, 20, 3});
        // Half a second outlasts the single frame run below, so the coin still exists when its
        // position is read, yet old coins do not pile up.
        o->AddComponent<DestroyerScript>()->time = 0.5f;
        w.Frames(1);
        const Vec3 p = o->position();
        EXPECT_EQ(p.z, 3.0f) << "z unchanged";
        minX = std::min(minX, p.x - 10);
        maxX = std::max(maxX, p.x - 10);
        minY = std::min(minY, p.y - 20);
        maxY = std::max(maxY, p.y - 20);
    }
    // The first four checks prove that no throw leaves the range: x within 2.5 of the spawn point,
    // y from 1.5 to 4.5 above it.
    EXPECT_GE(minX, -2.5f);
    EXPECT_LE(maxX, 2.5f);
    EXPECT_GE(minY, 1.5f);
    EXPECT_LE(maxY, 4.5f);
    // The last four prove that the throws fill the range: a constant or narrow offset would pass
    // the limits above but fail here.
    EXPECT_LT(minX, -2.0f);
    EXPECT_GT(maxX, 2.0f);
    EXPECT_LT(minY, 2.0f);
    EXPECT_GT(maxY, 4.0f);
}

TEST(randomcolorTest, NewOpaqueColourOnEveryTenthFrame) {
    TestWorld w(3);
    GameObject* o = w.Create("Title");
    UIText* text = o->AddComponent<UIText>();
    // The half alpha marks an untouched colour: a change sets alpha to 1, so it shows even if the
    // random colour resembles the old one.
    text->color = Color{1, 1, 1, 0.5f};
    o->AddComponent<randomcolor>();
    w.Frames(9);
    EXPECT_EQ(text->color.a, 0.5f) << "unchanged before the 10th frame";
    std::set<float> reds;
    // Each round starts one frame before a change. The changes fall on frames 10, 20, 30, 40 and
    // 50, and the nine frames after each must keep the colour.
    for (int change = 0; change < 5; ++change) {
        w.Frames(1);
        EXPECT_EQ(text->color.a, 1.0f);
        reds.insert(text->color.r);
        const Color now = text->color;
        w.Frames(9);
        EXPECT_EQ(text->color.r, now.r) << "holds for 10 frames";
    }
    // Four different reds out of five leaves room for one chance repeat.
    EXPECT_GE(reds.size(), 4u) << "the colours are drawn, not fixed";
}

// Members are destroyed in reverse order of declaration, so lib must stay declared above w, whose
// engine holds a pointer to it.
struct AnimatedRig {
    AnimationLibrary lib;  // outlives the world that uses it
    TestWorld w;
    AnimatedRig() {
        for (const char* name : {"VornBounce", "VornBouncePurple", "waterExpans"}) {
            AnimationState s;
            s.name = name;
            // With a length of one second, normalized time equals the seconds played, which keeps
            // the phase check below simple.
            s.length = 1;
            s.loop = true;
            lib.Add("effects", s);
        }
        w.engine().SetService(&lib);
    }
    Animator* Animated(GameObject* o) {
        o->AddComponent<SpriteRenderer>();
        Animator* a = o->AddComponent<Animator>();
        // Must match the name under which the rig adds its states to the library.
        a->controller = "effects";
        return a;
    }
};

TEST(randomSpeedAnimTest, BouncesFromItsPhase) {
    AnimatedRig r;
    GameObject* o = r.w.Create("Vorn");
    Animator* a = r.Animated(o);
    // Here speed acts as the starting phase, not a playback rate: one frame after starting at 0.6
    // the clip stands only slightly further, below 0.7.
    o->AddComponent<randomSpeedAnim>()->speed = 0.6f;
    r.w.Frames(1);
    EXPECT_TRUE(a->IsInState("VornBounce"));
    EXPECT_GE(a->normalizedTime(), 0.6f);
    EXPECT_LT(a->normalizedTime(), 0.7f);
}

TEST(explosionScriptTest, FlagsPickTheAnimationAndGreenWinsOverViolet) {
    struct Case {
        bool violet, green;
        const char* state;
    };
    for (const Case& c : {Case{true, false, "VornBouncePurple"}, Case{false, true, "waterExpans"},
                          Case{true, true, "waterExpans"}, Case{false, false, ""}}) {
        AnimatedRig r;
        GameObject* o = r.w.Create("Explosion");
        Animator* a = r.Animated(o);
        auto* e = o->AddComponent<explosionScript>();
        // Both flags are set before the first frame runs, since the animation is already checked
        // after that frame.
        e->isViolet = c.violet;
        e->isGreen = c.green;
        r.w.Frames(1);
        EXPECT_EQ(a->currentState(), c.state) << c.violet << c.green;
    }
}

TEST(explosionScriptTest, EveryEntryOfThePlayerHurtsItAndNothingElseDoes) {
    TestWorld w;
    auto* e = w.CreateWith<explosionScript>("Explosion");
    MessageProbe* player = w.CreateWith<MessageProbe>("Player");
    player->gameObject()->tag = "Player";
    MessageProbe* enemy = w.CreateWith<MessageProbe>("Square");
    enemy->gameObject()->tag = "Enemy";
    auto* playerBody = player->gameObject()->AddComponent<CircleCollider2D>();
    auto* enemyBody = enemy->gameObject()->AddComponent<CircleCollider2D>();
    // The handler is called directly, so no physics step or overlap is needed. The player enters
    // twice and must be hurt twice, which rules out a once-only guard.
    e->OnTriggerEnter2D(*playerBody);
    e->OnTriggerEnter2D(*enemyBody);
    e->OnTriggerEnter2D(*playerBody);
    EXPECT_EQ(player->Count("GetDamage"), 2);
    EXPECT_EQ(enemy->Count("GetDamage"), 0);
}

TEST(equalLayerTest, TextTakesItsParentsLayerOnTopOfIt) {
    TestWorld w;
    GameObject* parent = w.Create("Enemy");
    auto* sprite = parent->AddComponent<SpriteRenderer>();
    sprite->sortingLayerName = "Numbers";
    sprite->sortingOrder = 40;
    GameObject* label = w.Create("Label", {}, parent);
    auto* text = label->AddComponent<WorldText>();
    label->AddComponent<equalLayer>();
    w.Frames(1);
    EXPECT_EQ(text->sortingLayerName, "Numbers");
    // Only the layer is taken from the parent; the order is a fixed 10000, not derived from the
    // parent's 40.
    EXPECT_EQ(text->sortingOrder, 10000);
}

// Position counts steps of 0.4: 93 forward, then back from frame 94, giving 92. After 93 more
// frames it is at -1, so the backward leg has 94 steps, and frame 188 steps forward to 0.
TEST(leftRightMovementTest, DriftsAndTurnsBackEveryNinetyFourFrames) {
    TestWorld w;
    GameObject* o = w.Create("Cloud");
    o->AddComponent<leftRightMovement>();
    w.Frames(93);
    EXPECT_NEAR(o->position().x, 93 * 0.4f, 1e-3f) << "the first leg is 93 frames";
    w.Frames(1);
    EXPECT_NEAR(o->position().x, 92 * 0.4f, 1e-3f) << "the 94th frame already steps back";
    w.Frames(93);
    EXPECT_NEAR(o->position().x, -1 * 0.4f, 1e-2f);
    w.Frames(1);
    EXPECT_NEAR(o->position().x, 0.0f, 1e-2f) << "then forward again";
}

TEST(leftRightMovementTest, StandsStillAndStopsCountingWhilePaused) {
    TestWorld w;
    GameObject* o = w.Create("Cloud");
    o->AddComponent<leftRightMovement>();
    w.Frames(50);
    SetPaused(w, true);
    // 200 frames would cover more than two legs, so a counter that kept running would show up as a
    // wrong turning point later.
    w.Frames(200);
    EXPECT_NEAR(o->position().x, 50 * 0.4f, 1e-3f);
    SetPaused(w, false);
    // 50 frames before the pause and 43 after it complete the 93 of the first leg, so the next
    // frame must turn back.
    w.Frames(43);
    EXPECT_NEAR(o->position().x, 93 * 0.4f, 1e-3f) << "the leg goes on where it stopped";
    w.Frames(1);
    EXPECT_NEAR(o->position().x, 92 * 0.4f, 1e-3f);
}

TEST(fpsscriptTest, ShowsTheRateAndKeepsItWhilePaused) {
    TestWorld w;
    auto* text = w.Create("FPS")->AddComponent<WorldText>();
    text->gameObject()->AddComponent<fpsscript>();
    w.Frames(30);
    EXPECT_EQ(text->text, "FPS: 30.00");
    // A planted value differs from the steady 30.00, so any rewrite during the pause would be
    // noticed.
    text->text = "FPS: 12.34";  // as if the rate had dropped just before the pause
    SetPaused(w, true);
    w.Frames(10);
    EXPECT_EQ(text->text, "FPS: 12.34");
}

TEST(ShotMessageScriptTest, ShootsEveryTenFramesOnlyWhileFlagged) {
    TestWorld w;
    ShootCounter* gun = w.CreateWith<ShootCounter>("Gun");
    auto* s = w.CreateWith<ShotMessageScript>("Trigger");
    s->shooter = gun->gameObject();
    w.Frames(30);
    EXPECT_TRUE(gun->frames.empty()) << "flag off";
    s->flag = true;
    w.Frames(30);
    // Only the number of shots and their spacing are fixed; the frame of the first shot is left
    // open.
    ASSERT_EQ(gun->frames.size(), 3u);
    EXPECT_EQ(gun->frames[1] - gun->frames[0], 10);
    EXPECT_EQ(gun->frames[2] - gun->frames[1], 10);
}

TEST(ShotMessageScriptTest, ACountPastNineNeverShoots) {
    TestWorld w;
    ShootCounter* gun = w.CreateWith<ShootCounter>("Gun");
    auto* s = w.CreateWith<ShotMessageScript>("Trigger");
    s->shooter = gun->gameObject();
    s->flag = true;
    // Starting beyond the firing count, the counter is never reset: it gains one per frame, from
    // 20 to 120 over 100 frames, without a shot.
    s->cont = 20;
    w.Frames(100);
    EXPECT_TRUE(gun->frames.empty());
    EXPECT_EQ(s->cont, 120);
}

TEST(hitCounteinterscriptTest, HoldsItsRotationWhileTheParentTurns) {
    TestWorld w;
    GameObject* bullet = w.Create("Bullet");
    GameObject* hit = w.Create("Hit", {}, bullet);
    hit->AddComponent<hitCounteinterscript>();
    w.CreateWith<MessageProbe>("Sender")->SendMessage(hit, "SetRotation", 30.0f);
    EXPECT_FLOAT_EQ(hit->rotation(), 30.0f);
    // Turning the parent would carry the child along to 105 degrees; the frame that follows lets
    // the component restore its held 30.
    bullet->SetRotation(75);
    w.Frames(1);
    EXPECT_NEAR(hit->rotation(), 30.0f, 1e-3f);
}

}  // namespace
