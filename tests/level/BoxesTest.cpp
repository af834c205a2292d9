/*
 * Checks breakable boxes at two levels: a single box that breaks, drops loot and can be recovered,
 * and the ring of 36 boxes that a spawner builds and mends. The fixture sets up a world with
 * physics and the templates a box copies; tests then place boxes by hand or let the spawner clone
 * the box template. Results are read back from the scene by counting live objects by name, where a
 * copy carries "(Clone)", and from each box's collider, sprite and whole() state. Ring tests must
 * assign the template before the first frame, because that frame builds the ring.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "arena/BoxScript.h"
#include "level/BoxSpawnerScript.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EnemyTestKit.h"
#include "support/TestWorld.h"

namespace {

// A level with physics and templates for what a box leaves behind.
class BoxLevel : public ::testing::Test {
protected:
    void SetUp() override {
        w.engine().AddSystem(std::make_unique<PhysicsSystem>());
        effectTpl = MakeTemplate(w.engine(), "Splinters");
        coinTpl = MakeTemplate(w.engine(), "Coin");
        vornTpl = MakeTemplate(w.engine(), "Vorn");
        boxTpl = MakeTemplate(w.engine(), "Box");
        boxTpl->tag = "Wall";
        // Any layer other than 0 would do: the ring test expects 0 on its boxes and so proves that
        // the layer is replaced.
        boxTpl->layer = 9;
        boxTpl->AddComponent<BoxCollider2D>();
        boxTpl->AddComponent<SpriteRenderer>();
        auto* script = boxTpl->AddComponent<BoxScript>();
        script->effect = effectTpl;
        script->coin = coinTpl;
        script->vorn = vornTpl;
        // Ring boxes stay in the scene after breaking. Without this flag a broken ring box would
        // be removed after 5 s, long before the recovery pass at 20 s.
        script->isLVL6 = true;
    }

    // Builds the box in place instead of cloning boxTpl, so its name is plain "Box". The template
    // has that name too, and the tests that count "Box" rely on CountLive leaving templates out.
    BoxScript* MakeBox(Vec3 at, bool ring = false) {
        GameObject* o = w.Create("Box", at);
        o->tag = "Wall";
        o->AddComponent<BoxCollider2D>();
        o->AddComponent<SpriteRenderer>();
        auto* box = o->AddComponent<BoxScript>();
        box->effect = effectTpl;
        box->coin = coinTpl;
        box->vorn = vornTpl;
        box->isLVL6 = ring;
        return box;
    }

    // Looks the collider up by its base type and uses it unchecked, so the box must have one, as
    // those from MakeBox and boxTpl do.
    static bool ColliderOn(const BoxScript* b) {
        return b->gameObject()->GetComponent<Collider2D>()->enabled();
    }
    static bool SpriteOn(const BoxScript* b) {
        return b->gameObject()->GetComponent<SpriteRenderer>()->enabled();
    }
    // Splinters are made by a break and by a real recovery, and they stay in the scene through
    // these tests, so this is a running total of both events.
    int Effects() { return CountLive(w.scene(), "Splinters(Clone)"); }

    TestWorld w;
    GameObject* effectTpl = nullptr;
    GameObject* coinTpl = nullptr;
    GameObject* vornTpl = nullptr;
    GameObject* boxTpl = nullptr;
};

// ---- Breaking ------------------------------------------------------------------------------------

TEST_F(BoxLevel, BreakTurnsTheBoxOffAndRemovesItFiveSecondsLater) {
    BoxScript* box = MakeBox({2, 3, 0});
    GameObject* dust = w.Create("Dust");
    box->temporal = dust;
    w.Frames(1);
    // Goes through the message name rather than a direct call, so it also covers the name other
    // objects use to reach the box.
    SendMessage(box->gameObject(), "SendCollision");
    EXPECT_FALSE(ColliderOn(box));
    EXPECT_FALSE(SpriteOn(box));
    EXPECT_FALSE(box->whole());
    ASSERT_EQ(Effects(), 1);
    EXPECT_EQ(FindLive(w.scene(), "Splinters(Clone)")[0]->position(), Vec3(2, 3, 0));
    // 4.9 s and then 0.2 s more put the two checks on either side of the 5 s removal. The object
    // in temporal must go with the box.
    w.Seconds(4.9f);
    EXPECT_EQ(CountLive(w.scene(), "Box"), 1);
    w.Seconds(0.2f);
    EXPECT_EQ(CountLive(w.scene(), "Box"), 0);
    EXPECT_EQ(CountLive(w.scene(), "Dust"), 0);
}

TEST_F(BoxLevel, RingBoxIsNeverRemovedByItself) {
    BoxScript* box = MakeBox({2, 3, 0}, true);
    GameObject* dust = w.Create("Dust");
    box->temporal = dust;
    w.Frames(1);
    box->SendCollision();
    // More than twice the 5 s after which an ordinary box is gone.
    w.Seconds(12);
    EXPECT_EQ(CountLive(w.scene(), "Box"), 1);
    EXPECT_EQ(CountLive(w.scene(), "Dust"), 1);
    EXPECT_FALSE(box->whole());
}

TEST_F(BoxLevel, OnlyAMeleeWeaponBreaksItThroughTheTrigger) {
    BoxScript* box = MakeBox({0, 0, 0});
    w.Frames(1);
    for (const char* tag : {"Player", "Enemy", "Arrow", "EnemyBullet", "Untagged"}) {
        // Placed far from the box so that physics reports no contact; the direct handler call
        // below is then the sole trigger event and the tag decides the result.
        GameObject* o = w.Create(tag, {100, 100, 0});
        o->tag = tag;
        box->OnTriggerEnter2D(*o->AddComponent<CircleCollider2D>());
    }
    EXPECT_TRUE(box->whole());
    EXPECT_EQ(Effects(), 0);
    GameObject* axe = w.Create("Axe", {100, 100, 0});
    axe->tag = "MeleeWeapon";
    box->OnTriggerEnter2D(*axe->AddComponent<CircleCollider2D>());
    EXPECT_FALSE(box->whole());
    EXPECT_EQ(Effects(), 1);
}

TEST_F(BoxLevel, AMeleeWeaponSweepingThroughBreaksIt) {
    BoxScript* box = MakeBox({0, 0, 0});
    GameObject* axe = w.Create("Axe", {-5, 0, 0});
    axe->tag = "MeleeWeapon";
    axe->AddComponent<Rigidbody2D>();  // a dynamic body: two static colliders never meet
    auto* blade = axe->AddComponent<BoxCollider2D>();
    blade->isTrigger = true;
    // Five units away the blade must not touch the box yet; the check after these frames rules out
    // a break at the start.
    w.Frames(2);
    EXPECT_TRUE(box->whole());
    axe->SetPosition({0, 0, 0});
    w.Frames(2);
    EXPECT_FALSE(box->whole());
    EXPECT_EQ(Effects(), 1);
}

TEST_F(BoxLevel, ABrokenBoxCannotBreakAgain) {
    BoxScript* box = MakeBox({0, 0, 0});
    w.Frames(1);
    box->SendCollision();
    box->SendCollision();  // same step: its collider is not yet off in the physics world
    w.Frames(1);
    // By now the collider is off in physics as well, so this call shows that the box's own state
    // refuses a second break.
    box->SendCollision();
    EXPECT_EQ(Effects(), 1);
}

TEST_F(BoxLevel, RecoverBringsABrokenBoxBackAndLeavesAWholeOneAlone) {
    BoxScript* box = MakeBox({0, 0, 0}, true);
    w.Frames(1);
    SendMessage(box->gameObject(), "Recover");
    EXPECT_EQ(Effects(), 0);
    box->SendCollision();
    w.Frames(1);
    SendMessage(box->gameObject(), "Recover");
    EXPECT_TRUE(ColliderOn(box));
    EXPECT_TRUE(SpriteOn(box));
    // One effect from the break and one from the recovery. Recovering a whole box adds none, which
    // the next call confirms.
    EXPECT_EQ(Effects(), 2);
    SendMessage(box->gameObject(), "Recover");
    EXPECT_EQ(Effects(), 2);
    box->SendCollision();  // breakable again
    EXPECT_EQ(Effects(), 3);
}

// One row of the drop test: which kind of box, how many to break, and the expected share that
// leave a coin or a vorn. The rarer vorn gets the bigger sample: 3000 / 20 expects 150, 6000 / 120
// expects 50.
struct ChanceCase {
    bool ring;
    int boxes;
    double coinShare;
    double vornShare;
};

// Takes its parameter through WithParamInterface because BoxLevel already brings the
// ::testing::Test base.
class BoxChances : public BoxLevel, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(BoxChances, CoinsOneInFiveVornsOneInTwentyOrOneInHundredTwenty) {
    const ChanceCase& c = GetParam();
    std::vector<BoxScript*> boxes;
    // Boxes stand 2 units apart on y = 0, which lets the last check tell that coins appear at the
    // height of their box.
    for (int i = 0; i < c.boxes; ++i) boxes.push_back(MakeBox({i * 2.0f, 0, 0}, c.ring));
    w.Frames(1);
    for (BoxScript* b : boxes) b->SendCollision();
    // Held as double so that the divisions below give shares instead of whole numbers.
    const double coins = CountLive(w.scene(), "Coin(Clone)");
    const double vorns = CountLive(w.scene(), "Vorn(Clone)");
    // Seeded, so the counts are fixed; the bounds say what the shares are meant to be.
    EXPECT_NEAR(coins / c.boxes, c.coinShare, c.coinShare * 0.2);
    // The margin is relative: 35% of 1/20 accepts 98 to 202 vorns from 3000 boxes, and 35% of
    // 1/120 accepts 33 to 67 from 6000.
    EXPECT_NEAR(vorns / c.boxes, c.vornShare, c.vornShare * 0.35);
    for (GameObject* coin : FindLive(w.scene(), "Coin(Clone)")) EXPECT_EQ(coin->position().y, 0);
}

INSTANTIATE_TEST_SUITE_P(Values, BoxChances,
                         ::testing::Values(ChanceCase{false, 3000, 1.0 / 5, 1.0 / 20},
                                           ChanceCase{true, 6000, 1.0 / 5, 1.0 / 120}));

// ---- The ring ------------------------------------------------------------------------------------

std::vector<Vec2> RingPlaces() {
    // The expected places, worked out apart from the spawner: 13 per row on two rows is 26, 5 per
    // column on two columns is 10, together 36.
    std::vector<Vec2> out;
    for (int i = 0; i < 13; ++i) {
        out.push_back({9.5f + 4 * i, 151.2f});
        out.push_back({9.5f + 4 * i, 127.2f});
    }
    // Columns run from 131.2 to 147.2, one step of 4 inside the rows at 127.2 and 151.2, so the
    // corners are not listed twice.
    for (int i = 0; i < 5; ++i) {
        out.push_back({9.5f, 131.2f + 4 * i});
        out.push_back({57.5f, 131.2f + 4 * i});
    }
    return out;
}

TEST_F(BoxLevel, RingHasThirtySixBoxesOnItsRowsAndColumns) {
    auto* spawner = w.CreateWith<BoxSpawnerScript>("BoxSpawner");
    spawner->Box = boxTpl;
    w.Frames(1);
    auto boxes = FindLive(w.scene(), "Box(Clone)");
    ASSERT_EQ(boxes.size(), 36u);
    std::vector<Vec2> expected = RingPlaces();
    for (GameObject* b : boxes) {
        auto it = std::find_if(expected.begin(), expected.end(), [&](Vec2 p) {
            return std::abs(p.x - b->position().x) < 1e-3f && std::abs(p.y - b->position().y) < 1e-3f;
        });
        ASSERT_NE(it, expected.end()) << b->position().x << "," << b->position().y;
        // Each place can be used once: two boxes on the same spot would leave the second without a
        // match.
        expected.erase(it);
        EXPECT_EQ(b->position().z, 0);
        EXPECT_EQ(b->rotation(), 0);
        EXPECT_EQ(b->layer, 0);  // the template's layer 9 is replaced
        EXPECT_EQ(b->tag, "Wall");
    }
    EXPECT_TRUE(expected.empty());
}

TEST_F(BoxLevel, RingRecordsFortyEntriesWithTheMiddleBoxesTwice) {
    auto* spawner = w.CreateWith<BoxSpawnerScript>("BoxSpawner");
    spawner->Box = boxTpl;
    // The array has its full size before the ring is built; cont then tells how many entries were
    // passed.
    ASSERT_EQ(spawner->arreglo.size(), 40u);
    w.Frames(1);
    EXPECT_EQ(spawner->cont, 40);
    ASSERT_EQ(spawner->arreglo.size(), 40u);
    auto at = [&](int i) { return spawner->arreglo[i]->position().xy(); };
    // Must come before the first use of at(), which dereferences the entry.
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(spawner->arreglo[i]) << i;
    // Offset 0 of the rows: top middle twice, bottom middle twice.
    EXPECT_EQ(spawner->arreglo[0].get(), spawner->arreglo[1].get());
    EXPECT_EQ(spawner->arreglo[2].get(), spawner->arreglo[3].get());
    EXPECT_NEAR(at(0).x, 33.5f, 1e-3f);
    EXPECT_NEAR(at(0).y, 151.2f, 1e-3f);
    EXPECT_NEAR(at(2).y, 127.2f, 1e-3f);
    // Offset 4: right then left of the middle, top row then bottom row.
    EXPECT_NEAR(at(4).x, 37.5f, 1e-3f);
    EXPECT_NEAR(at(5).x, 29.5f, 1e-3f);
    EXPECT_NEAR(at(6).y, 127.2f, 1e-3f);
    // The last row offset, 24, reaches the corners.
    EXPECT_NEAR(at(24).x, 57.5f, 1e-3f);
    EXPECT_NEAR(at(25).x, 9.5f, 1e-3f);
    // Columns start at entry 28 with their middle boxes twice: right column, then left.
    EXPECT_EQ(spawner->arreglo[28].get(), spawner->arreglo[29].get());
    EXPECT_EQ(spawner->arreglo[30].get(), spawner->arreglo[31].get());
    EXPECT_NEAR(at(28).x, 57.5f, 1e-3f);
    EXPECT_NEAR(at(28).y, 139.2f, 1e-3f);
    EXPECT_NEAR(at(30).x, 9.5f, 1e-3f);
    EXPECT_NEAR(at(36).y, 147.2f, 1e-3f);
    EXPECT_NEAR(at(37).y, 131.2f, 1e-3f);
    std::set<GameObject*> distinct;
    for (auto& r : spawner->arreglo) distinct.insert(r.get());
    // 7 row offsets and 3 column offsets with 4 entries each make 40; the four middle boxes
    // recorded twice bring that down to 36.
    EXPECT_EQ(distinct.size(), 36u);
}

TEST_F(BoxLevel, RingWithoutBoxTemplateMakesNothing) {
    auto* spawner = w.CreateWith<BoxSpawnerScript>("BoxSpawner");
    w.Frames(1);
    EXPECT_EQ(CountLive(w.scene(), "Box(Clone)"), 0);
    // The count advances even when there is nothing to copy, so code walking the array has to
    // expect empty entries.
    EXPECT_EQ(spawner->cont, 40);
    w.Seconds(21);  // the recovery pass finds only empty entries
}

TEST_F(BoxLevel, RecoveryPassEveryTwentySecondsOneBoxPerPhysicsStep) {
    auto* spawner = w.CreateWith<BoxSpawnerScript>("BoxSpawner");
    spawner->Box = boxTpl;
    w.Frames(1);
    // Dereferences the entry, so it must not be used for entry 20 once that box is destroyed.
    auto box = [&](int i) { return spawner->arreglo[i]->GetComponent<BoxScript>(); };
    box(10)->SendCollision();
    box(39)->SendCollision();
    // A non-ring box that is gone by the time of the pass is skipped.
    w.scene().Destroy(spawner->arreglo[20].get());
    // Stops just short of the 20 s wait. Both broken boxes are ring boxes and so still exist.
    w.Seconds(19.9f);
    EXPECT_FALSE(box(10)->whole());
    EXPECT_EQ(Effects(), 2);  // whole boxes ignored the pass that has not come yet
    w.Seconds(0.4f);          // about 15 steps into the pass
    EXPECT_TRUE(box(10)->whole());
    // Entry 39 is the last, and at one entry per step the pass has not reached it yet.
    EXPECT_FALSE(box(39)->whole());
    w.Seconds(0.7f);  // past 39 steps
    EXPECT_TRUE(box(39)->whole());
    EXPECT_EQ(Effects(), 4);  // one per recovered box; whole ones made none
    // Broken after the pass went by, so it waits for the next. The first pass ends near 20.8 s and
    // the second starts near 40.8 s: the check at about 39 s finds the box broken, the one at
    // about 41 s finds it whole.
    box(5)->SendCollision();
    w.Seconds(18);
    EXPECT_FALSE(box(5)->whole());
    w.Seconds(2);  // the second pass, 20 s after the first ended
    EXPECT_TRUE(box(5)->whole());
}

}  // namespace
