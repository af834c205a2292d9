// The durations the game's rules state, measured frame by frame at 30 frames a second: each timed effect
// ends in the first frame at or after its nominal length, however short its waits are.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "abilities/RollScript.h"
#include "abilities/allDirectionsScript.h"
#include "audio/AudioManagerController.h"
#include "audio/musicScript.h"
#include "bosses/Register.h"
#include "enemies/EnemyBullet.h"
#include "enemies/ShooterBullet.h"
#include "level/SpawnPointScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/FollowCamera.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"
#include "support/AbilityRig.h"
#include "support/AudioTestKit.h"
#include "support/EnemyTestKit.h"
#include "support/TestWorld.h"

namespace {

constexpr float kShortWait = 0.01f;  // a third of a frame
constexpr int kShortSteps = 100;

// A loop of waits shorter than a frame, and the same loop made of delayed calls that set themselves again.
class ShortSteps : public Component {
    SF_COMPONENT(ShortSteps, Component)
public:
    int steps = 0;
    int calls = 0;
    Routine Loop() {
        for (int i = 0; i < kShortSteps; ++i) {
            ++steps;
            co_await Wait(kShortWait);
        }
    }
    void Tick() {
        if (++calls < kShortSteps) Invoke("Tick", kShortWait);
    }
    static void Describe(ClassInfo<ShortSteps>& c) {
        c.Routine("Loop", &ShortSteps::Loop);
        c.Method("Tick", &ShortSteps::Tick);
    }
};

struct Measured {
    int frames = 0;  ///< frames from the start of the effect to the frame it ended in
    int count = 0;   ///< what it did that many times (shots, steps), or 0
};

// Runs frames until `done`, at most `limit`, and returns how many ran.
int FramesUntil(TestWorld& w, const std::function<bool()>& done, int limit = 3000) {
    int frames = 0;
    while (!done() && frames < limit) {
        w.Frames(1);
        ++frames;
    }
    return frames;
}

Measured Blink() {
    AbilityRig rig;
    rig.Start();
    SendMessage(rig.player, "GetDamage");
    return {FramesUntil(rig.w, [&] { return !rig.pc->blinking; }), 0};
}

Measured AllDirections(int level) {
    AbilityRig rig;
    auto* spin = rig.AddButton<allDirectionsScript>("AllDirectionsButton");
    spin->level = level;
    rig.Start();
    rig.log->Clear();
    rig.w.PressFrame([&] { spin->AbilityON(); });
    auto over = [&] { return rig.log->Values("Main Camera", "SetAberation").size() == 2; };
    // The press comes at the start of its frame: the length counts the frames after it.
    const int frames = FramesUntil(rig.w, over);
    return {frames, rig.Shots()};
}

// The frames whose walk the roll speeds up, the frame of the press included.
Measured Roll() {
    AbilityRig rig;
    auto* roll = rig.AddButton<RollScript>("RollButton");
    rig.Start();
    const float base = rig.pc->moveSpeed;
    bool fastInPress = false;
    rig.w.PressFrame([&] {
        roll->SpeedUp();
        fastInPress = rig.pc->moveSpeed > base;
    });
    int fast = fastInPress ? 1 : 0;
    for (int f = 0; f < 30 && rig.pc->moveSpeed > base; ++f) {
        ++fast;
        rig.w.Frames(1);
    }
    return {fast, 0};
}

Measured PitchSlide() {
    TestWorld w(7);
    AudioTestKit kit{w, kAudioManagerClips};
    GameObject* o = w.Create("AudioManager");
    auto* source = o->AddComponent<AudioSource>();
    auto* manager = o->AddComponent<AudioManagerController>();
    w.Frames(1);
    SendMessage(o, "CalmDown");
    const int frames = FramesUntil(w, [&] { return !manager->IsRoutineRunning("CalmDownCorroutine"); });
    return {frames, static_cast<int>(std::lround((1 - source->pitch) / 0.005f))};
}

Measured MusicFadeIn() {
    TestWorld w(3);
    w.engine().settings().SetInt(GameKeys::kMusic, 1);
    AudioTestKit kit{w, {}};
    for (const char* clip : {"xxintro", "xx", "biscuitsLoop", "thermalLoop"}) kit.AddClip(clip, 1.0);
    GameObject* o = w.Create("MusicManager");
    auto* source = o->AddComponent<AudioSource>();
    auto* music = o->AddComponent<musicScript>();
    music->xxintro = "xxintro";
    music->xx = "xx";
    music->biscuitsLoop = "biscuitsLoop";
    music->thermalLoop = "thermalLoop";
    w.Frames(1);  // the fade starts with the level
    const int frames = FramesUntil(w, [&] { return !music->IsRoutineRunning("UpgradeVolumen"); });
    return {frames, static_cast<int>(std::lround(source->volume / 0.005f))};
}

Measured CameraEase() {
    TestWorld w;
    auto* follow = w.CreateWith<FollowCamera>("CM vcam1");
    const float before = follow->orthographicSize;
    auto* point = w.CreateWith<SpawnPointScript>("SpawnPoint");
    w.Frames(1);
    point->StartRoutine("CameraWidening");
    const int frames = FramesUntil(w, [&] { return !point->IsRoutineRunning("CameraWidening"); });
    return {frames, static_cast<int>(std::lround((follow->orthographicSize - before) / 0.03f))};
}

Measured ShortWaits() {
    TestWorld w;
    auto* s = w.CreateWith<ShortSteps>("Steps");
    w.Frames(1);
    s->StartRoutine("Loop");
    return {FramesUntil(w, [&] { return !s->IsRoutineRunning("Loop"); }), s->steps};
}

Measured RepeatingCall() {
    TestWorld w;
    auto* s = w.CreateWith<ShortSteps>("Steps");
    w.Frames(1);
    s->Invoke("Tick", kShortWait);
    return {FramesUntil(w, [&] { return s->calls == kShortSteps; }), s->calls};
}

// A pause in the middle of the short waits: nothing moves while paused, and the waits go on counting game
// time afterwards, so the loop ends as far into game time as without the pause. Paused frames do not count.
Measured PauseAmidShortWaits() {
    constexpr int kPausedFrames = 45;
    TestWorld w;
    auto* s = w.CreateWith<ShortSteps>("Steps");
    w.Frames(1);
    s->StartRoutine("Loop");
    w.Frames(10);
    const int before = s->steps;
    w.time().timeScale = 0;
    w.Frames(kPausedFrames);
    const bool stood = s->steps == before;
    w.time().timeScale = 1;
    const int frames = 10 + FramesUntil(w, [&] { return !s->IsRoutineRunning("Loop"); });
    return {stood ? frames : -1, s->steps};
}

// Boss 8 with its three emitters in an arena of its own; its first attack is drawn from the seed.
struct Boss8 {
    static constexpr float kShotSpeed = 12;
    explicit Boss8(int seed) : w(static_cast<uint64_t>(seed)) {
        RegisterBossComponents(w.engine().registry());
        w.Create("Player", {33, 126, 0})->tag = "Player";
        w.Create("PortalContainer", {33, 152, 0});
        w.Create("BossHealthContainer");
        GameObject* shot = MakeTemplate(w.engine(), "Shot");
        shot->AddComponent<SpriteRenderer>();
        shot->AddComponent<EnemyBullet>()->speed = kShotSpeed;
        GameObject* o = w.Create("BOSS8", {33, 140, 0});
        o->tag = "Enemy";
        o->AddComponent<SpriteRenderer>();
        GameObject* spikes[3] = {};
        for (int i = 0; i < 3; ++i) spikes[i] = w.Create("Spike" + std::to_string(i + 1), {}, o);
        boss = o->AddComponent<ShooterBullet>();
        boss->health = 2200;
        boss->isBoss = true;
        boss->isBoss8 = true;
        boss->spike1 = spikes[0];
        boss->spike2 = spikes[1];
        boss->spike3 = spikes[2];
        boss->vornPrefab = shot;
        boss->startAimInt = 1 << 30;
        boss->canFlip = false;
    }
    // Bullets fired since the last call; `slow` tells whether they are the spiral's half-speed ones.
    int NewShots(bool& slow) {
        int n = 0;
        for (GameObject* s : FindLive(w.scene(), "Shot(Clone)")) {
            s->name = "Shot(Counted)";
            slow = s->GetComponent<EnemyBullet>()->speed < kShotSpeed;
            ++n;
        }
        return n;
    }
    TestWorld w;
    ShooterBullet* boss = nullptr;
};

// From its first volley to the end of the attack (the boss drifts again): a spiral, or the portal ring's
// steps, of the first seed that opens with it. The count is the bullets fired.
Measured Boss8Attack(bool spiral) {
    for (int seed = 1; seed <= 80; ++seed) {
        Boss8 b(seed);
        bool slow = false;
        int shots = 0, frames = 0;
        for (int f = 0; f < 30 * 12 && shots == 0; ++f) {
            b.w.Frames(1);
            shots = b.NewShots(slow);
        }
        if (shots == 0 || slow != spiral) continue;
        while (!b.boss->boss8Dash && frames < 30 * 30) {
            b.w.Frames(1);
            ++frames;
            shots += b.NewShots(slow);
        }
        return {frames, shots};
    }
    return {-1, 0};
}

// The raises of the fade-in as the rule counts them: 0.005 each until the volume is at least 0.4.
int FadeInRaises() {
    float volume = 0;
    int raises = 0;
    while (raises < 200) {
        volume += 0.005f;
        ++raises;
        if (volume >= 0.4f) break;
    }
    return raises;
}

struct Case {
    const char* what;
    double seconds;  ///< the length the rules state
    int count;       ///< how many times it acts in that time (0: not counted)
    std::function<Measured()> run;
};

TEST(RuleTiming, EachTimedEffectLastsItsStatedLengthToTheFrame) {
    const Case cases[] = {
        {"blink after a hit, 20 x 0.12 s", 20 * 0.12, 0, Blink},
        {"all-directions at level 1, 37 x 0.05 s", 1.85, 37, [] { return AllDirections(1); }},
        {"all-directions at level 2, 74 x 0.025 s", 1.85, 74, [] { return AllDirections(2); }},
        {"all-directions at level 3, 111 x 0.05/3 s", 1.85, 111, [] { return AllDirections(3); }},
        {"roll speed-up, 0.1 s", 0.1, 0, Roll},
        {"pitch slide, 200 x 0.01 s", 200 * 0.01, 200, PitchSlide},
        {"music fade-in, 0.01 s a raise", FadeInRaises() * 0.01, FadeInRaises(), MusicFadeIn},
        {"camera widening, 100 x 0.01 s", 100 * 0.01, 100, CameraEase},
        {"boss 8 spiral, 360 x 0.005 s, 129 volleys", 360 * 0.005, 3 * 129, [] { return Boss8Attack(true); }},
        {"boss 8 portal ring, 360 x 0.05 s, 120 volleys", 360 * 0.05, 3 * 120,
         [] { return Boss8Attack(false); }},
        {"waits shorter than a frame, 100 x 0.01 s", kShortSteps * kShortWait, kShortSteps, ShortWaits},
        {"a delayed call repeating every 0.01 s", kShortSteps * kShortWait, kShortSteps, RepeatingCall},
        {"a pause amid waits shorter than a frame", kShortSteps * kShortWait, kShortSteps,
         PauseAmidShortWaits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Measured m = c.run();
        const int expected = static_cast<int>(std::ceil(c.seconds / TestWorld::kFrame - 1e-3));
        EXPECT_EQ(m.frames, expected) << c.seconds << " s";
        if (c.count > 0) {
            EXPECT_EQ(m.count, c.count);
        }
    }
}

}  // namespace
