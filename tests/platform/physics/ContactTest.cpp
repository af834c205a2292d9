/*
 * Checks which pairs of colliders report to each other, which kind of report they get, how often
 * and with what contents. A test typically places a ball and a block or zone, attaches recorders,
 * moves the ball by velocity or by position, and compares the recorded counts with the steps run.
 * Trigger flags, layers, body types and on/off switches are varied through tables of cases, and
 * each case gets a fresh world so that no count or matrix setting carries over. Tests that expect
 * exact stay totals first tie one step to one frame.
 */
#include <gtest/gtest.h>

#include "support/PhysicsWorldFixture.h"

namespace {

// One physics step per frame, so step counts can be checked exactly.
void OneStepPerFrame(PhysicsTestWorld& w) {
    // Has to be set before the first frame that counts: from then on Frames(5) means five steps,
    // and so five stays for a pair that overlaps throughout.
    w.time().fixedDeltaTime = TestWorld::kFrame;
}

TEST(PhysicsContacts, SolidPairsCollideWhileAnyTriggerOnlyOverlaps) {
    struct Case {
        const char* name;
        bool ballTrigger, blockTrigger;
    };
    const Case cases[] = {
        {"solid ball, solid block", false, false},
        {"trigger ball, solid block", true, false},
        {"solid ball, trigger block", false, true},
        {"trigger ball, trigger block", true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PhysicsTestWorld w;
        GameObject* ball = w.Ball("Ball", {0, 0}, 0.5f, BodyType::Dynamic, k.ballTrigger);
        GameObject* block = w.Block("Block", {3, 0}, {1, 4}, k.blockTrigger);
        auto* ballLog = w.Record(ball);
        auto* blockLog = w.Record(block);
        w.Body(ball)->SetVelocity({10, 0});
        w.Seconds(1);
        // One trigger in the pair is enough to turn the collision into an overlap, so three of the
        // four rows expect enter and stay.
        const bool solid = !k.ballTrigger && !k.blockTrigger;
        EXPECT_EQ(ballLog->Count("collision", "Block"), solid ? 1 : 0);
        EXPECT_EQ(blockLog->Count("collision", "Ball"), solid ? 1 : 0);
        EXPECT_EQ(ballLog->Count("enter", "Block"), solid ? 0 : 1);
        EXPECT_EQ(blockLog->Count("enter", "Ball"), solid ? 0 : 1);
        EXPECT_EQ(ballLog->Count("stay") > 0, !solid);
        // The number of stays depends on the step length, which this test leaves alone, so the two
        // sides are compared with each other and not with a fixed count.
        EXPECT_EQ(ballLog->Count("stay"), blockLog->Count("stay"));
        if (solid) {
            // Block centre 3 minus half its width 0.5 minus the ball's radius 0.5 gives 2.0.
            EXPECT_NEAR(ball->position().x, 2.0f, 0.05f) << "stopped at the block's face";
        } else {
            // Unhindered, 10 units a second for one second ends near x = 10.
            EXPECT_GT(ball->position().x, 9.0f) << "a trigger never stops anything";
        }
    }
}

TEST(PhysicsContacts, EnterComesOnceAndStayEveryStepWhileOverlapping) {
    PhysicsTestWorld w;
    OneStepPerFrame(w);
    GameObject* zone = w.Block("Zone", {0, 0}, {4, 4}, true);
    GameObject* ball = w.Ball("Ball", {0, 0});
    auto* zoneLog = w.Record(zone);
    auto* ballLog = w.Record(ball);
    struct Phase {
        const char* name;
        Vec2 ballAt;
        int frames;
        int enters, stays;  // totals on each side after the phase
    };
    // The totals run on from phase to phase. Five steps inside give 1 enter and 5 stays, as the
    // entering step also counts a stay; three steps outside add nothing; four steps back inside
    // add 1 enter and 4 stays, making 2 and 9.
    const Phase phases[] = {
        {"resting inside", {0, 0}, 5, 1, 5},
        {"moved out", {10, 0}, 3, 1, 5},
        {"moved back in", {1, 1}, 4, 2, 9},
    };
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.name);
        // The move is made before the frames run, so the first step of the phase already sees the
        // new place.
        w.Body(ball)->SetPosition(p.ballAt);
        w.Frames(p.frames);
        for (ContactRecorder* log : {zoneLog, ballLog}) {
            EXPECT_EQ(log->Count("enter"), p.enters);
            EXPECT_EQ(log->Count("stay"), p.stays);
            EXPECT_EQ(log->Count("collision"), 0);
        }
    }
    // Stay begins in the very step of the enter, right after it.
    ASSERT_GE(zoneLog->log.size(), 2u);
    EXPECT_EQ(zoneLog->log[0].kind, "enter");
    EXPECT_EQ(zoneLog->log[1].kind, "stay");
    EXPECT_EQ(zoneLog->log[0].step, zoneLog->log[1].step);
}

