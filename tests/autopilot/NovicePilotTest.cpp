// The novice autopilot plays the first level as a first-time player: it holds the fire control at the
// target the game picks, never aims with the stick, presses no ability it has, acts late and plays the
// same from the same seed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

constexpr int kFrames = 30 * 40;

struct NoviceRun {
    PlayerMessageLog log;
    std::vector<Vec3> path;  // the player's position every frame
    int firstMove = -1;      // the first frame the player was seen to move
};

// Level 1 with every ability unlocked and coins to spend, the novice playing.
void PlayNovice(NoviceRun& run, uint64_t seed) {
    Engine engine(seed);
    AttachedLog attached(run.log, engine);
    GameConfig config;
    config.autoplay = true;
    config.autoplayNovice = true;
    LogCapture quiet;
    ASSERT_TRUE(LoadLevelWithEveryAbility(engine, config));
    for (int f = 0; f < kFrames && engine.scene().name() == "LVL1"; ++f) {
        engine.RunFrame(1.0f / 30.0f);
        GameObject* player = engine.scene().Find("Player");
        if (!player) break;
        if (!run.path.empty() && run.firstMove < 0 &&
            (player->position() - run.path.front()).SqrLength() > 1e-6f)
            run.firstMove = f;
        run.path.push_back(player->position());
    }
}

int CountTo(const PlayerMessageLog& log, const std::string& message) {
    int n = 0;
    for (const SentMessage& m : log.all()) n += m.message == message;
    return n;
}

TEST(NovicePilot, HoldsFireAtTheTargetAndPressesNoAbility) {
    NoviceRun run;
    PlayNovice(run, 1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(CountTo(run.log, "AutoShoot"), 30) << "the fire control is held at the target";
    EXPECT_EQ(run.log.Count("PlayerBow(Clone)", "Rotate"), 0) << "the aim stick is never used";
    for (const char* handler : {"SpeedUp", "FireRateUp", "AbilityON"})
        EXPECT_EQ(CountTo(run.log, handler), 0) << handler << ": no ability is pressed";
    EXPECT_GT(CountTo(run.log, "GetDamage"), 0) << "its shots hit";
}

TEST(NovicePilot, ActsLateAndKeepsMoving) {
    NoviceRun run;
    PlayNovice(run, 1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(run.path.size(), 300u);
    EXPECT_GE(run.firstMove, 11) << "nothing is done in the first 0.4 s";
    EXPECT_LE(run.firstMove, 14);
    // Moving all the time: over every second from its first move on, the player covers ground.
    for (size_t f = static_cast<size_t>(run.firstMove) + 1; f + 30 < run.path.size(); f += 30)
        EXPECT_GT((run.path[f + 30] - run.path[f]).SqrLength(), 1.0f) << "standing still at frame " << f;
}

TEST(NovicePilot, TheSameSeedPlaysTheSame) {
    NoviceRun a, b;
    PlayNovice(a, 7);
    PlayNovice(b, 7);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(a.path.size(), b.path.size());
    for (size_t f = 0; f < a.path.size(); ++f) {
        ASSERT_EQ(a.path[f].x, b.path[f].x) << "frame " << f;
        ASSERT_EQ(a.path[f].y, b.path[f].y) << "frame " << f;
    }
}

}  // namespace
