// Physics layer against raw Box2D on the same world: 500 dynamic circles bouncing in a walled 70 x 40
// arena, plus 50 all-hits ray casts per frame. A frame here is one physics step of 0.02 s and the rays.
// Our side goes through the engine's entry point (PhysicsSystem::PhysicsStep: transform sync, Box2D step,
// write-back, contact callbacks) and Physics2D::RaycastAll; the raw side builds the same b2World directly
// and collects and sorts ray hits itself.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr int kBodies = 500;
constexpr int kRays = 50;
constexpr float kWidth = 70, kHeight = 40, kWallThickness = 1;
constexpr float kRadius = 0.4f;
constexpr float kStep = 0.02f;
constexpr int kFramesPerRun = 2000;
constexpr int kWarmupFrames = 100;

// Milliseconds per frame, keyed by benchmark function name. Collector::ReportRuns fills it while
// the benchmarks run, and main reads it only after they have finished.
std::map<std::string, double> g_results;

struct BallStart {
    float x, y, vx, vy;
};

// The same starting state for both sides: a grid of balls with pseudo-random velocities.
std::vector<BallStart> Starts() {
    std::vector<BallStart> out;
    // A fixed seed and unsigned arithmetic, which wraps modulo 2^32, make both arenas get
    // identical balls. Dropping the low 8 bits leaves a 24-bit value, which a float holds exactly,
    // so next() is at least 0 and below 1.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    const int cols = 25;
    for (int i = 0; i < kBodies; ++i) {
        // Columns run from x = 2 to 64.4 and the 20 rows from y = 2 to 36.2. The spacing of 2.6 by
        // 1.8 exceeds the ball diameter of 0.8, so no ball starts overlapping another or a wall.
        const float x = 2.0f + static_cast<float>(i % cols) * 2.6f;
        const float y = 2.0f + static_cast<float>(i / cols) * 1.8f;
        // Each velocity component falls between -10 and 10. The braces evaluate left to right, so
        // vx takes its random value before vy.
        out.push_back({x, y, (next() - 0.5f) * 20, (next() - 0.5f) * 20});
    }
    return out;
}

struct Ray {
    Vec2 origin, dir;
};

// Rays across the arena in a fan that turns a little every frame.
void FrameRays(int frame, Ray* rays) {
    for (int i = 0; i < kRays; ++i) {
        // Fifty steps of 7.2 make a full 360 turn. Each frame shifts the whole fan by 1 and wraps
        // after 360 frames.
        const float angle = static_cast<float>(i) * 7.2f + static_cast<float>(frame % 360);
        // The origins cycle through x = 29, 32, 35, 38 and 41 at mid-height, y = 20.
        rays[i].origin = {kWidth * 0.5f + static_cast<float>(i % 5) * 3 - 6, kHeight * 0.5f};
        rays[i].dir = Rotate({1, 0}, angle);
    }
}
// Longer than the distance from any ray origin to the farthest inner corner, about 45.6, so a ray
// always reaches a wall. RawCollector also uses it to turn a fraction into a distance.
constexpr float kRayLength = 80;

struct WallBox {
    float x, y, w, h;
};
// Centres and full sizes, placed so that the inner faces lie exactly at 0 and 70 across and 0 and
// 40 up. The two horizontal walls are 72 wide, which closes the corners.
const WallBox kWalls[] = {
    {kWidth * 0.5f, -kWallThickness * 0.5f, kWidth + 2 * kWallThickness, kWallThickness},
    {kWidth * 0.5f, kHeight + kWallThickness * 0.5f, kWidth + 2 * kWallThickness, kWallThickness},
    {-kWallThickness * 0.5f, kHeight * 0.5f, kWallThickness, kHeight},
    {kWidth + kWallThickness * 0.5f, kHeight * 0.5f, kWallThickness, kHeight},
};

// --- Our layer ---

struct LayerArena {
    LayerArena() {
        // The scene has to be loaded before engine.scene() is used to fill it.
        engine.LoadSceneNow("Bench");
        physics = engine.AddSystem(std::make_unique<PhysicsSystem>());
        Scene& s = engine.scene();
        for (const WallBox& wb : kWalls) {
            GameObject* wall = s.CreateObject("Wall");
            wall->tag = "Wall";
            wall->SetPosition({wb.x, wb.y, 0});
            auto* box = wall->AddComponent<BoxCollider2D>();
            box->size = {wb.w, wb.h};
            box->friction = 0;
            box->bounciness = 1;
        }
        for (const BallStart& b : Starts()) {
            GameObject* ball = s.CreateObject("Ball");
            ball->SetPosition({b.x, b.y, 0});
            auto* rb = ball->AddComponent<Rigidbody2D>();
            rb->mass = 1;
            rb->angularDrag = 0;
            auto* c = ball->AddComponent<CircleCollider2D>();
            c->radius = kRadius;
            c->friction = 0;
            c->bounciness = 1;
            rb->SetVelocity({b.vx, b.vy});
        }
    }
    void Frame(int frame) {
        Scene& s = engine.scene();
        physics->PhysicsStep(s, kStep);
        Ray rays[kRays];
        FrameRays(frame, rays);
        for (const Ray& r : rays) {
            auto hits = Physics2D::RaycastAll(s, r.origin, r.dir, kRayLength);
            // Makes the result count as used, so the compiler cannot drop the ray cast.
            benchmark::DoNotOptimize(hits.data());
        }
    }
    Engine engine;
    // Does not own the system: the unique_ptr was handed to the engine, which is declared in this
    // same struct.
    PhysicsSystem* physics = nullptr;
};

