// The shipped enemy and pickup templates, loaded from assets/ with the game's registries and played
// on the physics world: what each copy carries and that it behaves as a player would see it.
#include <gtest/gtest.h>

#include <algorithm>

#include "arena/BoxScript.h"
#include "arena/CoinController.h"
#include "arena/KillCounter.h"
#include "arena/VornController.h"
#include "enemies/Chaser.h"
#include "enemies/ChaserAngle.h"
#include "enemies/ChaserJump.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyStopped.h"
#include "enemies/MeleeScript.h"
#include "game/GameRegistry.h"
#include "level/BoxSpawnerScript.h"
#include "platform/app/DataApp.h"
#include "platform/app/Platform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "support/EnemyTestKit.h"
#include "support/ShippedAssets.h"
#include "support/TestWorld.h"

namespace {

// Names every collider whose object enters this object's trigger area.
class TriggerLog : public Component {
    SF_COMPONENT(TriggerLog, Component)
public:
    // Names in order of entry, repeats included, so a test can tell one report from two.
    std::vector<std::string> entered;
    void OnTriggerEnter2D(Collider2D& other) override {
        entered.push_back(other.gameObject() ? other.gameObject()->name : "?");
    }
    // The log has no fields to load from data, so nothing is described.
    static void Describe(ClassInfo<TriggerLog>&) {}
};

const std::string& kAssets = ShippedAssetsDir();

// A test world whose template library holds every shipped template, with physics and a player.
class ShippedTemplates : public ::testing::Test {
protected:
    // The order matters. Component types are registered before the load, because templates are
    // built from them, and the physics layers are applied after it, because they come from the
    // loaded project. The player is made last, when physics is already running with those layers.
    void SetUp() override {
        Engine& e = w.engine();
        RegisterPlatformComponents(e.registry());
        RegisterGameComponents(e.registry());
        db = std::make_unique<AssetDatabase>(e.registry(), e.templates(), ShippedCatalog());
        // Problems of other subsystems' data are theirs (the all-assets test reports them); the
        // enemy and level templates used here must load cleanly.
        if (!db->Load(kAssets)) {
            const std::string problems = db->problems().Join();
            // Load fails on any problem, so the joined text is searched for the two folders that
            // matter here. A fatal failure in SetUp makes gtest skip the test body.
            ASSERT_EQ(problems.find("templates/enemies/"), std::string::npos) << problems;
            ASSERT_EQ(problems.find("templates/level/"), std::string::npos) << problems;
        }
        ApplyPhysicsLayers(db->project(), e.AddSystem(std::make_unique<PhysicsSystem>())->layers());
        audio = MakeRecorder(w.scene(), "AudioManager");
        kills = MakeKillCounter(w.scene());
        playerRec = MakeRecorder(w.scene(), "Player", {0, 0, 0});
        player = playerRec->gameObject();
        player->tag = "Player";
        auto* body = player->AddComponent<Rigidbody2D>();
        body->bodyType = static_cast<int>(BodyType::Kinematic);
        player->AddComponent<CircleCollider2D>()->radius = 0.5f;
    }

    // Copies a shipped template into the scene by name. An unknown name is reported as a failure
    // and gives null, so a caller that goes on to use the copy should assert it first when the
    // name comes from a table.
    GameObject* Place(const std::string& name, Vec3 at) {
        const GameObject* tpl = w.engine().templates().Find(name);
        EXPECT_NE(tpl, nullptr) << name;
        return tpl ? w.scene().Instantiate(*tpl, at, 0) : nullptr;
    }

    TestWorld w;
    // Declared after w and so destroyed before it, while the registry and template library it was
    // built on still exist.
    std::unique_ptr<AssetDatabase> db;
    EnemyRecorder* audio = nullptr;
    KillCounter* kills = nullptr;
    EnemyRecorder* playerRec = nullptr;
    GameObject* player = nullptr;
};

TEST_F(ShippedTemplates, EverySimpleKindIsATaggedSquareOnTheEnemyLayer) {
    const int enemyLayer = Physics2D::Layers(w.scene()).NameToLayer("Enemy");
    // A negative index would mean the layer name is unknown, and comparing layers with it would
    // say nothing.
    ASSERT_GE(enemyLayer, 0);
    struct Kind {
        const char* name;
        // The component type differs from row to row and cannot be stored as data, so each row
        // brings a small function that looks for its own type.
        bool (*has)(GameObject*);
    };
    const Kind kinds[] = {
        {"ChaserSquare", [](GameObject* o) { return o->GetComponent<Chaser>() != nullptr; }},
        {"ChaserAngleSquare", [](GameObject* o) { return o->GetComponent<ChaserAngle>() != nullptr; }},
        {"ChaserJumpSquare", [](GameObject* o) { return o->GetComponent<ChaserJump>() != nullptr; }},
        {"StandingSquare", [](GameObject* o) { return o->GetComponent<EnemyController>() != nullptr; }},
        {"StoppedSquare", [](GameObject* o) { return o->GetComponent<EnemyStopped>() != nullptr; }},
        {"MeleeSquare", [](GameObject* o) { return o->GetComponent<MeleeScript>() != nullptr; }},
    };
    // Copies are set 5 units apart, and no frame runs, so they are examined just as the template
    // made them.
    float x = 20;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        GameObject* o = Place(k.name, {x, 20, 0});
        x += 5;
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(k.has(o));
        EXPECT_EQ(o->tag, "Enemy");
        EXPECT_EQ(o->layer, enemyLayer);
        // Asks for the base class, so a collider of any shape will do.
        EXPECT_NE(o->GetComponent<Collider2D>(), nullptr);
        EXPECT_NE(o->GetComponent<SpriteRenderer>(), nullptr);
    }
}

