/*
 * Checks rigid bodies and colliders on top of Box2D: moves, forces, angles, scaling, shape
 * building, and components that come and go. Most tests build a small world, run whole frames and
 * compare the object's position or the body's velocity with worked-out numbers. Raycasts show
 * where a shape really is in the physics world, apart from what its object says. Physics runs in
 * fixed steps inside the frames, so tests that need exactly one step per frame set the step length
 * to the frame length first.
 */
#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/RegisterPhysics.h"
#include "support/PhysicsWorldFixture.h"

namespace {

// Walks the body like the player does: every frame a move to its position plus a fixed step.
class Walker : public Component {
    SF_COMPONENT(Walker, Component)
public:
    Vec2 step;
    void Update() override {
        auto* rb = GetComponent<Rigidbody2D>();
        // The target is worked out from the current position, so a body held by a wall asks for
        // the same short way again and does not build up a distance to catch up.
        rb->MovePosition(rb->position() + step);
    }
};

TEST(PhysicsBodies, MovePositionIsAPhysicalMoveThatWallsStop) {
    struct Case {
        const char* name;
        BodyType type;
        bool wall;
        float expectX;
    };
    const Case cases[] = {
        // Each frame's request is carried out at the next frame's first step: 29 moves of 0.5 in 30 frames.
        {"open floor", BodyType::Dynamic, false, 14.5f},
        {"into a wall", BodyType::Dynamic, true, 4.0f},  // wall face at 4.5, radius 0.5
        {"kinematic ignores walls", BodyType::Kinematic, true, 14.5f},
        {"static bodies jump", BodyType::Static, true, 14.5f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PhysicsTestWorld w;
        GameObject* ball = w.Ball("Ball", {0, 0}, 0.5f, k.type);
        ball->AddComponent<Walker>()->step = {0.5f, 0};
        if (k.wall) w.Block("Wall", {5, 0}, {1, 10});
        w.Frames(30);
        EXPECT_NEAR(ball->position().x, k.expectX, 0.03f);
        EXPECT_NEAR(ball->position().y, 0, 1e-3f);
        // A move is carried out by the physics step, so a speed used for it could remain
        // afterwards and make the body drift.
        EXPECT_NEAR(w.Body(ball)->velocity().x, 0, 1e-3f) << "the move leaves no velocity behind";
    }
}

// For the length of one step the move replaces the body's own velocity: y stays 0 although the
// velocity is (0, 3). The velocity is then back in force, and the next frame adds 3 * kFrame.
TEST(PhysicsBodies, AfterAMoveTheBodyKeepsItsOwnVelocity) {
    PhysicsTestWorld w;
    w.time().fixedDeltaTime = TestWorld::kFrame;
    GameObject* ball = w.Ball("Ball", {0, 0});
    Rigidbody2D* rb = w.Body(ball);
    rb->SetVelocity({0, 3});
    rb->MovePosition({2, 0});
    w.Frames(1);
    EXPECT_NEAR(ball->position().x, 2, 1e-4f) << "reached in one step";
    EXPECT_NEAR(ball->position().y, 0, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 3, 1e-4f);
    w.Frames(1);
    EXPECT_NEAR(ball->position().y, 3 * TestWorld::kFrame, 1e-4f) << "then goes on with its own velocity";
    // Two requests before a step: the last wins. (Box2D moves a body at most 2 units per step.)
    rb->MovePosition({3, 1});
    rb->MovePosition({1, 0});
    // Clears the velocity of 3, so nothing but the last request decides where the body ends up.
    rb->SetVelocity({});
    w.Frames(1);
    EXPECT_NEAR(ball->position().x, 1, 1e-4f);
    EXPECT_NEAR(ball->position().y, 0, 1e-4f);
}

// An impulse changes the velocity by push / mass at once: 4 / 2 = 2. A force waits for the step
// and adds push / mass * dt, here 100 / 2 * dt = 50 * dt. Both run on a body that has not been
// stepped yet and on a running one, since AddForce has to work in either state.
TEST(PhysicsBodies, ForceActsForOneStepWhileImpulseChangesVelocityAtOnce) {
    struct Case {
        const char* name;
        float mass;
        ForceMode2D mode;
        Vec2 push;
        Vec2 before, afterStep;  // velocity right after AddForce and after one step
    };
    const float dt = TestWorld::kFrame;
    const Case cases[] = {
        {"impulse", 2, ForceMode2D::Impulse, {4, 0}, {2, 0}, {2, 0}},
        {"force", 2, ForceMode2D::Force, {100, 0}, {0, 0}, {50 * dt, 0}},
        {"force on a light body", 0.5f, ForceMode2D::Force, {10, -20}, {0, 0}, {20 * dt, -40 * dt}},
        {"impulse on a light body", 0.5f, ForceMode2D::Impulse, {1, 1}, {2, 2}, {2, 2}},
    };
    for (bool fresh : {true, false}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (fresh ? " on a body not yet stepped" : " on a running body"));
            PhysicsTestWorld w;
            w.time().fixedDeltaTime = dt;
            GameObject* ball = w.Ball("Ball", {0, 0});
            Rigidbody2D* rb = w.Body(ball);
            // Set before the first step, so the running body already has this mass when the push
            // comes.
            rb->mass = k.mass;
            if (!fresh) w.Frames(1);
            rb->AddForce(k.push, k.mode);
            EXPECT_NEAR(rb->velocity().x, k.before.x, 1e-4f);
            EXPECT_NEAR(rb->velocity().y, k.before.y, 1e-4f);
            w.Frames(1);
            EXPECT_NEAR(rb->velocity().x, k.afterStep.x, 1e-4f);
            EXPECT_NEAR(rb->velocity().y, k.afterStep.y, 1e-4f);
            // Two more frames without a push: a force that was not cleared after its step would
            // keep adding speed.
            w.Frames(2);
            EXPECT_NEAR(rb->velocity().x, k.afterStep.x, 1e-4f) << "a force lasts one step only";
        }
    }
}