// --- Raw Box2D ---

struct RawHit {
    b2Fixture* fixture;
    b2Vec2 point, normal;
    float distance;
};

// Gathers every solid fixture along one ray. Box2D reports them in no particular order, which is
// why Frame sorts afterwards. The vector is borrowed and must outlive the collector.
class RawCollector : public b2RayCastCallback {
public:
    explicit RawCollector(std::vector<RawHit>& out) : out_(out) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        // Returning -1 makes Box2D ignore this fixture and carry on.
        if (f->IsSensor()) return -1;
        out_.push_back({f, p, n, fraction * kRayLength});
        // Returning 1 leaves the ray at full length. Returning the fraction would clip it and lose
        // hits farther away.
        return 1;
    }

private:
    std::vector<RawHit>& out_;
};

struct RawArena {
    RawArena() : world(b2Vec2(0, 0)) {
        world.SetAllowSleeping(false);  // as in our layer, so both sides simulate the same bodies
        for (const WallBox& wb : kWalls) {
            b2BodyDef def;
            def.position.Set(wb.x, wb.y);
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            // SetAsBox takes half extents, so the full wall sizes are halved here.
            box.SetAsBox(wb.w * 0.5f, wb.h * 0.5f);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.friction = 0;
            fd.restitution = 1;
            // CreateFixture clones the shape, so the local box may go out of scope after each
            // pass.
            body->CreateFixture(&fd);
        }
        for (const BallStart& b : Starts()) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(b.x, b.y);
            def.linearVelocity.Set(b.vx, b.vy);
            b2Body* body = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = kRadius;
            b2FixtureDef fd;
            fd.shape = &circle;
            // Box2D derives mass from density times area. With radius 0.4 the area is about 0.503,
            // so a density of about 1.99 gives a mass of 1, matching rb->mass on the other side.
            fd.density = 1.0f / (b2_pi * kRadius * kRadius);  // mass 1
            fd.friction = 0;
            fd.restitution = 1;
            body->CreateFixture(&fd);
        }
    }
    void Frame(int frame) {
        // 8 velocity iterations and 3 position iterations per step.
        world.Step(kStep, 8, 3);
        Ray rays[kRays];
        FrameRays(frame, rays);
        for (const Ray& r : rays) {
            std::vector<RawHit> hits;
            RawCollector collector(hits);
            const b2Vec2 from(r.origin.x, r.origin.y);
            // The ray ends 80 units along dir, so a fraction of 0.25 becomes a distance of 20.
            world.RayCast(&collector, from, from + kRayLength * b2Vec2(r.dir.x, r.dir.y));
            std::sort(hits.begin(), hits.end(),
                      [](const RawHit& a, const RawHit& b) { return a.distance < b.distance; });
            benchmark::DoNotOptimize(hits.data());
        }
    }
    b2World world;
};

// Arena needs a default constructor and Frame(int). Building, warming up and destroying it all
// happen with the timer paused, so only the kFramesPerRun frames are measured.
template <class Arena>
void RunArena(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto arena = std::make_unique<Arena>();
        for (int f = 0; f < kWarmupFrames; ++f) arena->Frame(f);
        state.ResumeTiming();
        // Frame numbers continue at 100, so the ray fan goes on turning from where the warm-up
        // left it.
        for (int f = 0; f < kFramesPerRun; ++f) arena->Frame(kWarmupFrames + f);
        state.PauseTiming();
        // Destroys the arena while the timer is still paused. Left to the end of the scope, the
        // destructor would run after timing resumed.
        arena.reset();
        state.ResumeTiming();
    }
}

void BM_PhysicsLayer(benchmark::State& state) {
    RunArena<LayerArena>(state);
}
void BM_RawBox2D(benchmark::State& state) {
    RunArena<RawArena>(state);
}
// One iteration already covers 2000 frames, so the library need not search for a count. Each of
// the five repetitions starts from a fresh arena.
BENCHMARK(BM_RawBox2D)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_PhysicsLayer)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// Keeps the fastest repetition of each benchmark: the least disturbed by other work on the machine.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            // With repetitions the library also reports aggregates such as mean and median, which
            // must not compete for the minimum.
            if (r.run_type != Run::RT_Iteration) continue;
            // The bare function name leaves out the suffixes for iterations and repeats, so it
            // matches the keys main looks up.
            const std::string name = r.run_name.function_name;
            // The adjusted time is in the benchmark's own unit, milliseconds here. A run of 1000
            // ms gives 0.5 ms per frame.
            const double ms = r.GetAdjustedRealTime() / kFramesPerRun;
            auto it = g_results.find(name);
            if (it == g_results.end() || ms < it->second) g_results[name] = ms;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A benchmark left out by a command-line filter reads as 0 here, and the ratio is then printed
    // as 0 instead of dividing by zero.
    const double ours = g_results["BM_PhysicsLayer"], raw = g_results["BM_RawBox2D"];
    std::printf("MS_PER_FRAME physics_layer %.4f\n", ours);
    std::printf("MS_PER_FRAME raw_box2d %.4f\n", raw);
    std::printf("RATIO physics_layer_vs_raw_box2d %.3f\n", raw > 0 ? ours / raw : 0.0);
    return 0;
}
