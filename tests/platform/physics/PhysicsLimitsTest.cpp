// Shapes, masses and crowds that Box2D cannot take (it asserts, overflows or stalls) never reach it: such a
// shape takes no part in physics with one warning, and the rest of the world goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "support/PhysicsWorldFixture.h"

namespace {

// Matches on a part of the text, so the tests do not depend on the full wording. It tells whether
// such a warning was given, not how often.
bool Warned(const LogCapture& log, const std::string& part) {
    for (const std::string& w : log.warnings()) {
        if (w.find(part) != std::string::npos) return true;
    }
    return false;
}

// The build function runs after the object has its body, and adds the one collider under test.
struct ShapeCase {
    const char* name;  // also the object's name: warnings come once per object name
    std::function<void(GameObject&)> build;
};

TEST(PhysicsLimits, AShapeBeyondWhatBox2DTakesIsLeftOutAndTheRestCollides) {
    const float huge = std::numeric_limits<float>::max();
    const ShapeCase cases[] = {
        {"CircleRadius1e20", [](GameObject& o) { o.AddComponent<CircleCollider2D>()->radius = 1e20f; }},
        {"BoxNearTheFloatLimit",
         [huge](GameObject& o) {
             // Size and scale are each the largest float, so multiplying them overflows to
             // infinity. The check has to cope with that as well as with large finite results.
             o.SetLocalScale({huge, huge, 1});
             o.AddComponent<BoxCollider2D>()->size = {huge, huge};
         }},
        {"PolygonFarOut",
         [](GameObject& o) {
             // The triangle is small and sound in itself; what rules it out is its distance of
             // 200,000 units from the body, twice the allowed reach.
             o.AddComponent<PolygonCollider2D>()->points = {{2e5f, 0}, {2e5f + 1, 0}, {2e5f, 1}};
         }},
        {"ScaledPastTheReach",
         [](GameObject& o) {
             o.SetLocalScale({1e30f, 1e30f, 1});
             o.AddComponent<CircleCollider2D>();
         }},
        {"NaNRadius", [](GameObject& o) { o.AddComponent<CircleCollider2D>()->radius = std::nanf(""); }},
    };
    for (const ShapeCase& k : cases) {
        SCOPED_TRACE(k.name);
        LogCapture log;
        PhysicsTestWorld w;
        GameObject* bad = w.Create(k.name, {0, 0});
        bad->AddComponent<Rigidbody2D>();
        k.build(*bad);
        GameObject* ball = w.Ball("Ball", {-3, 0});
        // The ball passes over the bad object's place at the origin on its way. The wall's near
        // face is at x = 2.5, at most 5.5 units from the start, which 8 units a second covers in
        // under 0.7 s, so one second is enough for the hit.
        w.Block("Wall", {3, 0}, {1, 6});
        auto* hits = w.Record(ball);
        w.Body(ball)->SetVelocity({8, 0});
        w.Seconds(1);
        EXPECT_EQ(w.physics().fixtureCount(), 2u) << "only the ball and the wall have shapes";
        EXPECT_TRUE(Warned(log, std::string("on \"") + k.name + "\" reaches farther than 100000 units"));
        EXPECT_EQ(hits->Count("collision", "Wall"), 1) << "the world goes on around the left-out shape";
    }
}

TEST(PhysicsLimits, ATinyShapeFarFromItsBodyStillGetsAUsableMass) {
    // Box2D's own float sums of such a body's inertia cancel to zero, which it asserts on.
    for (const float mass : {1.0f, Rigidbody2D::kMaxMass, 1e30f}) {
        SCOPED_TRACE(mass);
        PhysicsTestWorld w;
        GameObject* o = w.Create("FarOffDot", {0, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->mass = mass;
        auto* dot = o->AddComponent<CircleCollider2D>();
        dot->radius = 0.001f;
        // The dot is about 14,140 units from its body, within the reach of 100,000, so it must be
        // kept. The square of that distance is about 2e8 against 1e-6 for the radius; a float
        // holds about seven digits, so the dot's own share is lost in the sum.
        dot->offset = {9999, 9999};
        rb->SetVelocity({1, 0});
        w.Seconds(0.5f);
        EXPECT_EQ(w.physics().fixtureCount(), 1u);
        EXPECT_TRUE(std::isfinite(o->position().x));
        EXPECT_GT(o->position().x, 0.1f) << "the body moves as a body";
    }
}

// The balls are spread over only 0.259 units, so practically the whole heap overlaps. The lower
// bound on contacts guards against passing merely because nothing collided; the upper one is the
// cap that the warning names.
TEST(PhysicsLimits, AHeapOfOverlappingBodiesKeepsABoundedNumberOfContacts) {
    LogCapture log;
    PhysicsTestWorld w;
    // 260 balls on one spot: 33,670 pairs, more than the world keeps.
    for (int i = 0; i < 260; ++i) w.Ball("Heap" + std::to_string(i), {i * 0.001f, 0});
    w.Frames(2);
    EXPECT_GT(w.physics().contactCount(), 1000u) << "the heap does collide";
    EXPECT_LE(w.physics().contactCount(), 20000u);
    EXPECT_TRUE(Warned(log, "more than 20000 pairs of colliders touch at once"));
}

// At a step of 1e-9 s a single frame would need some 33 million steps and the game would stall.
// The distance shows that the steps really run at the least length: 33 steps of 1 ms at 3 units a
// second give 0.099.
TEST(PhysicsLimits, AStepShorterThanTheLeastRunsAtTheLeast) {
    for (const float step : {1e-9f, 1e-6f, 0.0005f}) {
        SCOPED_TRACE(step);
        PhysicsTestWorld w;
        w.time().fixedDeltaTime = step;
        GameObject* ball = w.Ball("Ball", {0, 0});
        w.Body(ball)->SetVelocity({3, 0});
        w.Frames(1);
        // A 1/30 s frame is 33 steps of 1 ms (34 with the accumulator's rounding).
        EXPECT_GE(w.stepCount(), 33);
        EXPECT_LE(w.stepCount(), 34);
        EXPECT_NEAR(ball->position().x, 3 * w.stepCount() * kMinFixedDeltaTime, 1e-3f);
        EXPECT_EQ(w.time().fixedDeltaTime, step) << "what the game set stays as it set it";
    }
}

// The function gets both the object and its body, since a script can reach the physics through
// either one.
struct WildCase {
    const char* name;
    std::function<void(GameObject&, Rigidbody2D&)> set;  // what a script does to a moving ball
};

// Scaling an object to nothing is a normal way to hide it, so its collider drops out without a
// word. A collider whose own values have no area is reported by name.
TEST(PhysicsLimits, AShapeScaledToNothingIsLeftOutQuietlyButAShapeWithoutAreaIsNamed) {
    struct Case {
        const char* name;
        bool ownArea;  // the collider's own values have area; only the object's scale takes it away
        std::function<void(GameObject&)> build;
    } cases[] = {
        {"ShrunkCircle", true,
         [](GameObject& o) {
             o.AddComponent<CircleCollider2D>()->radius = 0.5f;
             o.SetLocalScale({0, 0, 1});
         }},
        {"ShrunkBox", true,
         [](GameObject& o) {
             o.AddComponent<BoxCollider2D>()->size = {1, 1};
             o.SetLocalScale({0, 0, 1});
         }},
        {"ZeroRadius", false, [](GameObject& o) { o.AddComponent<CircleCollider2D>()->radius = 0; }},
        {"FlatBox", false,
         [](GameObject& o) {
             o.AddComponent<BoxCollider2D>()->size = {1, 0};
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LogCapture log;
        PhysicsTestWorld w;
        GameObject* o = w.Create(k.name, {0, 0});
        o->AddComponent<Rigidbody2D>();
        k.build(*o);
        w.Frames(2);
        EXPECT_EQ(w.physics().fixtureCount(), 0u);
        // One check covers both kinds: the warning must be there when the collider's own values
        // lack area and must be absent when only the scale took it away.
        EXPECT_EQ(Warned(log, std::string("on \"") + k.name + "\" has no area"), !k.ownArea);
        if (k.ownArea) {
            o->SetLocalScale({1, 1, 1});  // grown back: it collides again
            w.Frames(1);
            EXPECT_EQ(w.physics().fixtureCount(), 1u);
        }
    }
}

TEST(PhysicsLimits, WildValuesAScriptSetsAreSaturatedBeforeBox2DSeesThem) {
    // Close to the largest float, about 3.4e38, so that doubling it or multiplying it by an
    // ordinary factor can already overflow to infinity.
    const float huge = 3e38f;
    const WildCase cases[] = {
        {"negative drag", [](GameObject&, Rigidbody2D& rb) { rb.linearDrag = -50; }},
        {"negative angular drag", [](GameObject&, Rigidbody2D& rb) { rb.angularDrag = -1e30f; }},
        {"huge drag", [huge](GameObject&, Rigidbody2D& rb) { rb.linearDrag = huge; }},
        {"huge gravity", [huge](GameObject&, Rigidbody2D& rb) { rb.gravityScale = -huge; }},
        {"huge velocity",
         [huge](GameObject&, Rigidbody2D& rb) {
             rb.SetVelocity({huge, -huge});
         }},
        {"velocity not a number",
         [](GameObject&, Rigidbody2D& rb) {
             rb.SetVelocity({std::nanf(""), 1});
         }},
        {"huge spin", [huge](GameObject&, Rigidbody2D& rb) { rb.SetAngularVelocity(huge); }},
        {"huge force",
         [huge](GameObject&, Rigidbody2D& rb) {
             rb.AddForce({huge, huge});
         }},
        {"huge impulse",
         [huge](GameObject&, Rigidbody2D& rb) {
             rb.AddForce({huge, 0}, ForceMode2D::Impulse);
         }},
        {"huge torque", [huge](GameObject&, Rigidbody2D& rb) { rb.AddTorque(huge); }},
        {"move far away",
         [huge](GameObject&, Rigidbody2D& rb) {
             rb.MovePosition({huge, huge});
         }},
        {"object moved far away",
         [huge](GameObject& o, Rigidbody2D&) {
             o.SetPosition({-huge, huge, 0});
         }},
        {"object turned far", [huge](GameObject& o, Rigidbody2D&) { o.SetRotation(huge); }},
    };
    for (const WildCase& k : cases) {
        SCOPED_TRACE(k.name);
        PhysicsTestWorld w;
        GameObject* ball = w.Ball("Ball", {0, 0});
        w.Block("Wall", {3, 0}, {1, 6});
        Rigidbody2D* rb = w.Body(ball);
        // The ball is already moving and simulated when the wild value arrives, so the cases test
        // changes to a live body rather than the values it was made with.
        rb->SetVelocity({2, 0});
        w.Frames(1);  // the body exists
        k.set(*ball, *rb);
        w.Seconds(1);  // Box2D asserts (the test aborts) on a value it cannot take
        // One infinity or NaN would spread into every later position and velocity, so both are
        // checked after a full second of steps.
        EXPECT_TRUE(std::isfinite(ball->position().x) && std::isfinite(ball->position().y));
        EXPECT_TRUE(std::isfinite(rb->velocity().x) && std::isfinite(rb->velocity().y));
        EXPECT_LE(std::fabs(rb->velocity().x), 1e9f);
    }
}

// Box2D slows a body by dividing its velocity by 1 + step * drag. With a drag of -5 and a step of
// 0.02 s that is 0.9, so the body would gain about 11 percent each step. These values are set
// before the body exists, which is a different path from changing a live one.
TEST(PhysicsLimits, NegativeDragOfANewBodyIsNoDrag) {
    PhysicsTestWorld w;
    GameObject* ball = w.Create("Ball", {0, 0});
    auto* rb = ball->AddComponent<Rigidbody2D>();
    rb->linearDrag = -5;  // set before the body is made
    rb->angularDrag = -5;
    ball->AddComponent<CircleCollider2D>();
    rb->SetVelocity({3, 0});
    w.Seconds(1);
    EXPECT_NEAR(rb->velocity().x, 3, 1e-4f) << "drag below 0 counts as none, never as a speed-up";
}

}  // namespace
