/*
 * Checks what happens when code inside a physics callback destroys, creates or alters objects, or
 * runs a query, and when a scene is unloaded while overlaps are live. Most tests hook a recorder's
 * onEvent so that it acts on a report, run the world for a while, then read what the recorders
 * kept. Volley supplies the crowded case: its recorders share one late counter and one journal, so
 * the results can still be read after the balls are gone.
 */
#include <gtest/gtest.h>

#include "support/PhysicsWorldFixture.h"

namespace {

// Three balls that reach the wall in the same step.
struct Volley {
    // The recorders keep the addresses of late and journal, so a Volley has to stay where it was
    // built; a copy would hold a counter and a journal that no recorder writes to.
    explicit Volley(PhysicsTestWorld& w, bool triggerWall = false) {
        wall = w.Block("Wall", {3, 0}, {1, 20}, triggerWall);
        wallLog = w.Record(wall);
        wallLog->lateSink = &late;
        wallLog->journal = &journal;
        for (int i = 0; i < 3; ++i) {
            // i = 0, 1, 2 gives y = -2, 0, 2: all within the 20-high wall and level in x, so equal
            // speeds bring them to it together.
            GameObject* b = w.Ball("Ball" + std::to_string(i), {0, 2.0f * static_cast<float>(i) - 2});
            w.Body(b)->SetVelocity({10, 0});
            balls.push_back(b);
            refs.emplace_back(b);
            ContactRecorder* log = w.Record(b);
            log->lateSink = &late;
            log->journal = &journal;
        }
    }
    // Entries of that kind written by the balls (their recorders may be gone by now).
    int BallCount(const std::string& kind) const {
        int n = 0;
        // Adds 1 for a line that starts with "Ball" and has the kind between spaces; the spaces
        // keep a kind from matching inside a longer word.
        for (const auto& line : journal)
            n += line.rfind("Ball", 0) == 0 && line.find(" " + kind + " ") != std::string::npos;
        return n;
    }
    GameObject* wall;
    ContactRecorder* wallLog;
    std::vector<GameObject*> balls;
    // A Ref tests false once its object is destroyed, which the raw pointers in balls cannot show.
    std::vector<Ref<GameObject>> refs;
    int late = 0;
    std::vector<std::string> journal;
};

TEST(PhysicsCallbacks, DestroyingAndCreatingInsideCallbacksIsSafe) {
    struct Case {
        const char* name;
        bool triggerWall;
        const char* kind;  // the callback that acts
    };
    const Case cases[] = {
        {"on collision", false, "collision"},
        {"on trigger enter", true, "enter"},
        {"on trigger stay", true, "stay"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PhysicsTestWorld w;
        GameObject* spark = w.engine().templates().Create("Spark");
        spark->AddComponent<Rigidbody2D>();
        spark->AddComponent<CircleCollider2D>()->radius = 0.25f;
        Volley v(w, k.triggerWall);
        std::vector<GameObject*> sparks;
        v.wallLog->onEvent = [&](ContactRecorder& self, const std::string& kind, Collider2D& other) {
            // In the stay row the enter reports are ignored here, so a ball lives until its first
            // stay.
            if (kind != k.kind) return;
            Scene& s = self.scene();
            // Taken before Destroy, because the copy is placed relative to the ball.
            Vec3 at = other.gameObject()->position() + Vec3{0, 0.3f, 0};
            s.Destroy(other.gameObject());
            GameObject* copy = s.Instantiate(*spark, at + Vec3{-1, 0, 0}, 0);
            copy->GetComponent<Rigidbody2D>()->SetVelocity({-5, 0});
            sparks.push_back(copy);
        };
        w.Seconds(1);
        EXPECT_EQ(v.late, 0) << "no callback to or about an object already destroyed";
        for (const auto& r : v.refs) EXPECT_FALSE(r);
        ASSERT_EQ(sparks.size(), 3u) << "each ball is handled once";
        // A copy starts near x = 1 and flies left at 5 units a second; one that was never stepped
        // would still be near 1 and miss the 0.5 limit.
        for (GameObject* s : sparks) {
            EXPECT_LT(s->position().x, 0.5f) << "the copies made inside the callback are simulated";
        }
        EXPECT_EQ(v.wallLog->Count("collision", "Spark(Clone)"), 0);
    }
}

TEST(PhysicsCallbacks, NoCallbackReachesAnObjectDestroyedEarlierInTheSameStep) {
    PhysicsTestWorld w;
    Volley v(w, true);
    // The first report the zone hears destroys every ball.
    v.wallLog->onEvent = [&](ContactRecorder& self, const std::string&, Collider2D&) {
        for (GameObject* b : v.balls) self.scene().Destroy(b);
    };
    w.Seconds(1);
    EXPECT_EQ(v.late, 0);
    EXPECT_EQ(v.wallLog->log.size(), 1u) << "the other balls' enters were dropped";
    // The order of the two sides of a pair is left open: one ball may log its enter before the
    // wall's handler runs.
    EXPECT_LE(v.BallCount("enter"), 1) << "at most the ball whose side came first";
    EXPECT_EQ(v.BallCount("stay"), 0);
}

TEST(PhysicsCallbacks, ChangesMadeInsideCallbacksApplyAtTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(GameObject* ball)> act;
        bool passesThrough;
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject* b) { b->GetComponent<Collider2D>()->SetEnabled(false); }, true},
        {"body not simulated", [](GameObject* b) { b->GetComponent<Rigidbody2D>()->SetSimulated(false); },
         false},
        {"made a trigger", [](GameObject* b) { b->GetComponent<Collider2D>()->SetTrigger(true); }, true},
        {"body made static",
         [](GameObject* b) { b->GetComponent<Rigidbody2D>()->SetBodyType(BodyType::Static); }, false},
        {"teleported",
         [](GameObject* b) {
             // Even at the full 10 units a second for the remaining 0.8 s the ball would only get
             // back to about x = -12, far short of the wall.
             b->GetComponent<Rigidbody2D>()->SetPosition({-20, 0});
         },
         false},
        {"body removed", [](GameObject* b) { b->scene()->Destroy(b->GetComponent<Rigidbody2D>()); }, false},
        {"collider removed", [](GameObject* b) { b->scene()->Destroy(b->GetComponent<Collider2D>()); }, true},
        {"object deactivated", [](GameObject* b) { b->SetActive(false); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PhysicsTestWorld w;
        GameObject* wall = w.Block("Wall", {3, 0}, {1, 4});
        GameObject* ball = w.Ball("Ball", {0, 0});
        auto* log = w.Record(ball);
        bool acted = false;
        log->onEvent = [&](ContactRecorder& self, const std::string& kind, Collider2D&) {
            // Limits the change to the first hit; a later one would look up a collider or body
            // that the change may have removed.
            if (kind == "collision" && !acted) {
                acted = true;
                k.act(self.gameObject());
            }
        };
        w.Record(wall);
        w.Body(ball)->SetVelocity({10, 0});
        w.Seconds(1);
        ASSERT_TRUE(acted);
        EXPECT_EQ(log->lateCalls, 0);
        if (k.passesThrough) {
            // Still moving with the velocity it had when it hit: nothing holds it any more.
            w.Body(ball)->SetVelocity({10, 0});
            // Half a second at 10 adds 5 units, taking a ball from about x = 2 to about 7. At 4.0
            // its back edge has just cleared the wall's far face at 3.5.
            w.Seconds(0.5f);
            EXPECT_GT(ball->position().x, 4.0f);
        } else {
            // The wall's near face is at 2.5 and the ball's radius 0.5, so it rests at 2.0; 0.1 is
            // slack.
            EXPECT_LT(ball->position().x, 2.1f);
        }
    }
}

TEST(PhysicsCallbacks, QueriesInsideCallbacksSeeObjectsCreatedThere) {
    PhysicsTestWorld w;
    GameObject* wall = w.Block("Wall", {3, 0}, {1, 4});
    GameObject* ball = w.Ball("Ball", {0, 0});
    auto* log = w.Record(wall);
    std::string seen;
    log->onEvent = [&](ContactRecorder& self, const std::string& kind, Collider2D&) {
        // seen doubles as the once-only flag, since either outcome below puts a word in it.
        if (kind != "collision" || !seen.empty()) return;
        GameObject* post = self.scene().CreateObject("Post");
        post->SetPosition({0, 10, 0});
        post->AddComponent<BoxCollider2D>();
        // The ray runs down x = 0 from y = 20 to -10. The ball has left that line for the wall, so
        // only the new post can be hit.
        const RaycastHit2D hit = Physics2D::Raycast(self.scene(), {0, 20}, {0, -1}, 30);
        seen = hit ? hit.gameObject->name : "nothing";
    };
    w.Body(ball)->SetVelocity({10, 0});
    w.Seconds(1);
    EXPECT_EQ(seen, "Post");
}

TEST(PhysicsCallbacks, SceneUnloadWithLiveContactsIsClean) {
    PhysicsTestWorld w;
    for (int i = 0; i < 20; ++i) {
        GameObject* zone = w.Block("Zone" + std::to_string(i), {static_cast<float>(i), 0}, {2, 2}, true);
        w.Record(zone);
        GameObject* child =
            w.Create("Child", {}, w.Ball("Ball" + std::to_string(i), {static_cast<float>(i), 0}));
        child->AddComponent<BoxCollider2D>();
    }
    w.Frames(3);
    // Makes sure the unload really happens with overlaps open; without them the rest would prove
    // nothing.
    EXPECT_GT(w.physics().overlapCount(), 0u);
    ASSERT_TRUE(w.engine().LoadSceneNow("Next"));
    ASSERT_NE(w.scene().service<PhysicsWorld>(), nullptr) << "a new scene gets its own world";
    EXPECT_EQ(w.physics().boxBodyCount(), 0u);
    // No check follows: the new scene only has to step without tripping over anything left from
    // the old one.
    w.Frames(2);
}

}  // namespace