// Both kinds are pushed after a first step, when their bodies exist. The comparison is exact
// because the body must not move at all.
TEST(PhysicsBodies, StaticAndKinematicBodiesIgnoreForces) {
    for (BodyType type : {BodyType::Static, BodyType::Kinematic}) {
        PhysicsTestWorld w;
        GameObject* ball = w.Ball("Ball", {0, 0}, 0.5f, type);
        w.Frames(1);
        w.Body(ball)->AddForce({100, 0});
        w.Body(ball)->AddForce({100, 0}, ForceMode2D::Impulse);
        w.Frames(3);
        EXPECT_EQ(ball->position().x, 0);
    }
}

TEST(PhysicsBodies, AnglesAreDegreesInAndOut) {
    PhysicsTestWorld w;
    w.time().fixedDeltaTime = 0.02f;
    GameObject* ball = w.Ball("Ball", {0, 0});
    Rigidbody2D* rb = w.Body(ball);
    // Drag would slow the spin, and the angle expected below assumes a constant 180 degrees per
    // second.
    rb->angularDrag = 0;
    rb->SetRotation(90);
    EXPECT_FLOAT_EQ(rb->rotation(), 90);
    EXPECT_FLOAT_EQ(ball->rotation(), 90);
    rb->SetAngularVelocity(180);
    EXPECT_FLOAT_EQ(rb->angularVelocity(), 180) << "kept until the body exists";
    w.Frames(15);
    EXPECT_NEAR(rb->angularVelocity(), 180, 1e-3f);
    // Each step adds 180 * 0.02 = 3.6 degrees. The number of steps is read from the system, so the
    // check does not depend on how many of them fit into 15 frames.
    EXPECT_NEAR(rb->rotation(), 90 + 180 * 0.02f * static_cast<float>(w.physics().stepCount()), 1e-2f);
    EXPECT_NEAR(ball->rotation(), rb->rotation(), 1e-4f) << "the object follows the body";
    // The spin is stopped first, or it would turn the body on from -30 during the next frame.
    rb->SetAngularVelocity(0);
    ball->SetRotation(-30);  // game code turns the object: the body follows at the next step
    w.Frames(1);
    EXPECT_NEAR(rb->rotation(), -30, 1e-4f);
    // The turn from -30 to 45 is 75 degrees, within the quarter turn that Box2D allows in one
    // step.
    rb->MoveRotation(45);
    w.Frames(1);
    EXPECT_NEAR(rb->rotation(), 45, 1e-3f);
    EXPECT_NEAR(rb->angularVelocity(), 0, 1e-3f) << "a rotation move leaves no spin behind";

    // A disc of mass 2 and radius 0.5 has inertia 0.25: an impulse of 45 adds 180 degrees per second.
    rb->mass = 2;
    // Lets the body take over the new mass, and with it the inertia, before the impulse uses it.
    w.Frames(1);
    rb->AddTorque(45, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->angularVelocity(), 180, 1e-3f);
}