TEST_F(ShippedTemplates, ShotChaserShowsRisingNumbersAndDropsCoinsThatFlyToThePlayer) {
    GameObject* chaser = Place("ChaserSquare", {30, 30, 0});
    chaser->GetComponent<Chaser>()->speed = 0;  // let it stand to be shot
    w.Frames(1);
    SendMessage(chaser, "GetDamage", 30.0f);
    auto numbers = FindLive(w.scene(), "FloatingText(Clone)");
    ASSERT_EQ(numbers.size(), 1u);
    auto* text = numbers[0]->GetComponent<WorldText>();
    EXPECT_EQ(text->text, "30");
    EXPECT_EQ(text->sortingLayerName, "Numbers");
    // Taken before time moves on, as the start for the check that the number climbs more than half
    // a unit in half a second.
    const float y0 = numbers[0]->position().y;
    w.Seconds(0.5f);
    EXPECT_GT(numbers[0]->position().y, y0 + 0.5f);
    EXPECT_LT(text->color.a, 1);
    // 30 and 80 add up to 110 damage, enough to kill the chaser, as the counter shows below.
    SendMessage(chaser, "GetCritic", 80.0f);
    w.Seconds(1);
    EXPECT_EQ(CountLive(w.scene(), "FloatingText(Clone)"), 0);  // the numbers removed themselves
    EXPECT_EQ(kills->killCounter, 1);
    EXPECT_EQ(CountLive(w.scene(), "Coin(Clone)"), 5);
    EXPECT_EQ(CountLive(w.scene(), "Explosion(Clone)"), 0);  // removed after 1 s
    EXPECT_EQ(CountLive(w.scene(), "PixelExplosion(Clone)"), 1);
    // The coins start about 42 units from the player and need this long to fly over and be
    // collected.
    w.Seconds(12);
    EXPECT_EQ(CountLive(w.scene(), "Coin(Clone)"), 0);
    // Five separate messages worth 1 each, rather than one message worth 5.
    EXPECT_EQ(playerRec->Values("GrabCoin"), std::vector<std::string>(5, "1"));
    EXPECT_EQ(audio->Count("CoinSound"), 5);
    EXPECT_EQ(CountLive(w.scene(), "PixelExplosion(Clone)"), 0);
    // The last coins may have been taken just before the previous check, so their sparkles get
    // time to finish.
    w.Seconds(1.5f);
    EXPECT_EQ(CountLive(w.scene(), "CoinSparkle(Clone)"), 0);  // sparkles remove themselves
}

TEST_F(ShippedTemplates, MeleeSquareFlashesAndShowsItsMarkerFromItsOwnReferences) {
    GameObject* melee = Place("MeleeSquare", {10, 10, 0});
    auto* script = melee->GetComponent<MeleeScript>();
    w.Frames(1);
    // Both references must have been bound in the copy, and the lines below dereference them, so a
    // miss stops the test here.
    ASSERT_TRUE(script->sr);
    ASSERT_TRUE(script->targetSR);
    SendMessage(melee, "Targeted");
    EXPECT_TRUE(script->targetSR->enabled());
    SendMessage(melee, "GetDamage", 10.0f);
    // Read before any frame runs: the white flash is set by the hit itself and is gone three
    // frames later.
    EXPECT_EQ(script->sr->color, Color(1, 1, 1, 1));
    w.Frames(3);
    EXPECT_FALSE(script->targetSR->enabled());
    EXPECT_EQ(script->sr->color, script->color);
    // One hit of 10 brings it to 70, so the template starts at 80.
    EXPECT_EQ(script->health, 70);
}

