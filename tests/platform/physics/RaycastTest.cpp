/*
 * Casts rays and overlap circles into small worlds built per test, and compares the names, order
 * and geometry of what comes back. The RayLine tests share a row of four blocks on the x axis, so
 * an expected answer can be worked out from block centres and half sizes. Queries go through
 * static Physics2D calls that take the scene, while masks and the trigger setting come from the
 * layer table of the world that owns it. The last tests check that table by itself, then its
 * lifetime across scenes and engines.
 */
#include <gtest/gtest.h>

#include "support/PhysicsWorldFixture.h"

namespace {

// Keeps the order of the hits, so comparing the result with a list checks sorting as well as
// content. Each hit must hold an object, since its name is read without a check.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.gameObject->name);
    return out;
}

// Along +x from the origin: a solid block on Default, a trigger, an "Enemy" block and one on layer 2.
class RayLine : public ::testing::Test {
protected:
    void SetUp() override {
        w.Block("I", {8, 0}, {1, 1}, false,
                2);  // made first: creation order must not decide the order of hits
        w.Block("E", {6, 0}, {1, 1}, false, w.layers().NameToLayer("Enemy"));
        w.Block("T", {4, 0}, {1, 1}, true, 0);
        w.Block("A", {2, 0}, {1, 1}, false, 0);
    }
    PhysicsTestWorld w;
};

TEST_F(RayLine, AllHitsComeNearestFirstFilteredByMaskAndLength) {
    const int all = Physics2D::kAllLayers, enemy = w.layers().GetMask({"Enemy"}), noLayer2 = ~(1 << 2);
    struct Case {
        const char* name;
        Vec2 origin, dir;
        float length;
        int mask;
        std::vector<std::string> hits;
    };
    const Case cases[] = {
        {"every layer", {0, 0}, {1, 0}, 20, all, {"A", "E", "I"}},
        {"from the far end", {10, 0}, {-1, 0}, 20, all, {"I", "E", "A"}},
        {"the Enemy layer only", {0, 0}, {1, 0}, 20, enemy, {"E"}},
        {"every layer but 2", {0, 0}, {1, 0}, 20, noLayer2, {"A", "E"}},
        {"too short to reach the enemy", {0, 0}, {1, 0}, 5, all, {"A"}},
        {"direction need not be unit length", {0, 0}, {7, 0}, 6, all, {"A", "E"}},
        {"empty mask", {0, 0}, {1, 0}, 20, 0, {}},
        {"starting inside a collider skips it", {2, 0}, {1, 0}, 20, all, {"E", "I"}},
        {"zero direction", {0, 0}, {0, 0}, 20, all, {}},
        {"zero length", {0, 0}, {1, 0}, 0, all, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto hits = Physics2D::RaycastAll(w.scene(), k.origin, k.dir, k.length, k.mask);
        EXPECT_EQ(Names(hits), k.hits);
        // The single-hit query must agree with the front of the full list for the same arguments,
        // including the cases that find nothing.
        const RaycastHit2D first = Physics2D::Raycast(w.scene(), k.origin, k.dir, k.length, k.mask);
        // A miss tests false, and only a real hit has its object read.
        EXPECT_EQ(first ? first.gameObject->name : "", k.hits.empty() ? "" : k.hits.front());
        // Strictly less, so two hits at an equal distance, such as one collider reported twice,
        // would fail too.
        for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    }
}

TEST_F(RayLine, HitsGivePointNormalAndDistance) {
    const auto hits = Physics2D::RaycastAll(w.scene(), {0, 0}, {1, 0}, 20);
    ASSERT_EQ(hits.size(), 3u);
    // Centre minus half the width for A, E and I: 2 - 0.5, 6 - 0.5 and 8 - 0.5. With the origin at
    // x = 0 these serve as both distance and point.x.
    const float faces[] = {1.5f, 5.5f, 7.5f};
    for (size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE(hits[i].gameObject->name);
        EXPECT_NEAR(hits[i].distance, faces[i], 0.02f);
        EXPECT_NEAR(hits[i].point.x, faces[i], 0.02f);
        EXPECT_NEAR(hits[i].point.y, 0, 1e-4f);
        // The ray travels along +x and meets the left faces, so the normal points back towards its
        // start.
        EXPECT_NEAR(hits[i].normal.x, -1, 1e-4f);
        EXPECT_EQ(hits[i].collider, hits[i].gameObject->GetComponent<Collider2D>());
    }
}

TEST_F(RayLine, TriggersReportOnlyWhenQueriesAreToldTo) {
    EXPECT_EQ(Names(Physics2D::RaycastAll(w.scene(), {0, 0}, {1, 0}, 20)),
              (std::vector<std::string>{"A", "E", "I"}));
    w.layers().SetQueriesHitTriggers(true);
    EXPECT_EQ(Names(Physics2D::RaycastAll(w.scene(), {0, 0}, {1, 0}, 20)),
              (std::vector<std::string>{"A", "T", "E", "I"}));
    // A circle of radius 0.2 at T's centre lies wholly within it and touches no other block, so
    // the one result can only be the trigger.
    EXPECT_EQ(Physics2D::OverlapCircleAll(w.scene(), {4, 0}, 0.2f).size(), 1u);
    w.layers().SetQueriesHitTriggers(false);
    EXPECT_TRUE(Physics2D::OverlapCircleAll(w.scene(), {4, 0}, 0.2f).empty());
}

TEST_F(RayLine, AnEnemyLayerColliderInFrontHidesAnEnemyAndOtherLayersDoNot) {
    // The targeting case: only the Enemy layer takes part, and the first collider on it is what is seen.
    const int enemy = w.layers().GetMask({"Enemy"});
    GameObject* target = w.Block("Target", {12, 0}, {1, 1}, false, w.layers().NameToLayer("Enemy"));
    target->tag = "Enemy";
    // The ray starts at x = 9, past the whole fixture row, whose last block ends at 8.5. Target's
    // near face is at 11.5.
    RaycastHit2D hit = Physics2D::Raycast(w.scene(), {9, 0}, {1, 0}, 100, enemy);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject, target) << "a Default-layer block between them would not matter";
    // Crate covers x from 10.25 to 10.75, squarely in front of Target, but its layer 0 is not in
    // the mask.
    w.Block("Crate", {10.5f, 0}, {0.5f, 0.5f}, false, 0);
    hit = Physics2D::Raycast(w.scene(), {9, 0}, {1, 0}, 100, enemy);
    EXPECT_EQ(hit.gameObject, target);
    // Shield's near face at 10.9 comes before Target's at 11.5. It matches by layer alone, so the
    // caller has to look at the tag to tell the two apart.
    GameObject* shield = w.Block("Shield", {11, 0}, {0.2f, 2}, false, w.layers().NameToLayer("Enemy"));
    hit = Physics2D::Raycast(w.scene(), {9, 0}, {1, 0}, 100, enemy);
    EXPECT_EQ(hit.gameObject, shield) << "an untagged Enemy-layer collider in front hides it";
}