// Setting the object's position moves the body there without a physical move: nothing in between
// is hit and the velocity stays. The ray at the end proves that the shape has moved too, not just
// the object.
TEST(PhysicsBodies, GameCodeMovingTheObjectTeleportsTheBody) {
    PhysicsTestWorld w;
    GameObject* ball = w.Ball("Ball", {0, 0});
    Rigidbody2D* rb = w.Body(ball);
    rb->SetVelocity({1, 0});
    w.Frames(2);
    ball->SetPosition({10, 5, 2});
    EXPECT_EQ(rb->position(), (Vec2{10, 5})) << "reads the new place at once";
    w.Frames(1);
    EXPECT_NEAR(ball->position().x, 10 + 0.02f * 2, 1e-3f) << "carried on from the new place, velocity kept";
    EXPECT_EQ(ball->position().z, 2) << "depth is the object's own";
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
    const RaycastHit2D hit = Physics2D::Raycast(w.scene(), {ball->position().x, 10}, {0, -1}, 20);
    EXPECT_EQ(hit.gameObject, ball);
}

TEST(PhysicsBodies, ARestingBodyOnAChildFollowsItsParent) {
    // A weapon with its own kinematic body rides on a moving enemy: the step must not pull it back.
    PhysicsTestWorld w;
    GameObject* enemy = w.Ball("Enemy", {0, 0});
    GameObject* weapon = w.Create("Weapon", {}, enemy);
    weapon->SetLocalPosition({2, 0, 0});
    weapon->AddComponent<Rigidbody2D>()->bodyType = static_cast<int>(BodyType::Kinematic);
    weapon->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    // The parent covers about 3 units in the second, while the weapon's own body has no velocity.
    // If the step wrote that resting body's place back to the object, the local position would
    // change.
    w.Body(enemy)->SetVelocity({0, 3});
    w.Seconds(1);
    EXPECT_EQ(weapon->localPosition(), (Vec3{2, 0, 0}));
    const RaycastHit2D hit = Physics2D::Raycast(w.scene(), {2, 20}, {0, -1}, 30);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject, weapon);
    // The weapon's box is 0.5 high, so its top lies 0.25 above the enemy's centre.
    EXPECT_NEAR(hit.point.y, enemy->position().y + 0.25f, 0.02f) << "the body was carried to its object";
}

TEST(PhysicsBodies, ShapesTurnWithTheirObject) {
    PhysicsTestWorld w;
    // A bar 4 wide and 0.5 high: lying flat its top is at 0.25, standing on end at 2. That tells
    // from one ray whether the shape has turned.
    GameObject* bar = w.Block("Bar", {0, 0}, {4, 0.5f});
    struct Case {
        float degrees;
        float hitFromAbove;  // y of the first hit of a ray coming down the y axis
    };
    const Case cases[] = {{0, 0.25f}, {90, 2.0f}, {-90, 2.0f}, {180, 0.25f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.degrees);
        bar->SetRotation(k.degrees);
        w.Frames(1);
        const RaycastHit2D hit = Physics2D::Raycast(w.scene(), {0, 10}, {0, -1}, 20);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit.point.y, k.hitFromAbove, 0.02f);
    }
}

// The ball's radius is 0.5 times the larger of the two scales without their signs: (2, 3) gives
// 1.5 and (-2, 1) gives 1. The box's top depends on the y scale alone, so (4, 0.5) gives 2 for the
// ball but 0.25 for the box.
TEST(PhysicsBodies, ObjectScaleAppliesToShapesAndChangesAreFollowed) {
    PhysicsTestWorld w;
    w.time().fixedDeltaTime = TestWorld::kFrame;
    GameObject* ball = w.Ball("Ball", {0, 0}, 0.5f, BodyType::Static);
    GameObject* box = w.Block("Box", {10, 0}, {1, 1});
    struct Case {
        Vec3 scale;
        float ballTop, boxTop;
    };
    const Case cases[] = {
        {{1, 1, 1}, 0.5f, 0.5f},
        {{2, 3, 1}, 1.5f, 1.5f},  // a circle takes the larger scale
        {{4, 0.5f, 1}, 2.0f, 0.25f},
        {{-2, 1, 1}, 1.0f, 0.5f},  // mirrored
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.scale.x);
        ball->SetLocalScale(k.scale);
        box->SetLocalScale(k.scale);
        w.Frames(1);
        EXPECT_NEAR(Physics2D::Raycast(w.scene(), {0, 10}, {0, -1}, 20).point.y, k.ballTop, 0.02f);
        EXPECT_NEAR(Physics2D::Raycast(w.scene(), {10, 10}, {0, -1}, 20).point.y, k.boxTop, 0.02f);
    }
}

