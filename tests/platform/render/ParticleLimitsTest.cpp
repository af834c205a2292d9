// However many particles a system's fields ask for, at start or set by game code later, it keeps at most
// ParticleSystem::kMaxParticles: a burst of 5e7 or a cap of 2e9 never exhausts memory.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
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

namespace {

TEST(ParticleLimits, AllSystemsTogetherKeepAtMostTheTotalCapWithOneWarning) {
    LogCapture log;
    TestWorld w;
    const int before = ParticleSystem::totalParticles();
    std::vector<ParticleSystem*> systems;
    // Each system alone stays under its own cap; together they ask for five times the total.
    const int each = ParticleSystem::kMaxParticles;
    const int count = 5 * ParticleSystem::kMaxTotalParticles / each;
    for (int i = 0; i < count; ++i) {
        auto* ps = w.CreateWith<ParticleSystem>("Fx" + std::to_string(i));
        ps->burst = each;
        ps->maxParticles = each;
        ps->rateOverTime = 0;
        ps->looping = false;
        ps->startLifetime = 100;
        systems.push_back(ps);
    }
    w.Frames(3);
    int live = 0;
    for (ParticleSystem* ps : systems) live += ps->particleCount();
    EXPECT_EQ(live + before, ParticleSystem::kMaxTotalParticles);
    EXPECT_EQ(ParticleSystem::totalParticles(), ParticleSystem::kMaxTotalParticles);
    int warnings = 0;
    for (const std::string& line : log.warnings())
        warnings += line.find("the most all systems together may hold") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    // Room made by one system is used again by the others.
    systems.front()->Clear();
    EXPECT_EQ(ParticleSystem::totalParticles(), ParticleSystem::kMaxTotalParticles - each);
    systems.back()->Clear();
    systems.back()->Play();
    EXPECT_EQ(systems.back()->particleCount(), each);
}

TEST(ParticleLimits, CopiesAndDestroyedSystemsKeepTheTotalExact) {
    const int before = ParticleSystem::totalParticles();
    {
        TestWorld w;
        auto* ps = w.CreateWith<ParticleSystem>("Fx");
        ps->burst = 50;
        ps->rateOverTime = 0;
        ps->looping = false;
        ps->startLifetime = 100;
        w.Frames(1);
        EXPECT_EQ(ParticleSystem::totalParticles(), before + 50);
        w.scene().Instantiate(*ps->gameObject(), nullptr);  // the copy carries its particles along
        EXPECT_EQ(ParticleSystem::totalParticles(), before + 100);
        w.scene().Destroy(ps->gameObject());
        w.Frames(1);
        EXPECT_EQ(ParticleSystem::totalParticles(), before + 50);
        ps = nullptr;
    }
    EXPECT_EQ(ParticleSystem::totalParticles(), before) << "a scene's end returns its particles";
}

}  // namespace
