/*
 * Checks how a projectile behaves from launch to removal, and how a rocket splits into rings of
 * fragments. A test builds a PlayerRig, edits templates or adds targets, calls Start so the player
 * gets its copy of the weapon, and clears the log where start-up messages would disturb the
 * counts. Fire then copies a template and runs its start-up. From there a test either lets the
 * physics carry the shot into something, or calls the collision and trigger handlers by hand to
 * control the order of hits. Results are read from the shot's own state and from the messages
 * logged per receiver.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "player/PlayerRig.h"

namespace {

using Messages = std::vector<std::string>;

// A projectile copied from a template by hand, started by one frame.
bulletController* Fire(PlayerRig& rig, GameObject* tpl, Vec2 at, float angle) {
    GameObject* shot = rig.w.scene().Instantiate(*tpl, at, angle);
    auto* bc = shot->GetComponent<bulletController>();
    // Runs the start-up without letting time pass, so damage, startAngle and the timers can be
    // read at once while the shot has not moved. Its velocity is read only after a frame.
    rig.w.scene().StartPending();
    return bc;
}

Collision2D ContactWith(GameObject* other) {
    Collision2D c;
    c.gameObject = other;
    return c;
}

WeaponController* TemplateWeapon(PlayerRig& rig) {
    // Template 0 is what the default settings equip. Edits must come before Start, when the player
    // gets its copy; shots take damage and critical chance from that copy.
    return rig.weaponTemplates[0]->GetComponent<WeaponController>();
}

TEST(Projectile, StartsWithTheShotSoundTheLaunchAndADamageRollFromThePlayersWeapon) {
    PlayerRig rig;
    rig.Start();
    rig.log->Clear();
    bulletController* bc = Fire(rig, rig.bulletTemplate, {0, 3}, 30);
    EXPECT_EQ(rig.log->To("AudioManager"), Messages{"ShootEmane"});
    EXPECT_FLOAT_EQ(bc->startAngle, 30);
    EXPECT_EQ(bc->player.get(), rig.player);
    EXPECT_EQ(bc->camera.get(), rig.mainCamera);
    EXPECT_GE(bc->damage, 10);
    EXPECT_LE(bc->damage, 14);
    EXPECT_TRUE(bc->IsInvoking("AutoDestroy"));
    EXPECT_TRUE(bc->IsInvoking("DestroyCollider"));
    rig.w.Frames(1);
    const Vec2 v = bc->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.Length(), 10, 1e-3f) << "one impulse of speed x 2 on a body of mass 1";
    EXPECT_NEAR(std::atan2(v.y, v.x) * kRad2Deg, 30, 1e-3f);
}

TEST(Projectile, DamageRangeExcludesItsUpperBound) {
    struct Case {
        int min, max;
        std::set<int> values;
    };
    // Values run from min up to but not including max: 5 to 8 gives 5, 6 or 7. An empty or
    // reversed range falls back to min, so 10 to 10 gives 10 and 9 to 2 gives 9.
    const Case cases[] = {{10, 10, {10}}, {5, 8, {5, 6, 7}}, {3, 4, {3}}, {9, 2, {9}}, {0, 0, {0}}};
    for (const Case& c : cases) {
        PlayerRig rig;
        TemplateWeapon(rig)->damageMin = c.min;
        TemplateWeapon(rig)->damageMax = c.max;
        rig.Start();
        std::set<int> seen;
        for (int i = 0; i < 60; ++i) seen.insert(Fire(rig, rig.bulletTemplate, {0, 5}, 0)->damage);
        EXPECT_EQ(seen, c.values) << c.min << ".." << c.max;
    }
}

TEST(Projectile, CriticalRollsByThreshold) {
    struct Case {
        int criticProb;
        bool someNormal, someCritical;
    };
    const Case cases[] = {{0, true, false}, {99, false, true}, {150, false, true}, {50, true, true}};
    for (const Case& c : cases) {
        PlayerRig rig;
        // 7 up to but excluding 8 leaves 7 as the only damage, so a normal hit must log 7 and a
        // critical one 14.
        TemplateWeapon(rig)->damageMin = 7;
        TemplateWeapon(rig)->damageMax = 8;
        TemplateWeapon(rig)->CriticProb = c.criticProb;
        GameObject* enemy = rig.AddEnemy("Enemy", {30, 30});
        rig.Start();
        rig.log->Clear();
        // 100 fresh shots, each told of one hit directly. The enemy at {30, 30} is off the line of
        // flight and no frame runs, so the log holds these hits only.
        for (int i = 0; i < 100; ++i)
            Fire(rig, rig.bulletTemplate, {0, 5}, 0)->OnCollisionEnter2D(ContactWith(enemy));
        const Messages normal = rig.log->Values("Enemy", "GetDamage");
        const Messages critical = rig.log->Values("Enemy", "GetCritic");
        // The lists add up to the number of hits, because a hit sends either GetDamage or
        // GetCritic. At 50 both must be filled; a one-sided run of 100 is practically impossible.
        EXPECT_EQ(normal.size() + critical.size(), 100u);
        EXPECT_EQ(!normal.empty(), c.someNormal) << "CriticProb " << c.criticProb;
        EXPECT_EQ(!critical.empty(), c.someCritical) << "CriticProb " << c.criticProb;
        for (const std::string& v : normal) EXPECT_EQ(v, "7");
        for (const std::string& v : critical) EXPECT_EQ(v, "14") << "twice the damage, as an integer";
    }
}

TEST(Projectile, FlyingIntoAnEnemyHurtsItShakesAndSoundsOnce) {
    PlayerRig rig;
    GameObject* enemy = rig.AddEnemy("Enemy", {6, 0});
    rig.Start();
    rig.pc->SetEnabled(false);
    rig.log->Clear();
    bulletController* bc = Fire(rig, rig.bulletTemplate, {2, 0}, 0);
    Ref<GameObject> shot = bc->gameObject();
    rig.w.Frames(30);
    EXPECT_EQ(rig.log->Count("Enemy", "GetDamage"), 1);
    EXPECT_EQ(rig.log->Values("Main Camera", "ShakeMessage"), Messages{"(10, 2)"});
    EXPECT_EQ(rig.log->Count("AudioManager", "ShootCollision"), 1);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(bc->hitted());
    EXPECT_FALSE(bc->GetComponent<SpriteRenderer>()->enabled()) << "hidden";
    EXPECT_EQ(bc->GetComponent<Rigidbody2D>(), nullptr) << "body removed";
    EXPECT_EQ(bc->GetComponent<Collider2D>(), nullptr) << "collider removed";
    EXPECT_EQ(bc->GetComponent<TrailRenderer>(), nullptr) << "trail removed";
    (void)enemy;
}

TEST(Projectile, LingersUntilNineSecondsAfterStartWhateverHappened) {
    struct Case {
        bool hitsWall;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        PlayerRig rig;
        if (c.hitsWall) rig.AddWall("Wall", {5, 0}, {1, 10});
        rig.Start();
        Ref<GameObject> shot = Fire(rig, rig.bulletTemplate, {2, 0}, 0)->gameObject();
        // 8.9 s and then 9.1 s bracket the limit. The clock runs from the shot's start, not from
        // the impact, so the wall case ends at the same moment as the free one.
        rig.w.Seconds(8.9f);
        EXPECT_TRUE(shot);
        rig.w.Seconds(0.2f);
        EXPECT_FALSE(shot) << (c.hitsWall ? "after a wall" : "after flying free");
    }
}

TEST(Projectile, WallStopsItKeepsTheEffectAndTellsABox) {
    PlayerRig rig;
    GameObject* wall = rig.AddWall("Box", {5, 0}, {1, 4});
    GameObject* effect = rig.w.engine().templates().Create("Spark");
    rig.bulletTemplate->GetComponent<bulletController>()->regularEffect = effect;
    rig.Start();
    rig.log->Clear();
    bulletController* bc = Fire(rig, rig.bulletTemplate, {2, 0}, 0);
    rig.w.Frames(20);
    EXPECT_TRUE(bc->hitted());
    EXPECT_EQ(rig.log->Count("Box", "SendCollision"), 1);
    EXPECT_EQ(rig.log->Count("AudioManager", "ShootCollision"), 1);
    EXPECT_EQ(rig.log->Count("Main Camera", "ShakeMessage"), 0) << "walls do not shake the camera";
    EXPECT_EQ(rig.CountLive("Spark(Clone)"), 1);
    // Well past the 5 s after which the effect of an enemy hit is removed, so a wall effect
    // treated the same way would be missing here.
    rig.w.Seconds(8);
    EXPECT_EQ(rig.CountLive("Spark(Clone)"), 1) << "a wall's effect is not removed by the projectile";
    (void)wall;
}

TEST(Projectile, EnemyHitEffectGoesAfterFiveSecondsAndAMissingEffectStillSounds) {
    struct Case {
        bool sniper, withEffect;
        int effects;
    };
    const Case cases[] = {{false, true, 1}, {false, false, 0}, {true, true, 1}, {true, false, 0}};
    for (const Case& c : cases) {
        PlayerRig rig;
        GameObject* effect = rig.w.engine().templates().Create("Spark");
        auto* tpl = rig.bulletTemplate->GetComponent<bulletController>();
        // The slot matching the shot's kind gets the effect or null, and the other slot gets the
        // opposite. Case {true, false} leaves SniperEffect empty and regularEffect filled, yet
        // expects 0 sparks: there is no fallback between the slots.
        tpl->isSniper = c.sniper;
        (c.sniper ? tpl->SniperEffect : tpl->regularEffect) = c.withEffect ? effect : nullptr;
        (c.sniper ? tpl->regularEffect : tpl->SniperEffect) =
            c.withEffect ? nullptr : effect;  // the other one
        GameObject* enemy = rig.AddEnemy("Enemy", {30, 30});
        rig.Start();
        rig.log->Clear();
        bulletController* bc = Fire(rig, rig.bulletTemplate, {0, 5}, 0);
        bc->OnCollisionEnter2D(ContactWith(enemy));
        EXPECT_EQ(rig.CountLive("Spark(Clone)"), c.effects)
            << "sniper " << c.sniper << " effect " << c.withEffect;
        EXPECT_EQ(rig.log->Count("AudioManager", "ShootCollision"), 1);
        rig.w.Seconds(4.9f);
        EXPECT_EQ(rig.CountLive("Spark(Clone)"), c.effects);
        rig.w.Seconds(0.2f);
        EXPECT_EQ(rig.CountLive("Spark(Clone)"), 0);
        rig.w.Frames(1);
        EXPECT_EQ(bc->GetComponent<TrailRenderer>() != nullptr, c.sniper) << "a sniper round keeps its trail";
    }
}

TEST(Projectile, SeveralEnemiesInOneStepAreAllHitButADianaOnlyByAFreshShot) {
    PlayerRig rig;
    GameObject* a = rig.AddEnemy("EnemyA", {30, 30});
    GameObject* b = rig.AddEnemy("EnemyB", {30, 32});
    GameObject* diana = rig.w.Create("Diana");
    diana->tag = "Diana";
    rig.Start();
    rig.log->Clear();
    bulletController* bc = Fire(rig, rig.bulletTemplate, {0, 5}, 0);
    bc->OnCollisionEnter2D(ContactWith(a));
    bc->OnCollisionEnter2D(ContactWith(b));
    // The shot is already spent by EnemyA here. A spent shot still strikes further enemies of the
    // same step but skips a Diana; the fresh shot below hits it once and ignores the repeat.
    bc->OnCollisionEnter2D(ContactWith(diana));
    EXPECT_EQ(rig.log->Count("EnemyA", "GetDamage"), 1);
    EXPECT_EQ(rig.log->Count("EnemyB", "GetDamage"), 1);
    EXPECT_EQ(rig.log->Count("Diana", "GetDamage"), 0);
    bulletController* fresh = Fire(rig, rig.bulletTemplate, {0, 5}, 0);
    fresh->OnCollisionEnter2D(ContactWith(diana));
    fresh->OnCollisionEnter2D(ContactWith(diana));
    EXPECT_EQ(rig.log->Count("Diana", "GetDamage"), 1);
}

TEST(Projectile, AShotTouchingTwoEnemiesInOneStepOfTheRealWorldStrikesBoth) {
    PlayerRig rig;
    // Two enemies whose edges meet on the shot's line: the shot reaches both in the same physics step.
    rig.AddEnemy("EnemyA", {6, 0.5f});
    // The 1 x 1 boxes cover y 0 to 1 and y -1 to 0, so they share the edge y = 0 along which the
    // shot flies, and both fronts stand at x = 5.5.
    rig.AddEnemy("EnemyB", {6, -0.5f});
    rig.AddEnemy("EnemyC", {9, 0});  // behind them: a spent shot must not strike again
    rig.Start();
    rig.pc->SetEnabled(false);
    rig.log->Clear();
    bulletController* bc = Fire(rig, rig.bulletTemplate, {2, 0}, 0);
    rig.w.Frames(60);
    EXPECT_EQ(rig.log->Count("EnemyA", "GetDamage"), 1);
    EXPECT_EQ(rig.log->Count("EnemyB", "GetDamage"), 1);
    EXPECT_EQ(rig.log->Count("EnemyC", "GetDamage"), 0);
    EXPECT_EQ(rig.log->Count("Main Camera", "ShakeMessage"), 2);
    EXPECT_TRUE(bc->hitted());
}

TEST(Projectile, ASpentShotIsOffBeforeTheNextPhysicsStepOfTheSameFrame) {
    PlayerRig rig;
    GameObject* a = rig.AddEnemy("EnemyA", {30, 30});
    rig.Start();
    bulletController* bc = Fire(rig, rig.bulletTemplate, {0, 5}, 0);
    bc->OnCollisionEnter2D(ContactWith(a));
    // Still on for the rest of this step's contacts...
    EXPECT_TRUE(bc->GetComponent<Collider2D>()->enabled());
    // ...and off once the next step begins, before the physics engine moves anything.
    bc->FixedUpdate();
    // One frame can hold several physics steps, while the components themselves are removed only
    // at its end. Switching off the collider and the simulation in FixedUpdate closes that gap, so
    // a spent shot cannot reach a second target.
    EXPECT_FALSE(bc->GetComponent<Collider2D>()->enabled());
    EXPECT_FALSE(bc->GetComponent<Rigidbody2D>()->simulated);
}

TEST(Projectile, AfterImpactTheRotationIsHeldForThreeFrames) {
    PlayerRig rig;
    GameObject* enemy = rig.AddEnemy("Enemy", {30, 30});
    rig.Start();
    bulletController* bc = Fire(rig, rig.bulletTemplate, {0, 5}, 25);
    rig.w.Frames(1);
    bc->OnCollisionEnter2D(ContactWith(enemy));
    GameObject* shot = bc->gameObject();
    rig.w.Frames(1);  // the body goes at the end of this frame
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        // A different rotation is forced before each frame. While the hold lasts, the shot turns
        // back to its start angle of 25; from the fourth frame on, 77 stays.
        shot->SetRotation(77);
        rig.w.Frames(1);
        seen.push_back(shot->rotation());
    }
    EXPECT_EQ(seen, (std::vector<float>{25, 25, 25, 77, 77}));
    EXPECT_EQ(bc->StartAngleFlag(), 3);
}

TEST(Projectile, P90SpreadIsAWholeNumberFromMinusFiveToFour) {
    PlayerRig rig;
    rig.bulletTemplate->GetComponent<bulletController>()->isP90 = true;
    rig.Start();
    std::set<int> spreads;
    for (int i = 0; i < 200; ++i) {
        bulletController* bc = Fire(rig, rig.bulletTemplate, {0, 5}, 60);
        EXPECT_FLOAT_EQ(bc->startAngle, 60) << "the start angle keeps the angle without spread";
        // startAngle is the aim alone, so the rotation minus 60 is the spread: a shot turned to 57
        // has a spread of -3.
        const float spread = bc->gameObject()->rotation() - 60;
        EXPECT_FLOAT_EQ(spread, std::round(spread));
        spreads.insert(static_cast<int>(std::lround(spread)));
        rig.w.scene().Destroy(bc->gameObject());
        // Destroyed shots leave the scene when a frame runs. One frame per 20 shots, at i = 19, 39
        // and so on, keeps them from piling up.
        if (i % 20 == 19) rig.w.Frames(1);
    }
    // All ten values are required. With 200 equally likely rolls, the odds that some value is
    // missing are about 10 x 0.9^200, below one in ten million.
    EXPECT_EQ(spreads, (std::set<int>{-5, -4, -3, -2, -1, 0, 1, 2, 3, 4}));
}

// A parry zone: a trigger tagged "EnemyParry" on an enemy's shield.
GameObject* AddParryZone(PlayerRig& rig, Vec2 at) {
    GameObject* zone = rig.w.Create("Shield", at);
    zone->tag = "EnemyParry";
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->size = {0.5f, 4};
    // As a trigger it reports the shot's entry without stopping it, so the turn-back comes from
    // the projectile's own handler and not from a bounce.
    box->isTrigger = true;
    return zone;
}

TEST(Projectile, AParryZoneSendsItBackRedAndSlowerAndItHurtsThePlayerOnce) {
    PlayerRig rig;
    AddParryZone(rig, {8, 0});
    rig.Start();
    rig.pc->SetEnabled(false);
    rig.log->Clear();
    bulletController* bc = Fire(rig, rig.bulletTemplate, {2, 0}, 0);
    auto* rb = bc->GetComponent<Rigidbody2D>();
    rig.w.Frames(2);
    const float launch = rb->velocity().x;
    ASSERT_GT(launch, 0);
    // Stops in the frame of the reflection, so the velocity is read before anything else can
    // change it; 30 frames are the limit if the zone is missed.
    for (int i = 0; i < 30 && !bc->parried; ++i) rig.w.Frames(1);
    ASSERT_TRUE(bc->parried);
    // The direction is reversed and 55% of the speed kept: a launch at 10 comes back at -5.5.
    EXPECT_NEAR(rb->velocity().x, -0.55f * launch, 1e-3f);
    EXPECT_EQ(bc->GetComponent<SpriteRenderer>()->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(rig.log->Count("AudioManager", "parryy"), 1);
    rig.w.Frames(60);
    EXPECT_EQ(rig.log->Count("Player", "GetDamage"), 1);
    EXPECT_EQ(rig.pc->health, 2);
    EXPECT_TRUE(bc->hitted());
    EXPECT_EQ(rig.log->Count("AudioManager", "parryy"), 1) << "reflected once only";
}

TEST(Projectile, AReflectedShotIgnoresEnemiesAndIsNotReflectedAgain) {
    PlayerRig rig;
    GameObject* enemy = rig.AddEnemy("Enemy", {30, 30});
    GameObject* zone = AddParryZone(rig, {30, 40});
    rig.Start();
    bulletController* bc = Fire(rig, rig.bulletTemplate, {0, 5}, 0);
    auto* rb = bc->GetComponent<Rigidbody2D>();
    rig.w.Frames(1);
    Collider2D& shield = *zone->GetComponent<Collider2D>();
    bc->OnTriggerEnter2D(shield);
    const Vec2 back = rb->velocity();
    // Another reflection would multiply by -0.55 again and turn -5.5 into about 3, sending the
    // shot forward; the velocity must stay as it was.
    bc->OnTriggerEnter2D(shield);
    EXPECT_EQ(rb->velocity(), back) << "a second entry changes nothing";
    rig.log->Clear();
    bc->OnCollisionEnter2D(ContactWith(enemy));
    bc->OnTriggerEnter2D(*enemy->GetComponent<Collider2D>());
    EXPECT_TRUE(rig.log->all().empty()) << "a reflected shot does nothing to enemies";
    EXPECT_FALSE(bc->hitted());
}

TEST(Projectile, UnreflectedShotsPassThePlayerBy) {
    PlayerRig rig;
    rig.Start();
    rig.log->Clear();
    bulletController* bc = Fire(rig, rig.bulletTemplate, {0, 5}, 0);
    bc->OnCollisionEnter2D(ContactWith(rig.player));
    bc->OnTriggerEnter2D(*rig.collider);
    EXPECT_EQ(rig.log->Count("Player", "GetDamage"), 0);
    EXPECT_FALSE(bc->hitted());
}

// The rocket of the rpg and its fragments. Two fragment templates point at each other: a template that
// referred to itself would point at its own copy once copied.
struct RocketRig {
    explicit RocketRig(int generations) {
        TemplateLibrary& lib = rig.w.engine().templates();
        rocket = lib.Create("Rocket");
        fragA = lib.Create("FragmentA");
        fragB = lib.Create("FragmentB");
        for (GameObject* t : {rocket, fragA, fragB}) {
            t->layer = kShotLayer;
            t->AddComponent<Rigidbody2D>();
            t->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
            t->AddComponent<SpriteRenderer>();
            t->AddComponent<Animator>();
            auto* bc = t->AddComponent<bulletController>();
            bc->isRocket = true;
            bc->speed = 4;
        }
        // Only the rocket gets a generation count here. Fragments receive theirs from the burst,
        // one less than their parent: a rocket with 3 makes fragments with 2.
        rocket->GetComponent<bulletController>()->RocketDivitionLast = generations;
        rocket->GetComponent<bulletController>()->rocketPrefab = fragA;
        // The rings alternate: rocket to FragmentA, FragmentA to FragmentB and back. The first two
        // rings so have different names and can be counted apart.
        fragA->GetComponent<bulletController>()->rocketPrefab = fragB;
        fragB->GetComponent<bulletController>()->rocketPrefab = fragA;
        // Shots pass through each other and the player; only the walls of a closed 24 x 24 arena stop them.
        PhysicsLayers& layers = rig.w.engine().service<PhysicsSystem>()->layers();
        layers.SetLayerCollision(kShotLayer, kShotLayer, false);
        layers.SetLayerCollision(kShotLayer, kPlayerLayer, false);
        rig.player->layer = kPlayerLayer;
        rig.AddWall("Wall", {12, 0}, {1, 25});
        rig.AddWall("Wall", {-12, 0}, {1, 25});
        rig.AddWall("Wall", {0, 12}, {25, 1});
        rig.AddWall("Wall", {0, -12}, {25, 1});
        rig.Start();
        rig.pc->SetEnabled(false);
    }

    static constexpr int kShotLayer = 9;
    static constexpr int kPlayerLayer = 10;
    PlayerRig rig;
    GameObject* rocket = nullptr;
    GameObject* fragA = nullptr;
    GameObject* fragB = nullptr;
};

TEST(Rocket, BurstCountsByGeneration) {
    struct Case {
        int generations, firstRing, secondRing;
    };
    const Case cases[] = {{0, 0, 0}, {1, 18, 0}, {2, 18, 324}};  // 2: 342 fragments in all
    for (const Case& c : cases) {
        RocketRig r(c.generations);
        Fire(r.rig, r.rocket, {0, 0}, 10);
        r.rig.w.Seconds(8);  // every fragment has met a wall, none has reached its 9 s end
        EXPECT_EQ(r.rig.CountLive("FragmentA(Clone)"), c.firstRing) << c.generations;
        EXPECT_EQ(r.rig.CountLive("FragmentB(Clone)"), c.secondRing) << c.generations;
        EXPECT_EQ(r.rig.CountLive("FragmentA(Clone)") + r.rig.CountLive("FragmentB(Clone)"),
                  c.firstRing + c.secondRing);
        // Covers the rocket too, so the case with 0 generations still checks that its only
        // projectile met a wall.
        for (const auto& o : r.rig.w.scene().objects()) {
            if (auto* bc = o->GetComponent<bulletController>()) {
                EXPECT_TRUE(bc->hitted()) << o->name << " reached a wall";
            }
        }
    }
}

TEST(Rocket, OneBurstIsARingOfEighteenTwentyDegreesApart) {
    RocketRig r(3);
    bulletController* rocket = Fire(r.rig, r.rocket, {1, 2}, 37);
    // Called directly with no frame in between, so the rocket still stands at {1, 2} and the
    // fragments at the point where they were created.
    rocket->DivideRocket();
    std::vector<float> angles;
    for (const auto& o : r.rig.w.scene().objects()) {
        if (o->name != "FragmentA(Clone)") continue;
        angles.push_back(o->rotation());
        EXPECT_EQ(o->position(), (Vec3{1, 2, 0}));
        EXPECT_EQ(o->GetComponent<bulletController>()->RocketDivitionLast, 2);
        EXPECT_FALSE(o->GetComponent<bulletController>()->parried);
    }
    ASSERT_EQ(angles.size(), 18u);
    // Fragment i points at 20 x i degrees, from 0 to 340, in creation order; the rocket's own 37
    // degrees are not added.
    for (size_t i = 0; i < 18; ++i)
        EXPECT_FLOAT_EQ(angles[i], 20.0f * static_cast<float>(i)) << "the ring does not turn with the rocket";
    rocket->DivideRocket();
    EXPECT_EQ(r.rig.CountLive("FragmentA(Clone)"), 18) << "a projectile bursts once";
}

TEST(Rocket, NoBurstWithoutRocketFlagOrGenerations) {
    RocketRig r(1);
    r.rocket->GetComponent<bulletController>()->isRocket = false;
    Fire(r.rig, r.rocket, {0, 0}, 0)->DivideRocket();
    // The flag is restored so that the second shot lacks only generations; each of the two
    // conditions must prevent the burst alone.
    r.rocket->GetComponent<bulletController>()->isRocket = true;
    r.rocket->GetComponent<bulletController>()->RocketDivitionLast = 0;
    Fire(r.rig, r.rocket, {0, 0}, 0)->DivideRocket();
    EXPECT_EQ(r.rig.CountLive("FragmentA(Clone)"), 0);
}

TEST(Rocket, AReflectedRocketsFragmentsAreRedAndReflected) {
    RocketRig r(1);
    bulletController* rocket = Fire(r.rig, r.rocket, {0, 0}, 0);
    // Set by hand instead of through a parry zone, which leaves the rocket's own colour alone, so
    // the red on the fragments has to follow from the inherited flag.
    rocket->parried = true;
    rocket->DivideRocket();
    int red = 0;
    for (const auto& o : r.rig.w.scene().objects()) {
        if (o->name != "FragmentA(Clone)") continue;
        EXPECT_TRUE(o->GetComponent<bulletController>()->parried);
        red += o->GetComponent<SpriteRenderer>()->color == Color{1, 0, 0, 1} ? 1 : 0;
    }
    EXPECT_EQ(red, 18);
}

TEST(Rocket, PlaysItsAnimationAtStart) {
    RocketRig r(1);
    // The state has to be known before Fire, because the start-up that runs there is what plays
    // it.
    r.rig.services.AddState("PlayerRPGAnim");
    bulletController* rocket = Fire(r.rig, r.rocket, {0, 0}, 0);
    EXPECT_EQ(rocket->GetComponent<Animator>()->currentState(), "PlayerRPGAnim");
}

}  // namespace