// The zone changes in three ways while the ball stays inside: by scale, by size and by offset. If
// the change of shape ended the contact and began it anew, a second "enter" would be recorded.
TEST(PhysicsBodies, ReshapingATriggerKeepsItsOverlapGoing) {
    PhysicsTestWorld w;
    w.time().fixedDeltaTime = TestWorld::kFrame;
    GameObject* zone = w.Block("Zone", {0, 0}, {4, 4}, true);
    w.Ball("Ball", {1, 0});
    auto* log = w.Record(zone);
    w.Frames(2);
    zone->SetLocalScale({1.5f, 1.5f, 1});
    w.Frames(1);
    zone->GetComponent<BoxCollider2D>()->size = {3, 3};
    w.Frames(1);
    zone->GetComponent<Collider2D>()->offset = {0.2f, 0};
    zone->GetComponent<Collider2D>()->Refresh();
    w.Frames(1);
    EXPECT_EQ(log->Count("enter"), 1) << "a new size is not a new entry";
    // The frames so far are 2 + 1 + 1 + 1 = 5 with one step each, so the entering step counts as a
    // stay as well.
    EXPECT_EQ(log->Count("stay"), 5);
    zone->GetComponent<BoxCollider2D>()->size = {0.2f, 0.2f};  // shrinks away from the ball
    w.Frames(2);
    EXPECT_EQ(log->Count("stay"), 5);
}

// The outline is turned into a convex hull, whatever its winding. The dent at (0, 0.2) is filled
// in, so the ray meets the dented square at 1. Shapes without any area get no fixture and a
// warning each.
TEST(PhysicsBodies, PolygonsAreMadeConvexAndDegenerateShapesAreRefused) {
    PhysicsTestWorld w;
    LogCapture capture;
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        bool built;
        float topMin, topMax;  // where a ray coming down the object's y axis meets it
    };
    const Case cases[] = {
        {"triangle", {{-1, 0}, {1, 0}, {0, 2}}, true, 1.98f, 2.02f},
        {"clockwise square", {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, true, 0.98f, 1.02f},
        {"dented square", {{-1, -1}, {1, -1}, {1, 1}, {0, 0.2f}, {-1, 1}}, true, 0.98f, 1.02f},
        // A 12-gon inside the unit circle cut down to 8 corners: its top lies between sin 60 and 1.
        {"twelve corners", {}, true, 0.86f, 1.02f},
        {"all on a line", {{0, 0}, {1, 1}, {2, 2}}, false, 0, 0},
        {"two points", {{0, 0}, {1, 0}}, false, 0, 0},
    };
    float x = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Objects stay in the world for the whole test, so each gets a place of its own where the
        // ray can meet nothing else.
        x += 10;
        GameObject* o = w.Create(k.name, {x, 0});
        auto* poly = o->AddComponent<PolygonCollider2D>();
        poly->points = k.points;
        // An empty list stands for the case whose corners are computed. The first one is at 90
        // degrees, straight up, and the others follow every 30 degrees.
        if (poly->points.empty()) {
            for (int i = 0; i < 12; ++i) poly->points.push_back(Rotate({1, 0}, 90.0f + 30.0f * i));
        }
        const size_t before = w.physics().fixtureCount();
        w.Frames(1);
        EXPECT_EQ(w.physics().fixtureCount(), before + (k.built ? 1 : 0));
        const RaycastHit2D hit = Physics2D::Raycast(w.scene(), {x, 10}, {0, -1}, 20);
        EXPECT_EQ(static_cast<bool>(hit), k.built);
        if (k.built) {
            EXPECT_GE(hit.point.y, k.topMin);
            EXPECT_LE(hit.point.y, k.topMax);
        }
    }
    // One warning for each refused shape, in the order of the cases, with the object's name in it.
    ASSERT_EQ(capture.warnings().size(), 2u);
    EXPECT_NE(capture.warnings()[0].find("\"all on a line\""), std::string::npos) << capture.warnings()[0];
}