TEST(PhysicsContacts, CollisionReportsTheOtherSideNormalAndRelativeVelocity) {
    PhysicsTestWorld w;
    GameObject* ball = w.Ball("Ball", {0, 0});
    GameObject* wall = w.Block("Wall", {3, 0}, {1, 4});
    auto* ballLog = w.Record(ball);
    auto* wallLog = w.Record(wall);
    w.Body(ball)->SetVelocity({5, 0});
    w.Seconds(1);
    ASSERT_EQ(ballLog->Count("collision"), 1);
    ASSERT_EQ(wallLog->Count("collision"), 1);
    const Collision2D& b = ballLog->lastCollision;
    EXPECT_EQ(b.gameObject, wall);
    EXPECT_EQ(b.collider, wall->GetComponent<Collider2D>());
    // From the receiver's point of view collider is the far side and otherCollider its own.
    EXPECT_EQ(b.otherCollider, ball->GetComponent<Collider2D>());
    EXPECT_EQ(b.rigidbody, nullptr) << "the wall has no body";
    EXPECT_NEAR(b.normal.x, -1, 1e-4f) << "from the wall towards the ball";
    // The other side's velocity minus the receiver's own: 0 - 5 = -5 for the ball, and 5 - 0 = 5
    // for the wall below. It is the speed at impact, not what is left after the wall has stopped
    // the ball.
    EXPECT_NEAR(b.relativeVelocity.x, -5, 0.01f);
    // The wall's near face: 3 - 0.5.
    EXPECT_NEAR(b.point.x, 2.5f, 0.05f);
    const Collision2D& o = wallLog->lastCollision;
    EXPECT_EQ(o.gameObject, ball);
    EXPECT_EQ(o.rigidbody, w.Body(ball));
    EXPECT_NEAR(o.normal.x, 1, 1e-4f);
    EXPECT_NEAR(o.relativeVelocity.x, 5, 0.01f);
}

TEST(PhysicsContacts, LayerMatrixDecidesContactsAndTriggerReports) {
    struct Case {
        const char* name;
        int ballLayer, blockLayer;
        // The symmetric row switches off (0, 8) while the ball is on 8 and the block on 0, so the
        // order of the two arguments must not matter.
        int offA, offB;  // pair switched off in the matrix (-1: none)
        bool reported;
    };
    const Case cases[] = {
        {"default layers", 0, 0, -1, -1, true},     {"pair switched off", 8, 0, 8, 0, false},
        {"matrix is symmetric", 8, 0, 0, 8, false}, {"other pairs unaffected", 8, 9, 8, 0, true},
        {"a layer with itself", 8, 8, 8, 8, false},
    };
    // The whole table runs twice, because a layer pair that is off has to silence overlaps as well
    // as collisions.
    for (bool trigger : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (trigger ? " (trigger)" : " (solid)"));
            PhysicsTestWorld w;
            if (k.offA >= 0) w.layers().SetLayerCollision(k.offA, k.offB, false);
            GameObject* ball = w.Ball("Ball", {0, 0});
            // Set after the ball is built but before any step, so the first contact already uses
            // this layer.
            ball->layer = k.ballLayer;
            GameObject* block = w.Block("Block", {3, 0}, {1, 4}, trigger, k.blockLayer);
            auto* log = w.Record(block);
            w.Body(ball)->SetVelocity({10, 0});
            w.Seconds(1);
            EXPECT_EQ(log->Count(trigger ? "enter" : "collision"), k.reported ? 1 : 0);
            // Looked at only for unreported pairs: a reported solid block stops the ball, and a
            // reported trigger lets it through anyway.
            if (!k.reported) {
                EXPECT_GT(ball->position().x, 9.0f) << "passes through";
            }
        }
    }
}

