// However many particles a system's fields ask for, at start or set by game code later, it keeps at most
// ParticleSystem::kMaxParticles: a burst of 5e7 or a cap of 2e9 never exhausts memory.
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "support/TestWorld.h"

namespace {

struct Ask {
    const char* name;
    int burst, maxParticles;
    float rate;
};

TEST(ParticleLimits, NoSystemKeepsMoreThanTheEngineCap) {
    const Ask asks[] = {
        {"a huge burst and cap", 50'000'000, 2'000'000'000, 0},
        {"a rate beyond any count", 0, 2'000'000'000, 1e30f},
        {"both", 50'000'000, 2'000'000'000, 1e30f},
    };
    for (const Ask& a : asks) {
        SCOPED_TRACE(a.name);
        TestWorld w;
        auto* ps = w.CreateWith<ParticleSystem>("Fx");
        ps->burst = a.burst;
        ps->maxParticles = a.maxParticles;
        ps->rateOverTime = a.rate;
        ps->startLifetime = 100;
        w.Frames(3);
        EXPECT_EQ(ps->particleCount(), ParticleSystem::kMaxParticles);
        ps->Play();  // a second burst on a full system
        w.Frames(1);
        EXPECT_EQ(ps->particleCount(), ParticleSystem::kMaxParticles);
    }
}

TEST(ParticleLimits, ASmallerCapOfItsOwnStillHolds) {
    TestWorld w;
    auto* ps = w.CreateWith<ParticleSystem>("Fx");
    ps->burst = 500;
    ps->maxParticles = 120;
    ps->rateOverTime = 1e9f;
    ps->startLifetime = 100;
    w.Frames(2);
    EXPECT_EQ(ps->particleCount(), 120);
}

}  // namespace