TEST(PhysicsBodies, RemovingTheBodyLeavesObjectAndColliderAsAStaticShape) {
    PhysicsTestWorld w;
    GameObject* rock = w.Ball("Rock", {0, 0});
    Rigidbody2D* rb = w.Body(rock);
    rb->SetVelocity({3, 0});
    w.Frames(3);
    // Counted while the moving body still exists; the total must be the same once the static
    // holder has replaced it.
    const size_t bodies = w.physics().boxBodyCount();
    w.scene().Destroy(rb);
    w.Frames(2);  // removed at the end of the first frame, rebuilt as static at the next step
    // A Ref tells whether its object still exists, so this shows that destroying the component did
    // not take the object along.
    Ref<GameObject> alive(rock);
    ASSERT_TRUE(alive);
    EXPECT_EQ(rock->GetComponent<Rigidbody2D>(), nullptr);
    ASSERT_NE(rock->GetComponent<Collider2D>(), nullptr);
    EXPECT_EQ(w.physics().boxBodyCount(), bodies) << "the body went, a static holder came";
    EXPECT_EQ(rock->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    const float x = rock->position().x;
    w.Frames(5);
    EXPECT_EQ(rock->position().x, x) << "no longer moves";
    const RaycastHit2D hit = Physics2D::Raycast(w.scene(), {x, 10}, {0, -1}, 20);
    EXPECT_EQ(hit.gameObject, rock) << "still a shape in the world";

    // A ball thrown at it still bounces off it as a wall.
    GameObject* ball = w.Ball("Ball", {x - 5, 0});
    auto* log = w.Record(ball);
    w.Body(ball)->SetVelocity({10, 0});
    w.Seconds(1);
    EXPECT_EQ(log->Count("collision", "Rock"), 1);

    // A spent projectile: body and collider both go, the object lingers.
    w.scene().Destroy(rock->GetComponent<Collider2D>());
    w.Frames(1);
    EXPECT_TRUE(alive);
    // With its last collider gone the rock still exists as an object, but rays no longer find it.
    EXPECT_FALSE(Physics2D::Raycast(w.scene(), {x, 10}, {0, -1}, 20));
}

// A collider belongs to the nearest body at or above its object, and that can change while the
// scene runs. The crate starts as a static shape; the added body takes over both its box and the
// child's circle, and destroying that body gives them back.
TEST(PhysicsBodies, CollidersMoveToABodyAddedLaterAndBackWhenItGoes) {
    PhysicsTestWorld w;
    GameObject* crate = w.Block("Crate", {0, 0});
    GameObject* lid = w.Create("Lid", {}, crate);
    lid->SetLocalPosition({0, 2, 0});
    lid->AddComponent<CircleCollider2D>();
    w.Frames(1);
    auto* rb = crate->AddComponent<Rigidbody2D>();
    // Set before the first step after adding the body, and kept until the step uses it.
    rb->SetVelocity({0, -4});
    w.Frames(1);
    EXPECT_EQ(crate->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    EXPECT_EQ(lid->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    w.Seconds(1);
    EXPECT_NEAR(crate->position().y, -4, 0.2f);
    // The lid sits 2 above the crate and its circle reaches 0.5 further, which makes 2.5.
    EXPECT_NEAR(Physics2D::Raycast(w.scene(), {0, 10}, {0, -1}, 20).point.y, crate->position().y + 2.5f,
                0.02f)
        << "the child's circle rides along";
    w.scene().Destroy(rb);
    w.Frames(1);
    EXPECT_EQ(lid->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    const float y = crate->position().y;
    w.Frames(3);
    EXPECT_EQ(crate->position().y, y);
}

// The template gets no Box2D body at all. The copy works at once: the impulse gives 4 / 2 = 2 and
// the ray finds it at (7, 3) before any frame has run, so both must see a body that was just
// created.
TEST(PhysicsBodies, TemplateCopiesGetTheirBodyWhereTheyArePlaced) {
    PhysicsTestWorld w;
    GameObject* tpl = w.engine().templates().Create("Bullet");
    auto* tplBody = tpl->AddComponent<Rigidbody2D>();
    tplBody->mass = 2;
    tpl->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    w.Frames(1);
    EXPECT_EQ(w.physics().boxBodyCount(), 0u) << "templates are never simulated";
    GameObject* copy = w.scene().Instantiate(*tpl, {7, 3, 0}, 90);
    w.Body(copy)->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(w.Body(copy)->velocity().x, 2, 1e-4f) << "impulse / mass before the first step";
    const RaycastHit2D hit = Physics2D::Raycast(w.scene(), {7, 10}, {0, -1}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject, copy);
    EXPECT_NEAR(hit.point.y, 3.25f, 0.02f);
    w.Frames(15);
    // The 15 frames are half a second, so a speed of 2 adds 1 unit.
    EXPECT_NEAR(copy->position().x, 7 + 2 * 0.5f, 0.05f);
    EXPECT_NEAR(copy->rotation(), 90, 1e-3f);
    EXPECT_EQ(tpl->position().x, 0) << "the template stays where it was";
}

// Time stops in two ways, by a time scale of 0 or by a step length of 0. The latter has to mean no
// steps at all, since no number of empty steps would ever fill a frame.
TEST(PhysicsBodies, NoStepsWhileTimeScaleOrStepLengthIsZero) {
    struct Case {
        const char* name;
        float timeScale, fixedDelta;
        bool moves;
    };
    const Case cases[] = {
        {"running", 1, 0.02f, true},        {"paused", 0, 0.02f, false},
        {"step length 0", 1, 0, false},     {"pause button: both 0", 0, 0, false},
        {"slow motion", 0.5f, 0.02f, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PhysicsTestWorld w;
        GameObject* ball = w.Ball("Ball", {0, 0});
        w.Body(ball)->SetVelocity({3, 0});
        w.time().timeScale = k.timeScale;
        w.time().fixedDeltaTime = k.fixedDelta;
        const int64_t steps = w.physics().stepCount();
        w.Frames(10);
        EXPECT_EQ(w.physics().stepCount() > steps, k.moves);
        EXPECT_EQ(ball->position().x > 0, k.moves);
        if (k.moves) {
            // The distance is speed times scaled time. The tolerance of 0.07 leaves room for one
            // step more or less, which is 3 * 0.02 = 0.06.
            EXPECT_NEAR(ball->position().x, 3 * 10 * TestWorld::kFrame * k.timeScale, 0.07f);
        }
    }
}

TEST(PhysicsBodies, AddingTheSystemToARunningSceneTakesInItsComponents) {
    TestWorld w;
    GameObject* ball = w.Create("Ball");
    ball->AddComponent<Rigidbody2D>()->SetVelocity({1, 0});  // no world yet: nothing to keep
    ball->AddComponent<CircleCollider2D>();
    w.Frames(1);
    // Added after the components are already in the scene, so the system has to collect the
    // existing ones and not just those added later.
    w.engine().AddSystem(std::make_unique<PhysicsSystem>());
    // This velocity counts, not the earlier 1: the ball must travel 3 units in the second.
    ball->GetComponent<Rigidbody2D>()->SetVelocity({3, 0});
    w.Seconds(1);
    EXPECT_NEAR(ball->position().x, 3, 0.07f);
}

// Scene data refers to classes and fields by name, so a renamed or unregistered one could no
// longer be filled from data. The class list is compared in full and in order; of the fields a
// selection is looked up.
TEST(PhysicsBodies, RegisteredForDataWithTheirFields) {
    ComponentRegistry registry;
    RegisterPhysicsComponents(registry);
    EXPECT_EQ(registry.names(), (std::vector<std::string>{"BoxCollider2D", "CircleCollider2D",
                                                          "PolygonCollider2D", "Rigidbody2D"}));
    struct Case {
        const char* cls;
        const char* field;
    };
    const Case fields[] = {{"Rigidbody2D", "bodyType"},       {"Rigidbody2D", "mass"},
                           {"Rigidbody2D", "freezeRotation"}, {"Rigidbody2D", "simulated"},
                           {"BoxCollider2D", "size"},         {"BoxCollider2D", "isTrigger"},
                           {"CircleCollider2D", "radius"},    {"CircleCollider2D", "offset"},
                           {"PolygonCollider2D", "points"},   {"PolygonCollider2D", "bounciness"}};
    for (const Case& k : fields) {
        SCOPED_TRACE(std::string(k.cls) + "." + k.field);
        const ClassInfoBase* info = registry.Find(k.cls);
        ASSERT_NE(info, nullptr);
        EXPECT_NE(info->FindField(k.field), nullptr);
    }
}

}  // namespace