TEST_F(ShippedTemplates, VornHealsThePlayerAndHealerOrbHealsTheFifthBoss) {
    GameObject* bossObj = w.Create("BOSS5", {0, 15, 0});
    bossObj->tag = "Enemy";
    auto* boss = bossObj->AddComponent<Enemy>();
    boss->health = 500;
    // Gives the orb something to touch.
    bossObj->AddComponent<CircleCollider2D>()->radius = 1;
    Place("Vorn", {6, 0, 0});
    Place("HealerVorn", {-6, 6, 0});
    w.Frames(1);
    // Health is set again after the first frame, so the result does not depend on what the boss
    // did to it at its start. The maximum of 1000 leaves room for the healing to show in full.
    boss->health = 500;
    boss->healthMax = 1000;
    w.Seconds(6);
    EXPECT_EQ(playerRec->Count("GetHealing"), 1);
    // 500 + 70 from the one healing orb. The player's single GetHealing shows that this orb did
    // not heal the player as well.
    EXPECT_EQ(boss->health, 570);
    EXPECT_EQ(audio->Count("healtt"), 1);
    EXPECT_EQ(CountLive(w.scene(), "Vorn(Clone)"), 0);
    EXPECT_EQ(CountLive(w.scene(), "HealerVorn(Clone)"), 0);
}

// A shower of coins and orbs piled on one spot: no pickup ever hears of another, while the portal, a spawn
// point and an enemy standing in the pile are all reported to every pickup (the player taking them is
// shown by the tests above).
TEST_F(ShippedTemplates, PickupsNeverReportEachOtherButStillSeeEverythingElse) {
    struct Case {
        const char* name;
        bool pickup;  // a pickup: never reported to another
    };
    const Case cases[] = {
        {"Coin", true},
        {"Vorn", true},
        {"HealerVorn", true},
        {"Lvl1ExitPortal", false},
        {"ChaserSpawnPoint", false},
        {"ChaserSquare", false},
    };
    const Vec3 pile{40, 40, 0};
    std::vector<TriggerLog*> logs;
    for (int copy = 0; copy < 12; ++copy) {
        for (const Case& c : cases) {
            if (!c.pickup) continue;
            // Spreads the copies over a grid of 4 by 3 with steps of 0.05, so that they all still
            // overlap. Copy 7 lands in column 3, row 1, at (40.15, 40.05).
            const Vec3 at =
                pile + Vec3{0.05f * static_cast<float>(copy % 4), 0.05f * static_cast<float>(copy / 4), 0};
            GameObject* o = Place(c.name, at);
            ASSERT_NE(o, nullptr);
            // Attached before the first frame, so no entry is missed. Twelve copies of three
            // pickups make 36 logs.
            logs.push_back(o->AddComponent<TriggerLog>());
        }
    }
    for (const Case& c : cases) {
        if (c.pickup) continue;
        GameObject* o = Place(c.name, pile);
        ASSERT_NE(o, nullptr);
        // A chaser that moved off could leave the pile. The other kinds have no Chaser and pass
        // by.
        if (auto* chaser = o->GetComponent<Chaser>()) chaser->speed = 0;
    }
    w.Frames(1);  // one physics step or more: every overlap that begins is reported in it
    for (TriggerLog* log : logs) {
        SCOPED_TRACE(log->gameObject()->name);
        for (const Case& c : cases) {
            const std::string copyName = std::string(c.name) + "(Clone)";
            // Counts exact names, so a missing report gives 0 and a doubled one 2; both fail the
            // check for exactly 1.
            const auto n = std::count(log->entered.begin(), log->entered.end(), copyName);
            if (c.pickup) {
                EXPECT_EQ(n, 0) << copyName << " reported to a pickup";
            } else {
                EXPECT_EQ(n, 1) << copyName << " not reported to a pickup";
            }
        }
    }
}

TEST_F(ShippedTemplates, RingOfBoxesBreaksAndComesBack) {
    Place("BoxRing", {0, 0, 0});
    w.Frames(1);
    auto boxes = FindLive(w.scene(), "RingBox(Clone)");
    // Asserted because a fixed index into the list follows.
    ASSERT_EQ(boxes.size(), 36u);
    auto* box = boxes[7]->GetComponent<BoxScript>();
    ASSERT_TRUE(box->isLVL6);
    box->SendCollision();
    w.Seconds(10);
    EXPECT_FALSE(box->whole());
    // A broken ring box stays in the scene, so the count is still 36, unlike the plain box in the
    // next test, which is removed.
    EXPECT_EQ(CountLive(w.scene(), "RingBox(Clone)"), 36);
    // 10 + 11 = 21 s after the break; the box has to come back somewhere between the two checks.
    w.Seconds(11);
    EXPECT_TRUE(box->whole());
}

TEST_F(ShippedTemplates, PlainBoxBreaksIntoSplintersAndGoes) {
    GameObject* box = Place("Box", {5, 5, 0});
    w.Frames(1);
    SendMessage(box, "SendCollision");
    // No frame has run since the message, so the splinters must be created by the call itself.
    EXPECT_EQ(CountLive(w.scene(), "BoxSplinters(Clone)"), 1);
    w.Seconds(5.2f);
    EXPECT_EQ(CountLive(w.scene(), "Box(Clone)"), 0);
    EXPECT_EQ(CountLive(w.scene(), "BoxSplinters(Clone)"), 0);
}

}  // namespace