TEST(PhysicsContacts, LayerChangesAtRunTimeEndAndRestartOverlaps) {
    struct Case {
        const char* name;
        // off and on must undo each other, by whichever route: one changes the matrix for the
        // pair, the other moves the ball to a layer the zone does not meet.
        std::function<void(PhysicsLayers& layers, GameObject* ball)> off;
        std::function<void(PhysicsLayers& layers, GameObject* ball)> on;
    };
    const Case cases[] = {
        {"matrix changed", [](PhysicsLayers& l, GameObject*) { l.SetLayerCollision(0, 3, false); },
         [](PhysicsLayers& l, GameObject*) { l.SetLayerCollision(0, 3, true); }},
        {"object's layer changed", [](PhysicsLayers&, GameObject* b) { b->layer = 0; },
         [](PhysicsLayers&, GameObject* b) { b->layer = 3; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PhysicsTestWorld w;
        OneStepPerFrame(w);
        // Needed by the second case: putting the ball on layer 0 ends the overlap only because 0
        // against 0 is off.
        w.layers().SetLayerCollision(0, 0, false);  // the zone's own layer meets nothing on layer 0
        w.layers().SetLayerCollision(0, 3, true);
        GameObject* zone = w.Block("Zone", {0, 0}, {4, 4}, true);
        GameObject* ball = w.Ball("Ball", {0, 0});
        ball->layer = 3;
        auto* log = w.Record(zone);
        w.Frames(3);
        EXPECT_EQ(log->Count("enter"), 1);
        EXPECT_EQ(log->Count("stay"), 3);
        k.off(w.layers(), ball);
        w.Frames(3);
        EXPECT_EQ(log->Count("stay"), 3) << "no stays once the layers no longer meet";
        k.on(w.layers(), ball);
        w.Frames(2);
        EXPECT_EQ(log->Count("enter"), 2) << "meeting again is a new enter";
        // 3 stays from before the break plus 2 from the frames after it; the 3 frames in between
        // add none.
        EXPECT_EQ(log->Count("stay"), 5);
    }
}

TEST(PhysicsContacts, SwitchedOffCollidersStopReportingAndReenterWhenBack) {
    struct Case {
        const char* name;
        std::function<void(GameObject* ball, bool on)> set;
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject* b, bool on) { b->GetComponent<Collider2D>()->SetEnabled(on); }},
        {"object inactive", [](GameObject* b, bool on) { b->SetActive(on); }},
        {"body not simulated",
         [](GameObject* b, bool on) { b->GetComponent<Rigidbody2D>()->SetSimulated(on); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PhysicsTestWorld w;
        OneStepPerFrame(w);
        GameObject* zone = w.Block("Zone", {0, 0}, {4, 4}, true);
        GameObject* ball = w.Ball("Ball", {0, 0});
        // The ray goes up x = 0 from y = -5 to 5 and crosses the zone as well, so the hits are
        // searched for the ball itself instead of just being counted.
        auto seesBall = [&] {
            for (const RaycastHit2D& h : Physics2D::RaycastAll(w.scene(), {0, -5}, {0, 1}, 10)) {
                if (h.gameObject == ball) return true;
            }
            return false;
        };
        auto* zoneLog = w.Record(zone);
        w.Frames(2);
        ASSERT_EQ(zoneLog->Count("enter"), 1);
        ASSERT_EQ(zoneLog->Count("stay"), 2);
        EXPECT_TRUE(seesBall());
        k.set(ball, false);
        // No frame has run since the switch, so the query cannot rely on the next step to drop the
        // collider.
        EXPECT_FALSE(seesBall()) << "queries skip it at once";
        w.Frames(3);
        EXPECT_EQ(zoneLog->Count("stay"), 2) << "no report once switched off";
        EXPECT_EQ(zoneLog->Count("enter"), 1);
        k.set(ball, true);
        w.Frames(2);
        // The ball never moved, so the second enter comes from the switch alone. Two more frames
        // take the stays from 2 to 4.
        EXPECT_EQ(zoneLog->Count("enter"), 2) << "switched back on inside the zone: enters again";
        EXPECT_EQ(zoneLog->Count("stay"), 4);
        EXPECT_EQ(zoneLog->Count("collision"), 0);
    }
}

TEST(PhysicsContacts, KinematicBodiesMeetTriggersWithoutADynamicBody) {
    // Box2D itself pairs nothing without a dynamic body; triggers still meet kinematic bodies.
    struct Case {
        const char* name;
        BodyType moverType;
        bool moverTrigger;
        bool targetHasKinematicBody, targetTrigger;
        bool reported;
    };
    // The rows together give the rule: without a dynamic body, a pair is reported when at least
    // one side is a trigger and at least one has a kinematic body. The fourth row lacks the
    // trigger, the fifth the kinematic body.
    const Case cases[] = {
        {"kinematic trigger into a static block", BodyType::Kinematic, true, false, false, true},
        {"kinematic solid into a static trigger", BodyType::Kinematic, false, false, true, true},
        {"kinematic trigger into a kinematic solid", BodyType::Kinematic, true, true, false, true},
        {"kinematic solid into a static solid", BodyType::Kinematic, false, false, false, false},
        {"static trigger on a static solid", BodyType::Static, true, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PhysicsTestWorld w;
        OneStepPerFrame(w);
        GameObject* mover = w.Ball("Blade", {0, 10}, 0.5f, k.moverType, k.moverTrigger);
        GameObject* target = w.Block("Box", {0, 0}, {2, 2}, k.targetTrigger);
        if (k.targetHasKinematicBody) target->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
        auto* moverLog = w.Record(mover);
        auto* targetLog = w.Record(target);
        // One step while still apart at y = 10, so the enter below comes from the move and not
        // from starting inside.
        w.Frames(1);
        // Well inside the box, which spans -1 to 1 on both axes; the three frames then give 1
        // enter and 3 stays.
        w.Body(mover)->SetPosition({0.5f, 0.5f});
        w.Frames(3);
        EXPECT_EQ(moverLog->Count("enter", "Box"), k.reported ? 1 : 0);
        EXPECT_EQ(targetLog->Count("enter", "Blade"), k.reported ? 1 : 0);
        EXPECT_EQ(targetLog->Count("stay", "Blade"), k.reported ? 3 : 0);
        EXPECT_EQ(moverLog->Count("collision"), 0);
        w.Body(mover)->SetPosition({0, 10});
        w.Frames(2);
        EXPECT_EQ(targetLog->Count("stay"), k.reported ? 3 : 0) << "stays end when they part";
        EXPECT_EQ(w.physics().overlapCount(), 0u);
        // Brings the pair together again so that the collider can be disabled in mid-overlap,
        // which tests the clean-up without the two ever moving apart.
        w.Body(mover)->SetPosition({0, 0});
        w.Frames(1);
        EXPECT_EQ(targetLog->Count("enter"), k.reported ? 2 : 0);
        mover->GetComponent<Collider2D>()->SetEnabled(false);
        w.Frames(1);
        EXPECT_EQ(w.physics().overlapCount(), 0u) << "a disabled collider leaves its overlaps";
    }
}

TEST(PhysicsContacts, ChildCollidersReportToTheirObjectAndTheBodysObject) {
    PhysicsTestWorld w;
    GameObject* enemy = w.Create("Enemy", {0, 0});
    auto* rb = enemy->AddComponent<Rigidbody2D>();
    // Kinematic keeps the enemy where it is put until the test gives it a velocity.
    rb->bodyType = static_cast<int>(BodyType::Kinematic);
    GameObject* arm = w.Create("Arm", {}, enemy);
    GameObject* blade = w.Create("Blade", {}, arm);
    // With its parents at the origin, the blade sits at (3, 0), straight below the player's start
    // at (3, 10).
    blade->SetLocalPosition({3, 0, 0});
    auto* bladeShape = blade->AddComponent<BoxCollider2D>();
    bladeShape->isTrigger = true;
    GameObject* bystander = w.Create("Bystander", {0, 0});  // no collider: takes no part
    GameObject* player = w.Ball("Player", {3, 10});
    auto* enemyLog = w.Record(enemy);
    auto* armLog = w.Record(arm);
    auto* bladeLog = w.Record(blade);
    auto* playerLog = w.Record(player);
    auto* bystanderLog = w.Record(bystander);
    w.Frames(1);
    EXPECT_EQ(bladeShape->attachedRigidbody(), rb) << "the nearest body above";
    w.Body(player)->SetPosition({3, 0});
    w.Frames(1);
    EXPECT_EQ(bladeLog->Count("enter", "Player"), 1);
    // The enemy has no collider of its own; it is told because its body owns the blade's shape.
    // The arm has neither collider nor body and hears nothing.
    EXPECT_EQ(enemyLog->Count("enter", "Player"), 1) << "the body's object hears of its child's trigger";
    EXPECT_EQ(armLog->Count("enter"), 0) << "objects between them do not";
    EXPECT_EQ(playerLog->Count("enter", "Blade"), 1) << "the other side is told of the child collider";
    EXPECT_EQ(bystanderLog->log.size(), 0u);

    // The child's shape moves with the body.
    rb->SetVelocity({0, 6});
    // At 6 units a second the body climbs to about y = 6, carrying the blade with it.
    w.Seconds(1);
    w.layers().SetQueriesHitTriggers(true);  // the blade is a trigger
    // Cast from above, so the risen blade is met before the player, who was left further down on
    // the same line.
    const RaycastHit2D hit = Physics2D::Raycast(w.scene(), {3, 20}, {0, -1}, 30);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject, blade);
    // The box reaches half a unit above its centre, and the blade has no height offset from the
    // enemy.
    EXPECT_NEAR(hit.point.y, enemy->position().y + 0.5f, 0.02f);
    EXPECT_GT(enemy->position().y, 5.0f);
}

TEST(PhysicsContacts, SolidChildColliderGivesTheBodyInTheCollision) {
    PhysicsTestWorld w;
    GameObject* ship = w.Create("Ship", {0, 0});
    auto* rb = ship->AddComponent<Rigidbody2D>();
    GameObject* hull = w.Create("Hull", {}, ship);
    hull->SetLocalPosition({1, 0, 0});
    hull->AddComponent<CircleCollider2D>();
    GameObject* wall = w.Block("Wall", {4, 0}, {1, 4});
    auto* wallLog = w.Record(wall);
    auto* shipLog = w.Record(ship);
    rb->SetVelocity({5, 0});
    w.Seconds(1);
    // The report names the object that has the collider, Hull, while rigidbody points to the
    // parent's body that moves it.
    ASSERT_EQ(wallLog->Count("collision", "Hull"), 1);
    EXPECT_EQ(wallLog->lastCollision.rigidbody, rb);
    EXPECT_EQ(shipLog->Count("collision", "Wall"), 1);
    // The wall's face is at 3.5, the circle's centre stops 0.5 before it at 3.0, and the ship is 1
    // behind its hull, so it ends at 2.0.
    EXPECT_NEAR(ship->position().x, 2.0f, 0.05f) << "the child's circle stopped the body at the wall";
}

}  // namespace