TEST_F(RayLine, QueriesSeeChangesMadeSinceTheLastStep) {
    // The only frame run in this test. Each later change is followed by a query with no step
    // between, so the queries themselves must pick up pending changes.
    w.Frames(1);
    GameObject* a = w.scene().Find("A");
    a->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(Names(Physics2D::RaycastAll(w.scene(), {0, 0}, {1, 0}, 20)),
              (std::vector<std::string>{"E", "I"}));
    a->GetComponent<Collider2D>()->SetEnabled(true);
    w.Block("New", {1, 0}, {0.5f, 0.5f});
    EXPECT_EQ(Names(Physics2D::RaycastAll(w.scene(), {0, 0}, {1, 0}, 20)),
              (std::vector<std::string>{"New", "A", "E", "I"}))
        << "a collider added this frame is already there";
    // The mask 1 << 9 selects the new layer alone, so A is found only if its collider has been
    // re-filtered since the assignment.
    a->layer = 9;
    EXPECT_EQ(Names(Physics2D::RaycastAll(w.scene(), {0, 0}, {1, 0}, 20, 1 << 9)),
              (std::vector<std::string>{"A"}));
    w.scene().Destroy(a);
    EXPECT_EQ(Names(Physics2D::RaycastAll(w.scene(), {0, 0}, {1, 0}, 20, 1 << 9)),
              (std::vector<std::string>{}))
        << "an object on its way out is not seen";
}

TEST(PhysicsQueries, OverlapCircleFindsSolidCollidersItTouches) {
    PhysicsTestWorld w;
    w.Block("Near", {1, 0});
    w.Block("Far", {5, 0});
    // The ball's centre lies outside the query circle, but its lowest point is at 1.4 - 0.5 = 0.9,
    // inside the radius of 1. Touching is enough; the centre need not be covered.
    w.Ball("Ball", {0, 1.4f}, 0.5f);
    std::vector<std::string> names;
    for (Collider2D* c : Physics2D::OverlapCircleAll(w.scene(), {0, 0}, 1))
        names.push_back(c->gameObject()->name);
    // Sorted by name because this test makes no claim about the order of overlap results.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ball", "Near"}));
    EXPECT_TRUE(Physics2D::OverlapCircleAll(w.scene(), {0, 0}, 1, 1 << 4).empty());
}

