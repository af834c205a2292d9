// The autopilot with every ability unlocked plays a level and uses each of them on the way. The first level
// is gentle, made for a newcomer, and seldom crowds the player enough to call for every ability; the
// fourth, with its crowds of chasers and the healer boss's shots, does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameSetup.h"
#include "platform/app/Platform.h"
#include "platform/core/Core.h"
#include "platform/core/SettingsStore.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"
#include "support/AutopilotLevel.h"
#include "support/PlayerTestKit.h"
#include "support/ShippedAssets.h"

namespace {

// PlayLvl1 sets up a complete engine with the shipped assets, lets the autopilot play LVL1 and
// records the outcome here; the tests then count the messages that were sent. The log is created
// before the engine and outlives it, so it can be read after the run. Pressing a button shows up
// as a message from the button to its ability, and the effect as a further message to the player
// or the audio manager.
struct LevelRun {
    PlayerMessageLog log;
    bool won = false;
    bool left = false;
};

constexpr const char* kCrowdedLevel = "LVL5, que en realidad es el 4 xd";

void PlayLevel(LevelRun& run, bool lose, uint64_t seed, const std::string& scene) {
    Engine engine(seed);
    AttachedLog attached(run.log, engine);
    GameConfig config;
    config.autoplay = true;
    config.autoplayLose = lose;
    LogCapture quiet;
    ASSERT_TRUE(LoadLevelWithEveryAbility(engine, config, scene));
    for (int f = 0; f < 9000 && engine.scene().name() == scene; ++f) {  // five minutes
        engine.RunFrame(1.0f / 30.0f);
        GameObject* player = engine.scene().Find("Player");
        auto* pc = player ? player->GetComponent<PlayerController>() : nullptr;
        if (pc && pc->EndLevel && pc->health > 0) run.won = true;
    }
    run.left = engine.scene().name() != scene;
}

struct Press {
    const char* button;
    const char* handler;
};
// Four buttons share the handler "AbilityON", so a press is told apart by target and message
// together.
const Press kPresses[] = {{"RollButton", "SpeedUp"},     {"FireRateButton", "FireRateUp"},
                          {"ParryButton", "AbilityON"},  {"LifeStealButton", "AbilityON"},
                          {"VanishButton", "AbilityON"}, {"AllDirectionsButton", "AbilityON"}};

// A press is the button's own message to its ability (a touch or a key on the button).
int Presses(const PlayerMessageLog& log, const Press& p) {
    int n = 0;
    for (const SentMessage& m : log.all()) n += m.target == p.button && m.message == p.handler;
    return n;
}

TEST(AbilityPilot, WinsACrowdedLevelUsingEveryAbility) {
    LevelRun run;
    PlayLevel(run, false, 1, kCrowdedLevel);
    EXPECT_TRUE(run.won);
    EXPECT_TRUE(run.left) << "back to the menu";
    for (const Press& p : kPresses) EXPECT_GT(Presses(run.log, p), 0) << p.button;
    // Each press that started an ability reached its effect.
    EXPECT_GT(run.log.Count("Player", "SetVanish"), 0);
    EXPECT_GT(run.log.Count("Player", "SetLifeSteal"), 0);
    EXPECT_GT(run.log.Count("Player", "SetAllDirections"), 0);
    EXPECT_GT(run.log.Count("AudioManager", "parryShieldd"), 0);
    EXPECT_GT(run.log.Count("AudioManager", "dashh"), 0);
}

TEST(AbilityPilot, PlayingToLoseUsesNoAbility) {
    LevelRun run;
    PlayLevel(run, true, 1, kCrowdedLevel);
    for (const Press& p : kPresses) EXPECT_EQ(Presses(run.log, p), 0) << p.button;
}

}  // namespace
