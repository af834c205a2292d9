/*
 * Checks how an enemy starts, takes hits, dies, drops coins and orbs, and shows its target marker.
 * Most tests build on a fixture that puts recorders, a kill counter, a player, drop templates and
 * one enemy into a small world, and derived fixtures add boss parts or parameter tables. A test
 * sets the enemy's fields first and then runs one frame, because the enemy's start code runs in
 * that frame and copies values such as full health and the base colour. After that it hits or
 * kills the enemy by a direct call or by a named message and counts the clones and recorded calls
 * left in the scene. Removal of an object only takes effect as a frame passes, so many checks on a
 * dead enemy are made before the next frame runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "arena/CoinController.h"
#include "arena/KillCounter.h"
#include "bosses/Boss7ContainerScript.h"
#include "bosses/Register.h"
#include "bosses/bossvornsscript.h"
#include "enemies/Chaser.h"
#include "enemies/Enemy.h"
#include "enemies/MeleeScript.h"
#include "level/SpawnerExplosion.h"
#include "platform/core/SettingsStore.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "player/PlayerController.h"
#include "support/EnemyTestKit.h"
#include "support/TestWorld.h"

namespace {

constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kTemplateTextColor{1, 0.9f, 0.2f, 1};

// An enemy whose boss death routines only note that they ran, so that Die can be watched alone.
class QuietBoss : public Enemy {
    SF_COMPONENT(QuietBoss, Enemy)
public:
    std::vector<std::string> routines;
    Routine BossDeath() {
        routines.push_back("BossDeath");
        co_return;
    }
    Routine Boss3Death() {
        routines.push_back("Boss3Death");
        co_return;
    }
    static void Describe(ClassInfo<QuietBoss>& c) {
        // Binds these bodies to the names under which a death looks its routine up. Both strings
        // must match the names used there, or the quiet versions would not be reached.
        c.Routine("BossDeath", &QuietBoss::BossDeath);
        c.Routine("Boss3Death", &QuietBoss::Boss3Death);
    }
};

// Sends "Targeted" to an enemy from its frame update, as the player's targeting does.
class Targeter : public Component {
    SF_COMPONENT(Targeter, Component)
public:
    Ref<GameObject> aim;
    void Update() override { SendMessage(aim, "Targeted"); }
};

// A level with the named objects an enemy talks to, templates for its drops, and one enemy.
class EnemyLevel : public ::testing::Test {
protected:
    // The default argument is what lets the test macros construct the fixture without parameters,
    // while a derived fixture could still choose another scene name.
    explicit EnemyLevel(const std::string& sceneName = "Test") : w(1, sceneName) {}

    void SetUp() override {
        Engine& e = w.engine();
        // The component types must be known to the registry before any test adds a boss component
        // or creates an object that uses one.
        RegisterBossComponents(e.registry());
        audio = MakeRecorder(w.scene(), "AudioManager");
        portal = MakeKillCounter(w.scene());
        camera = MakeRecorder(w.scene(), "Main Camera");
        player = w.Create("Player", {20, 0, 0});
        player->tag = "Player";
        controller = player->AddComponent<PlayerController>();
        controller->SetEnabled(false);  // only its life-steal switch is read here

        coinTpl = MakeTemplate(e, "Coin");
        auto* cc = coinTpl->AddComponent<CoinController>();
        // These three values act as a fingerprint. An ordinary enemy's coins must still show 7, 1
        // and true, while a boss's coins are overwritten, for example with 150 and a worth of 5 or
        // 6.
        cc->cont = 7;
        cc->multiplier = 1;
        cc->makeSound = true;
        textTpl = MakeTemplate(e, "Number");
        // The template has a colour of its own that is neither white nor red, so a normal hit can
        // be seen to leave it alone and a critical hit to replace it.
        textTpl->AddComponent<WorldText>()->color = kTemplateTextColor;
        explosionTpl = MakeTemplate(e, "Boom");
        pixelTpl = MakeTemplate(e, "Pixels");
        vornTpl = MakeTemplate(e, "Vorn");
        healerTpl = MakeTemplate(e, "HealerVorn");
        markerObj = w.Create("Marker");
        markerSprite = markerObj->AddComponent<SpriteRenderer>();
        // The marker starts hidden, so finding it enabled later can only come from the enemy
        // having been targeted.
        markerSprite->SetEnabled(false);

        // Comes last because MakeEnemy copies the template and marker pointers, which would still
        // be null earlier. No frame has run yet, so a test can still change fields before the
        // enemy starts.
        enemy = MakeEnemy<Enemy>({3, 4, 0});
    }

    template <class T>
    T* MakeEnemy(Vec3 at, float health = 60) {
        GameObject* o = w.Create("Square", at);
        o->tag = "Enemy";
        o->AddComponent<SpriteRenderer>()->color = kBlue;
        T* e = o->AddComponent<T>();
        e->health = health;
        e->coinPrefab = coinTpl;
        e->floatingText = textTpl;
        e->explosion = explosionTpl;
        e->pixelExplosion = pixelTpl;
        e->vornPrefab = vornTpl;
        e->enemyVorn = healerTpl;
        e->target = markerObj;
        return e;
    }

    std::vector<WorldText*> Numbers() const {
        std::vector<WorldText*> out;
        // The method is const but the scene is reached through a non-const world, hence the cast.
        // Clones carry the template's name with "(Clone)" added, which keeps the template itself
        // out of the result.
        for (GameObject* o : FindLive(const_cast<TestWorld&>(w).scene(), "Number(Clone)"))
            out.push_back(o->GetComponent<WorldText>());
        return out;
    }
    int Coins() { return CountLive(w.scene(), "Coin(Clone)"); }

    // The objects live in this world and the pointers below only borrow them. A test that destroys
    // one of them must not use its pointer once a frame has passed.
    TestWorld w;
    EnemyRecorder* audio = nullptr;
    KillCounter* portal = nullptr;
    EnemyRecorder* camera = nullptr;
    GameObject* player = nullptr;
    PlayerController* controller = nullptr;
    GameObject* coinTpl = nullptr;
    GameObject* textTpl = nullptr;
    GameObject* explosionTpl = nullptr;
    GameObject* pixelTpl = nullptr;
    GameObject* vornTpl = nullptr;
    GameObject* healerTpl = nullptr;
    GameObject* markerObj = nullptr;
    SpriteRenderer* markerSprite = nullptr;
    Enemy* enemy = nullptr;
};

// ---- Start ---------------------------------------------------------------------------------------

TEST_F(EnemyLevel, PlainStartFindsItsPartsAndTakesFullHealthFromHealth) {
    enemy->OnlyDash = true;
    enemy->gameObject()->AddComponent<Rigidbody2D>();
    w.Frames(1);
    EXPECT_EQ(enemy->healthMax, 60);
    // A plain enemy with OnlyDash set multiplies its default dash speed once at start: 6300 * 7 =
    // 44100.
    EXPECT_EQ(enemy->dashSpeed, 6300 * 7);
    EXPECT_EQ(enemy->player.get(), player);
    EXPECT_EQ(enemy->playerTransform.get(), player);
    EXPECT_EQ(enemy->audioManager.get(), audio->gameObject());
    EXPECT_EQ(enemy->rb.get(), enemy->gameObject()->GetComponent<Rigidbody2D>());
    EXPECT_EQ(enemy->sr.get(), enemy->gameObject()->GetComponent<SpriteRenderer>());
    EXPECT_EQ(enemy->color, kBlue);
    EXPECT_EQ(enemy->targetSR.get(), markerSprite);
}

TEST_F(EnemyLevel, DefaultsOfTheBaseAndItsDerivedKinds) {
    // No frame runs here, so the start code has not yet had a chance to change these values and
    // the loop sees the bare defaults of all three kinds.
    for (Enemy* e : {static_cast<Enemy*>(enemy), static_cast<Enemy*>(MakeEnemy<Chaser>({})),
                     static_cast<Enemy*>(MakeEnemy<MeleeScript>({}))}) {
        EXPECT_EQ(e->moveSpeed, 4);
        EXPECT_EQ(e->dashSpeed, 6300);
    }
}

TEST_F(EnemyLevel, ChaserStartsAtHundredAndKeepsItsSceneFullHealth) {
    // Both numbers differ from 100 on purpose: health goes from 30 to 100, while the full health
    // of 45 set beforehand is neither replaced by 30 nor by 100.
    auto* chaser = MakeEnemy<Chaser>({}, 30);
    chaser->healthMax = 45;
    chaser->OnlyDash = true;
    w.Frames(1);
    EXPECT_EQ(chaser->health, 100);
    EXPECT_EQ(chaser->healthMax, 45);
    EXPECT_EQ(chaser->dashSpeed, 6300);  // only a plain Enemy multiplies it
    EXPECT_EQ(chaser->player.get(), player);
}

TEST_F(EnemyLevel, MeleeScriptStartFillsNothing) {
    // This kind skips the lookups of the base start, so its references stay empty and its full
    // health stays 0. Code that runs on a hit or a death therefore has to cope with them being
    // unset.
    auto* melee = MakeEnemy<MeleeScript>({}, 30);
    w.Frames(1);
    EXPECT_EQ(melee->health, 30);
    EXPECT_EQ(melee->healthMax, 0);
    EXPECT_FALSE(melee->sr);
    EXPECT_FALSE(melee->player);
    EXPECT_FALSE(melee->audioManager);
    EXPECT_FALSE(melee->targetSR);
}

// ---- Hits ----------------------------------------------------------------------------------------

struct HitCase {
    float damage;
    bool critical;
    const char* text;
};

class EnemyHitText : public EnemyLevel, public ::testing::WithParamInterface<HitCase> {};

TEST_P(EnemyHitText, FloatingNumberShowsTheDamage) {
    w.Frames(1);
    const HitCase& c = GetParam();
    // The hit is sent by name, as other objects would send it, so this also covers the binding of
    // both message names and the passing of the float value.
    SendMessage(enemy->gameObject(), c.critical ? "GetCritic" : "GetDamage", c.damage);
    auto numbers = Numbers();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->text, c.text);
    EXPECT_EQ(numbers[0]->color, c.critical ? kRed : kTemplateTextColor);
    EXPECT_EQ(numbers[0]->sortingLayerName, "Numbers");
    EXPECT_EQ(numbers[0]->gameObject()->position(), Vec3(3, 4, 0));
    // Both kinds of hit take off exactly the damage given. A critical hit changes only the look of
    // the number, so 40 leaves 20 and is shown as a red "40!".
    EXPECT_FLOAT_EQ(enemy->health, 60 - c.damage);
}

// The texts pin the number format: no trailing zeros, no exponent for 1234567, and seven digits
// for a third. The value 1234567 is also fatal, which shows that the number appears on a killing
// hit too.
INSTANTIATE_TEST_SUITE_P(Values, EnemyHitText,
                         ::testing::Values(HitCase{25, false, "25"}, HitCase{12.5f, false, "12.5"},
                                           HitCase{40, true, "40!"}, HitCase{0.1f, false, "0.1"},
                                           HitCase{7.25f, true, "7.25!"}, HitCase{1234567, false, "1234567"},
                                           HitCase{-5, false, "-5"}, HitCase{1.0f / 3, false, "0.3333333"}));

TEST_F(EnemyLevel, IntegerDamageArrivesAsItsValue) {
    w.Frames(1);
    // The literal is an int while the damage is a float, so the message has to convert it: 60 - 25
    // = 35, and the text carries no decimal point.
    SendMessage(enemy->gameObject(), "GetDamage", 25);
    EXPECT_EQ(enemy->health, 35);
    ASSERT_EQ(Numbers().size(), 1u);
    EXPECT_EQ(Numbers()[0]->text, "25");
}

TEST_F(EnemyLevel, SortingOrderIsDrawnFromOneToNine) {
    // Keeps the enemy alive through all 300 hits. Near 1e9 neighbouring floats are 64 apart, so
    // taking off 1 does not even change the value.
    enemy->health = 1e9f;
    w.Frames(1);
    std::set<int> orders;
    for (int i = 0; i < 300; ++i) enemy->GetDamage(1);
    for (WorldText* t : Numbers()) orders.insert(t->sortingOrder);
    // Comparing whole sets checks both directions, that no order falls outside 1 to 9 and that
    // each one turns up. With 300 even draws the chance of missing a value is negligible.
    EXPECT_EQ(orders, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

struct HealthCase {
    float start;
    float damage;
    bool dies;
};

class EnemyHealth : public EnemyLevel, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(EnemyHealth, DiesAtZeroOrBelowOtherwiseHurts) {
    // Set before the first frame, so the enemy starts with this as its full health as well.
    enemy->health = GetParam().start;
    w.Frames(1);
    enemy->GetDamage(GetParam().damage);
    EXPECT_EQ(enemy->dying(), GetParam().dies);
    EXPECT_EQ(portal->killCounter, GetParam().dies ? 1 : 0);
    // A hit plays either the hurt sound or the death sound and never both, so the two counts
    // mirror each other in each case.
    EXPECT_EQ(audio->Count("Hurt1"), GetParam().dies ? 0 : 1);
    EXPECT_EQ(audio->Count("Die1"), GetParam().dies ? 1 : 0);
    EXPECT_FLOAT_EQ(enemy->health, GetParam().start - GetParam().damage);
}

INSTANTIATE_TEST_SUITE_P(Values, EnemyHealth,
                         ::testing::Values(HealthCase{20, 20, true},      // exactly 0 kills
                                           HealthCase{20, 19.5f, false},  // 0.5 left
                                           HealthCase{20, 35, true},      // below 0
                                           HealthCase{20, -10, false},    // negative damage heals
                                           HealthCase{0.5f, 0.5f, true}));

TEST_F(EnemyLevel, NegativeDamageRaisesHealthWithoutCap) {
    w.Frames(1);
    // The enemy starts at 60 of 60, and 60 + 100 = 160 stands, so healing by negative damage is
    // not limited by full health.
    enemy->GetDamage(-100);
    EXPECT_EQ(enemy->health, 160);
}

TEST_F(EnemyLevel, HitFlashIsWhiteThenRedThenTheStartColour) {
    w.Frames(1);
    SpriteRenderer* sprite = enemy->sr;
    auto step = [&](int n) {
        // Frames of 0.005 s are used because the flash stages are shorter than a normal test frame
        // of 1/30 s. The checks stay clear of the change at 0.05 s by sampling at 0.045 and 0.055
        // s.
        for (int i = 0; i < n; ++i) w.engine().RunFrame(0.005f);
    };
    enemy->GetDamage(5);
    EXPECT_EQ(sprite->color, kWhite);
    step(2);  // 0.010 s
    EXPECT_EQ(sprite->color, kWhite);
    step(2);  // 0.020 s
    EXPECT_EQ(sprite->color, kRed);
    step(5);  // 0.045 s
    EXPECT_EQ(sprite->color, kRed);
    step(2);  // 0.055 s
    EXPECT_EQ(sprite->color, kBlue);
}

TEST_F(EnemyLevel, RapidHitsInterleaveAndEndInTheStartColour) {
    w.Frames(1);
    SpriteRenderer* sprite = enemy->sr;
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) w.engine().RunFrame(0.005f);
    };
    // Hits come faster than one flash lasts, so several flashes run at once and each writes the
    // colour on its own schedule; a new hit does not cancel the older ones.
    for (int i = 0; i < 6; ++i) {  // a hit every 0.02 s
        enemy->GetDamage(1);
        step(4);
    }
    enemy->GetDamage(1);
    EXPECT_EQ(sprite->color, kWhite);
    step(4);  // 0.020 s after the last hit: its own red
    EXPECT_EQ(sprite->color, kRed);
    // The previous hit came 0.02 s earlier, so its restore, due 0.05 s after it, falls 0.03 s
    // after the last hit. That cuts the last hit's red short, which is the expected behaviour
    // here.
    step(3);  // 0.035 s: the previous hit's restore lands in between
    EXPECT_EQ(sprite->color, kBlue);
    step(4);  // 0.055 s: the last hit's restore
    EXPECT_EQ(sprite->color, kBlue);
    // Running on past all pending flashes shows that none of them leaves the sprite white or red.
    // Each flash must restore the colour taken at start, not the one it found when it began.
    step(10);
    EXPECT_EQ(sprite->color, kBlue);
}

TEST_F(EnemyLevel, FlashAndNumbersGoOnWhileAHitEnemyIsStillThere) {
    w.Frames(1);
    enemy->GetDamage(100);  // fatal
    EXPECT_EQ(enemy->sr->color, kWhite);
    // The body is still there until the frame passes, so a second hit is carried out in full: 60 -
    // 100 - 8 = -48 and a second number. Only the death is guarded, which leaves one kill and five
    // coins.
    enemy->GetCritic(8);  // same frame, before the object goes
    EXPECT_EQ(Numbers().size(), 2u);
    EXPECT_EQ(enemy->health, -48);
    EXPECT_EQ(portal->killCounter, 1);
    EXPECT_EQ(Coins(), 5);
}

TEST_F(EnemyLevel, MissingFloatingTextTemplateLeavesTheRestOfTheHit) {
    // The template is optional. A hit without it must skip the number and still go on to the
    // health, the sound and the flash.
    enemy->floatingText = nullptr;
    w.Frames(1);
    enemy->GetDamage(10);
    EXPECT_EQ(enemy->health, 50);
    EXPECT_EQ(audio->Count("Hurt1"), 1);
    EXPECT_EQ(enemy->sr->color, kWhite);
}

// ---- Fifth and seventh bosses ---------------------------------------------------------------------

class BossFive : public EnemyLevel {
protected:
    void SetUp() override {
        EnemyLevel::SetUp();
        boss5 = MakeRecorder(w.scene(), "BOSS5");
        orbit = w.Create("8VornsOrbit")->AddComponent<bossvornsscript>();
        orbit->SetEnabled(false);  // only its pace is looked at
        // A starting pace other than the expected 30 makes the change by the rage visible.
        orbit->rotateSpeed = 10;
        spawner = w.Create("ExplosionSpawner")->AddComponent<SpawnerExplosion>();
        spawner->SetEnabled(false);  // only its pace is looked at
        enemy->isBoss5 = true;
        enemy->health = 1000;
        // Must follow the assignment of 1000, since the rage threshold is measured against the
        // full health taken in this frame. With the fixture's 60, half health would be 30 and the
        // tests below would not rage where they expect to.
        w.Frames(1);  // a plain Enemy takes healthMax 1000
    }
    EnemyRecorder* boss5 = nullptr;
    bossvornsscript* orbit = nullptr;
    SpawnerExplosion* spawner = nullptr;
};

TEST_F(BossFive, RagesOnceOnTheFirstHitBelowHalfHealth) {
    LogCapture log;
    enemy->GetDamage(500);  // exactly half: no rage yet
    EXPECT_FALSE(enemy->enraged());
    EXPECT_EQ(boss5->Count("AngryBoss5"), 0);
    // 500 is exactly half of 1000 and does not count as below it; 499.5 does. The half point
    // therefore separates a strict comparison from an inclusive one.
    enemy->GetDamage(0.5f);
    EXPECT_TRUE(enemy->enraged());
    EXPECT_EQ(boss5->Count("AngryBoss5"), 1);
    EXPECT_EQ(orbit->rotateSpeed, 30);
    EXPECT_EQ(spawner->SpawnSpeed, 1);
    // Both later hits also leave the health below half, 399.5 and then 299.5, so only a remembered
    // state can keep the rage from running again.
    enemy->GetDamage(100);
    enemy->GetCritic(100);
    EXPECT_EQ(boss5->Count("AngryBoss5"), 1);
    EXPECT_EQ(orbit->rotateSpeed, 30);
    EXPECT_EQ(spawner->SpawnSpeed, 1);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "Jefe 5 se enoja"), 1);
}

TEST_F(BossFive, RageWithoutItsPartsInTheSceneStillHappens) {
    w.scene().Destroy(orbit->gameObject());
    w.scene().Destroy(spawner->gameObject());
    // Lets the two removals take effect before the hit, so the rage really looks for parts that
    // are gone. The boss recorder stays and must still get its message, and the log must hold that
    // one line and nothing else.
    w.Frames(1);
    LogCapture log;
    enemy->GetDamage(600);
    EXPECT_TRUE(enemy->enraged());
    EXPECT_EQ(boss5->Count("AngryBoss5"), 1);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Jefe 5 se enoja"});
}

TEST_F(EnemyLevel, SeventhBossPartsPassEveryHitToTheContainerOnly) {
    GameObject* container = w.Create("Boss7Container");
    auto* script = container->AddComponent<Boss7ContainerScript>();
    script->SetEnabled(false);  // only its shared health is looked at
    script->health = 1000;
    // A recorder on the same object would note any "GetDamage" message sent to the container. Its
    // count of 0 shows that the damage goes straight to the script, so other components there do
    // not see it.
    auto* other = container->AddComponent<EnemyRecorder>();  // also answers "GetDamage" by message
    enemy->isBoss7 = true;
    w.Frames(1);
    std::vector<float> hits;
    float before = script->health;
    enemy->GetDamage(12);
    hits.push_back(before - script->health);
    before = script->health;
    enemy->GetCritic(30);
    hits.push_back(before - script->health);
    // The container loses the plain amount in both cases; a critical hit is passed on as 30 with
    // nothing added.
    EXPECT_EQ(hits, (std::vector<float>{12, 30}));
    EXPECT_EQ(other->Count("GetDamage"), 0);
}

TEST_F(EnemyLevel, OrdinaryEnemyDoesNotTouchTheSeventhBossContainer) {
    auto* script = w.Create("Boss7Container")->AddComponent<Boss7ContainerScript>();
    script->SetEnabled(false);
    script->health = 1000;
    w.Frames(1);
    enemy->GetDamage(12);
    EXPECT_EQ(script->health, 1000) << "no hit reached the container";
}

// ---- Death ---------------------------------------------------------------------------------------

TEST_F(EnemyLevel, DeathCountsTheKillDropsCoinsShakesAndRemovesTheEnemy) {
    w.Frames(1);
    GameObject* body = enemy->gameObject();
    SendMessage(body, "Die", 5);
    EXPECT_EQ(portal->killCounter, 1);
    EXPECT_EQ(audio->Count("Die1"), 1);
    // The recorder notes both shake arguments in one string, so this pins the values and their
    // order as well as the single call.
    EXPECT_EQ(camera->Values("ShakeMessage"), std::vector<std::string>{"15,5"});
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(CountLive(w.scene(), "Boom(Clone)"), 1);
    EXPECT_EQ(CountLive(w.scene(), "Pixels(Clone)"), 1);
    EXPECT_EQ(CountLive(w.scene(), "Vorn(Clone)"), 0);
    EXPECT_EQ(CountLive(w.scene(), "HealerVorn(Clone)"), 0);
    // Dying only marks the object for removal. It is still valid for the checks below and leaves
    // the scene with the next frame.
    EXPECT_TRUE(body->destroyPending());
    for (GameObject* coin : FindLive(w.scene(), "Coin(Clone)")) {
        Vec3 d = coin->position() - Vec3(3, 4, 0);
        // Each coin lands up to 2 units away from the enemy on x and y, while z is kept so that it
        // stays in the enemy's plane.
        EXPECT_LE(std::abs(d.x), 2);
        EXPECT_LE(std::abs(d.y), 2);
        EXPECT_EQ(d.z, 0);
        auto* cc = coin->GetComponent<CoinController>();
        EXPECT_EQ(cc->multiplier, 1);  // an ordinary enemy's coins keep the template's values
        EXPECT_TRUE(cc->makeSound);
        EXPECT_EQ(cc->cont, 7);
    }
    w.Frames(1);
    EXPECT_EQ(CountLive(w.scene(), "Square"), 0);
}

TEST_F(EnemyLevel, TwoDeathsInOneFrameCountOnceAndDropOnce) {
    w.Frames(1);
    SendMessage(enemy->gameObject(), "Die", 5);
    // Three ways to die again in one frame: the same message, one with another coin count, and a
    // fatal hit. The first death wins, so the coins stay at 5 rather than growing to 7 or more.
    SendMessage(enemy->gameObject(), "Die", 2);
    enemy->GetDamage(1000);
    EXPECT_EQ(portal->killCounter, 1);
    EXPECT_EQ(audio->Count("Die1"), 1);
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(CountLive(w.scene(), "Boom(Clone)"), 1);
    EXPECT_EQ(camera->Count("ShakeMessage"), 1);
}

struct DropCase {
    int coins;
    int expected;
};

class EnemyDrop : public EnemyLevel, public ::testing::WithParamInterface<DropCase> {};

TEST_P(EnemyDrop, DieDropsTheCoinsItIsGiven) {
    w.Frames(1);
    // The coin count travels as the message value. Zero and negative counts drop nothing, yet the
    // drop still counts as done.
    SendMessage(enemy->gameObject(), "Die", GetParam().coins);
    EXPECT_EQ(Coins(), GetParam().expected);
    EXPECT_TRUE(enemy->coinsDropped());  // set even when nothing dropped
}

INSTANTIATE_TEST_SUITE_P(Values, EnemyDrop,
                         ::testing::Values(DropCase{0, 0}, DropCase{-3, 0}, DropCase{1, 1}, DropCase{2, 2},
                                           DropCase{5, 5}));

TEST_F(EnemyLevel, DieWithoutValueDropsNothing) {
    w.Frames(1);
    // A message without a value acts like a count of 0, so the kill is counted but no coin
    // appears.
    SendMessage(enemy->gameObject(), "Die");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(portal->killCounter, 1);
}

TEST_F(EnemyLevel, DeathWithoutKillCounterRunsTheRest) {
    // With the counter gone, the death has to skip the count and still reach the sound, the coins
    // and the removal that come with it.
    w.scene().Destroy(portal->gameObject());
    w.Frames(1);
    enemy->Die(5);
    EXPECT_EQ(audio->Count("Die1"), 1);
    EXPECT_EQ(Coins(), 5);
    EXPECT_TRUE(enemy->gameObject()->destroyPending());
}

TEST_F(EnemyLevel, DeathWithoutSoundCameraOrTemplatesStillRemovesTheEnemy) {
    w.scene().Destroy(audio->gameObject());
    w.scene().Destroy(camera->gameObject());
    // Together with the destroyed sound and camera objects this leaves the death with hardly
    // anything to call. The kill and the removal must not depend on any of these parts, and the
    // drop is marked as done although no coin could be made.
    enemy->coinPrefab = nullptr;
    enemy->explosion = nullptr;
    enemy->pixelExplosion = nullptr;
    w.Frames(1);
    enemy->Die(5);
    EXPECT_EQ(portal->killCounter, 1);
    EXPECT_TRUE(enemy->gameObject()->destroyPending());
    EXPECT_TRUE(enemy->coinsDropped());
}

TEST_F(EnemyLevel, DeathEffectsGoAfterOneAndSevenSeconds) {
    w.Frames(1);
    enemy->Die(0);
    // Frames last 1/30 s, so 29 of them end just before the first effect's limit and two more end
    // just after it: 31 / 30 = 1.03 s. The second limit is bracketed in the same way at 6.93 and
    // 7.03 s.
    w.Frames(29);  // 0.97 s
    EXPECT_EQ(CountLive(w.scene(), "Boom(Clone)"), 1);
    w.Frames(2);  // 1.03 s
    EXPECT_EQ(CountLive(w.scene(), "Boom(Clone)"), 0);
    EXPECT_EQ(CountLive(w.scene(), "Pixels(Clone)"), 1);
    w.Seconds(5.9f);  // 6.93 s
    EXPECT_EQ(CountLive(w.scene(), "Pixels(Clone)"), 1);
    w.Frames(3);  // 7.03 s
    EXPECT_EQ(CountLive(w.scene(), "Pixels(Clone)"), 0);
}

struct OrbCase {
    bool healer;
    bool lifeSteal;
    int healerOrbs;
    int playerOrbs;
};

class EnemyOrbs : public EnemyLevel, public ::testing::WithParamInterface<OrbCase> {};

TEST_P(EnemyOrbs, HealerAndLifeStealDropTheirOrbsBesideTheCoins) {
    enemy->isHealer = GetParam().healer;
    controller->lifeStealMode = GetParam().lifeSteal;
    w.Frames(1);
    // Uses a fatal hit rather than Die, so the five coins are the number that the hit code itself
    // passes on. The two kinds of orb are decided independently and neither replaces the coins.
    enemy->GetDamage(100);
    EXPECT_EQ(CountLive(w.scene(), "HealerVorn(Clone)"), GetParam().healerOrbs);
    EXPECT_EQ(CountLive(w.scene(), "Vorn(Clone)"), GetParam().playerOrbs);
    EXPECT_EQ(Coins(), 5);
    for (GameObject* orb : FindLive(w.scene(), "Vorn(Clone)")) EXPECT_EQ(orb->position(), Vec3(3, 4, 0));
}

INSTANTIATE_TEST_SUITE_P(Values, EnemyOrbs,
                         ::testing::Values(OrbCase{false, false, 0, 0}, OrbCase{true, false, 1, 0},
                                           OrbCase{false, true, 0, 1}, OrbCase{true, true, 1, 1}));

TEST_F(EnemyLevel, LifeStealOrbFollowsThePlayerFoundAtDeathWhenNoneWasFoundAtStart) {
    // This kind leaves its player reference empty at start, so the orb can only appear if the
    // death finds the player then and reads the life-steal switch from it.
    auto* melee = MakeEnemy<MeleeScript>({1, 1, 0}, 10);  // never looks the player up itself
    controller->lifeStealMode = true;
    w.Frames(1);
    melee->GetDamage(10);
    EXPECT_EQ(CountLive(w.scene(), "Vorn(Clone)"), 1);
}

struct BossCase {
    bool isBoss;
    bool isBoss3;
    bool rageTemplate;
    const char* routine;
};

class EnemyBossDeath : public EnemyLevel, public ::testing::WithParamInterface<BossCase> {};

TEST_P(EnemyBossDeath, BossesHandOverToTheirDeathRoutineAndDropNothingThemselves) {
    auto* boss = MakeEnemy<QuietBoss>({10, 10, 0}, 50);
    boss->isBoss = GetParam().isBoss;
    boss->isBoss3 = GetParam().isBoss3;
    // The template alone, with neither boss flag set, is enough to select the third boss's
    // routine.
    if (GetParam().rageTemplate) boss->BOSS3MAX = MakeTemplate(w.engine(), "Boss3Max");
    w.Frames(1);
    boss->GetDamage(60);
    // A second death right after the fatal hit must neither start another routine nor count
    // another kill.
    boss->Die(5);
    EXPECT_EQ(boss->routines, std::vector<std::string>{GetParam().routine});
    EXPECT_EQ(portal->killCounter, 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(audio->Count("Die1"), 0);
    EXPECT_FALSE(boss->coinsDropped());
    // Removing the body is left to the death routine. Since the quiet routines do nothing, the
    // boss stays, without coins or the usual death sound.
    EXPECT_FALSE(boss->gameObject()->destroyPending());
}

// The last row sets both flags and shows the precedence: the third boss's routine wins over the
// general one.
INSTANTIATE_TEST_SUITE_P(Values, EnemyBossDeath,
                         ::testing::Values(BossCase{true, false, false, "BossDeath"},
                                           BossCase{false, true, false, "Boss3Death"},
                                           BossCase{false, false, true, "Boss3Death"},
                                           BossCase{true, true, false, "Boss3Death"}));

// ---- Drops ---------------------------------------------------------------------------------------

TEST_F(EnemyLevel, BossCoinsFlyAtOnceAndAreWorthFiveOrSix) {
    enemy->isBoss = true;
    w.Frames(1);
    enemy->DropCoins(300);
    // DropCoins keeps no memory of earlier drops, so two calls give 300 + 100 = 400 coins. The
    // once-only rule belongs to the death, and a caller using this method directly must count its
    // own calls.
    enemy->DropCoins(100);  // no guard of its own
    auto coins = FindLive(w.scene(), "Coin(Clone)");
    ASSERT_EQ(coins.size(), 400u);
    std::set<int> worth;
    int loud = 0;
    for (GameObject* c : coins) {
        auto* cc = c->GetComponent<CoinController>();
        EXPECT_EQ(cc->cont, 150);
        worth.insert(cc->multiplier);
        loud += cc->makeSound ? 1 : 0;
    }
    EXPECT_EQ(worth, (std::set<int>{5, 6}));
    // One in five of 400 coins is 80, and the limits of 40 and 160 are wide enough to allow for
    // random spread while still catching all loud or all silent coins.
    EXPECT_GT(loud, 400 / 5 / 2);  // about one in five
    EXPECT_LT(loud, 400 / 5 * 2);
}

TEST_F(EnemyLevel, MarkedBossCoinsAreWorthTwentyFive) {
    enemy->isBoss = true;
    // The mark replaces the random worth of 5 or 6 by a fixed 25. It is set together with isBoss,
    // as ordinary coins keep the template's worth.
    enemy->YANOQUIEROPROGRAMAR = true;
    w.Frames(1);
    enemy->DropCoins(20);
    for (GameObject* c : FindLive(w.scene(), "Coin(Clone)"))
        EXPECT_EQ(c->GetComponent<CoinController>()->multiplier, 25);
}

TEST_F(EnemyLevel, CoinsScatterOverTheWholeSquareAroundTheEnemy) {
    w.Frames(1);
    enemy->DropCoins(400);
    // The extremes start outside the possible range on the wrong side, so the first coin replaces
    // all four.
    float minX = 9, maxX = -9, minY = 9, maxY = -9;
    for (GameObject* c : FindLive(w.scene(), "Coin(Clone)")) {
        Vec3 d = c->position() - Vec3(3, 4, 0);
        minX = std::min(minX, d.x), maxX = std::max(maxX, d.x);
        minY = std::min(minY, d.y), maxY = std::max(maxY, d.y);
    }
    EXPECT_GE(minX, -2);
    EXPECT_LE(maxX, 2);
    // The inner limits show that the whole width of 4 is used. For an even spread, one coin in 40
    // falls within 0.1 of a given edge, so 400 coins should give about ten there.
    EXPECT_LT(minX, -1.9f);
    EXPECT_GT(maxX, 1.9f);
    EXPECT_GE(minY, -2);
    EXPECT_LE(maxY, 2);
    EXPECT_LT(minY, -1.9f);
    EXPECT_GT(maxY, 1.9f);
}

struct BigDropCase {
    const char* scene;
    const char* key;  // written with `value`
    int value;
    bool big;
};

class EnemyBigDrop : public ::testing::TestWithParam<BigDropCase> {};

TEST_P(EnemyBigDrop, WonLevelsGiveTheSmallDrop) {
    TestWorld w(1, GetParam().scene);
    // Written before the enemy's first frame, so the setting is in place whenever the enemy reads
    // it. The world is built here rather than in a fixture because the scene name changes with the
    // case.
    w.engine().settings().SetInt(GetParam().key, GetParam().value);
    auto* e = w.CreateWith<Enemy>("Boss");
    w.Frames(1);
    EXPECT_EQ(e->BigDrop(), GetParam().big);
}

INSTANTIATE_TEST_SUITE_P(
    Values, EnemyBigDrop,
    ::testing::Values(BigDropCase{"LVL1", "Kill1", 1, false}, BigDropCase{"LVL1", "Kill1", 0, true},
                      BigDropCase{"LVL1", "Kill1", 2, true}, BigDropCase{"LVL2", "Kill2", 1, false},
                      BigDropCase{"LVL3", "Kill3", 1, false},
                      BigDropCase{"LVL5, que en realidad es el 4 xd", "Kill4", 1, false},
                      BigDropCase{"LVL5, que en realidad es el 4 xd", "Kill5", 1, true},
                      BigDropCase{"LVL4", "Kill5", 1, false}, BigDropCase{"LVL4", "Kill4", 1, true},
                      BigDropCase{"LVL6", "Kill6", 1, false}, BigDropCase{"LVL7", "Kill7", 1, false},
                      BigDropCase{"LVL7", "Kill6", 1, true}, BigDropCase{"LVL8", "Kill8", 1, true},
                      BigDropCase{"Menu", "Kill1", 1, true}));

// ---- Target marker -------------------------------------------------------------------------------

TEST_F(EnemyLevel, MarkerShowsAndHidesTwoHundredthsOfASecondLater) {
    w.Frames(1);
    auto step = [&](int n) {
        // A normal frame of 1/30 s would jump over the whole 0.02 s delay, so smaller frames are
        // used to look on both sides of it.
        for (int i = 0; i < n; ++i) w.engine().RunFrame(0.005f);
    };
    SendMessage(enemy->gameObject(), "Targeted");
    EXPECT_TRUE(markerSprite->enabled());
    step(3);  // 0.015 s
    EXPECT_TRUE(markerSprite->enabled());
    step(2);  // 0.025 s
    EXPECT_FALSE(markerSprite->enabled());
}

TEST_F(EnemyLevel, RepeatedTargetingPushesTheHideBack) {
    w.Frames(1);
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) w.engine().RunFrame(0.005f);
    };
    enemy->Targeted();
    step(3);  // 0.015 s
    // The new message has to cancel the pending hide. Otherwise that one would strike at 0.020 s,
    // although the second message allows the marker to stay until 0.035 s.
    enemy->Targeted();
    step(3);  // 0.030 s: the first hide was cancelled
    EXPECT_TRUE(markerSprite->enabled());
    step(2);  // 0.040 s: 0.025 s after the second
    EXPECT_FALSE(markerSprite->enabled());
}

TEST_F(EnemyLevel, MarkerStaysWhileThePlayerAimsEveryFrame) {
    auto* aim = w.CreateWith<Targeter>("Aim");
    aim->aim = enemy->gameObject();
    // A frame of 1/30 s is longer than the 0.02 s delay, so the hide from one frame is already due
    // in the next. The marker must nevertheless be on when each frame's work is finished, or it
    // would flicker under steady aim.
    w.Frames(10);
    EXPECT_TRUE(markerSprite->enabled());
    aim->SetEnabled(false);
    w.Frames(1);
    EXPECT_FALSE(markerSprite->enabled());
}

// ---- Contacts ------------------------------------------------------------------------------------

TEST_F(EnemyLevel, EveryContactRestartsTheUprightCounter) {
    auto* melee = MakeEnemy<MeleeScript>({});
    w.Frames(1);
    GameObject* rock = w.Create("Rock");
    // Both kinds are tried because the second fills nothing at start, so the contact code may not
    // rely on references found there.
    for (Enemy* e : {enemy, static_cast<Enemy*>(melee)}) {
        // Any value other than 0 will do; it makes the reset visible.
        e->accomodateCont = 37;
        Collision2D hit;
        hit.gameObject = rock;
        e->OnCollisionEnter2D(hit);
        EXPECT_EQ(e->accomodateCont, 0);
        EXPECT_TRUE(e->accomodateFlag);
    }
}

}  // namespace