TEST(PhysicsQueries, WithoutAPhysicsSystemQueriesFindNothing) {
    // A plain TestWorld has no physics, so a query must return an empty result even though a
    // collider lies in the scene.
    TestWorld w;
    w.Create("Block")->AddComponent<BoxCollider2D>();
    EXPECT_FALSE(Physics2D::Raycast(w.scene(), {-5, 0}, {1, 0}, 10));
    EXPECT_TRUE(Physics2D::RaycastAll(w.scene(), {-5, 0}, {1, 0}, 10).empty());
}

TEST(PhysicsLayers, NamesMasksAndMatrix) {
    PhysicsLayers layers;
    struct Case {
        const char* name;
        int layer;
    };
    const Case names[] = {{"Default", 0}, {"Ignore Raycast", 2}, {"UI", 5},
                          {"Enemy", 8},   {"Nope", -1},          {"", -1}};
    for (const Case& k : names) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(layers.NameToLayer(k.name), k.layer);
        // An unknown or empty name gives -1, which has no name to look up in return.
        if (k.layer >= 0) {
            EXPECT_EQ(layers.LayerToName(k.layer), k.name);
        }
    }
    // Layers run from 0 to 31, one per mask bit. Reading the name of 40 gives an empty string, and
    // naming it below has no effect.
    EXPECT_EQ(layers.LayerToName(40), "");
    EXPECT_EQ(layers.GetMask({"Enemy"}), 1 << 8);
    // A name that is not in the table adds no bit: the result is 1 + 256 = 257.
    EXPECT_EQ(layers.GetMask({"Default", "Enemy", "Nope"}), (1 << 0) | (1 << 8));
    layers.SetLayerName(9, "Wall");
    layers.SetLayerName(40, "Ignored");
    EXPECT_EQ(layers.NameToLayer("Wall"), 9);
    EXPECT_EQ(layers.NameToLayer("Ignored"), -1);

    EXPECT_TRUE(layers.GetLayerCollision(3, 4));
    const uint32_t before = layers.version();
    layers.SetLayerCollision(3, 4, false);
    EXPECT_NE(layers.version(), before) << "a change makes the worlds re-filter";
    // Set as (3, 4) and read as (4, 3): a pair has one setting, whichever layer comes first.
    EXPECT_FALSE(layers.GetLayerCollision(4, 3));
    // Row 3 has every other bit still set, since layers collide until told otherwise.
    EXPECT_EQ(layers.GetLayerCollisionMask(3), ~(1 << 4));
    // Replaces the whole row of layer 5, leaving it to collide only with itself. The change must
    // also reach the other rows, which is why (0, 5) is read from the far side.
    layers.SetLayerCollisionMask(5, 1 << 5);
    EXPECT_TRUE(layers.GetLayerCollision(5, 5));
    EXPECT_FALSE(layers.GetLayerCollision(0, 5));
    EXPECT_FALSE(layers.GetLayerCollision(5, 31));
    EXPECT_FALSE(layers.GetLayerCollision(-1, 0));
    EXPECT_EQ(layers.GetLayerCollisionMask(40), 0);
}

// The layer table belongs to the engine's physics backend: it lasts across scene loads, and another engine
// (another test, another run in the same process) starts from the defaults whatever this one set.
TEST(PhysicsLayers, EachEngineHasItsOwnTableForAllItsScenes) {
    PhysicsTestWorld first;
    first.layers().SetLayerName(9, "Wall");
    first.layers().SetLayerCollision(0, 9, false);
    first.layers().SetQueriesHitTriggers(true);
    first.Block("Zone", {3, 0}, {1, 1}, true, 9);
    // Zone is a trigger, so a hit here proves that the setting made through layers() governs the
    // world's own queries.
    EXPECT_TRUE(Physics2D::Raycast(first.scene(), {0, 0}, {1, 0}, 10)) << "the world queries by the table";
    EXPECT_EQ(Physics2D::Layers(first.scene()).NameToLayer("Wall"), 9);

    PhysicsTestWorld second;
    second.Block("Zone", {3, 0}, {1, 1}, true, 9);
    EXPECT_FALSE(Physics2D::Raycast(second.scene(), {0, 0}, {1, 0}, 10)) << "triggers hidden by default";
    EXPECT_EQ(Physics2D::Layers(second.scene()).NameToLayer("Wall"), -1);
    EXPECT_TRUE(second.layers().GetLayerCollision(0, 9));

    // The scene is replaced here, so first.scene() is asked for again below instead of being kept
    // in a variable.
    ASSERT_TRUE(first.engine().LoadSceneNow("Next"));
    EXPECT_EQ(Physics2D::Layers(first.scene()).NameToLayer("Wall"), 9) << "a new scene keeps the table";
    EXPECT_FALSE(Physics2D::Layers(first.scene()).GetLayerCollision(0, 9));

    TestWorld bare;  // no physics: the defaults, read only
    EXPECT_EQ(Physics2D::Layers(bare.scene()).NameToLayer("Enemy"), 8);
}

}  // namespace
