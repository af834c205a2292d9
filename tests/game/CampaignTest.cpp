// The campaign played end to end by the autopilot from a fresh store: from the menu into the first level
// not yet won, through its end screen back to the menu and on, with the stored progress checked after
// every level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "abilities/FireRateUpScript.h"
#include "abilities/LifeStealScript.h"
#include "abilities/RollScript.h"
#include "abilities/VanishScript.h"
#include "abilities/allDirectionsScript.h"
#include "abilities/parryButtonScript.h"
#include "autopilot/Autopilot.h"
#include "game/GameSetup.h"
#include "level/FinalHUDScript.h"
#include "level/PortalManager.h"
#include "menu/MenuLogicScript.h"
#include "platform/app/Platform.h"
#include "platform/core/Core.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/UIText.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"
#include "progress/RunTotals.h"
#include "support/AutopilotLevel.h"
#include "support/ShippedAssets.h"

namespace {

// The campaign in the order of play: one line per level of this build.
struct CampaignLevel {
    int level;
    const char* scene;
};
const CampaignLevel kCampaign[] = {
    {1, "LVL1"}, {2, "LVL2"}, {3, "LVL3"}, {4, "LVL5, que en realidad es el 4 xd"},
    {5, "LVL4"}, {6, "LVL6"}, {7, "LVL7"}, {8, "LVL8"},
};
constexpr int kCampaignLength = static_cast<int>(std::size(kCampaign));
constexpr int kAbilityLevels = 6;         // the levels whose first win brings an ability
constexpr int kAttemptFrames = 30 * 420;  // no level attempt runs longer than seven minutes
constexpr int kMenuFrames = 30 * 30;      // nor does a stay in the menu

// One level played: where the store stood before it and after the menu came back.
struct Attempt {
    int level = 0;
    std::string scene;
    bool won = false;
    int earned = -1;  // the end screen's "Earned coins" number
    int moneyBefore = 0, moneyAfter = 0;
    int deathsBefore = 0, deathsAfter = 0;
    int maxHealth = 0;        // the stored maximum health the level started with
    int playerHealth = 0;     // the player's own maximum health there
    std::set<int> abilities;  // the levels whose ability button the level showed at its start
};

std::string Describe(const Attempt& a) {
    std::ostringstream out;
    out << "level " << a.level << " (" << a.scene << ") with " << a.maxHealth << " health "
        << (a.won ? "won" : "lost") << ", earned " << a.earned;
    return out.str();
}

// The ability buttons a level scene kept at its start, by the level that unlocks each.
std::set<int> AbilitiesShown(Scene& scene) {
    std::set<int> shown;
    for (const auto& o : scene.objects()) {
        if (o->GetComponent<RollScript>()) shown.insert(1);
        if (o->GetComponent<FireRateUpScript>()) shown.insert(2);
        if (o->GetComponent<parryButtonScript>()) shown.insert(3);
        if (o->GetComponent<LifeStealScript>()) shown.insert(4);
        if (o->GetComponent<VanishScript>()) shown.insert(5);
        if (o->GetComponent<allDirectionsScript>()) shown.insert(6);
    }
    return shown;
}

FinalHUDScript* EndScreen(Scene& scene) {
    for (const auto& o : scene.objects()) {
        if (auto* hud = o->GetComponent<FinalHUDScript>()) return hud;
    }
    return nullptr;
}

// "Earned coins: 123$" read back as 123; -1 when the line does not read so.
int EarnedCoins(const std::string& line) {
    const std::string prefix = "Earned coins: ";
    if (line.rfind(prefix, 0) != 0 || line.size() <= prefix.size() + 1 || line.back() != '$') return -1;
    return std::stoi(line.substr(prefix.size(), line.size() - prefix.size() - 1));
}

// Plays the campaign with the autopilot and records every level attempt. `loseFirstTryOf` names a level
// whose first attempt the autopilot plays to lose (walking into the enemies, never firing), as a player
// who dies once; 0 plays every attempt to win.
class Campaign : public ::testing::Test {
protected:
    void Play(uint64_t seed, int levels, int loseFirstTryOf = 0) {
        engine_ = std::make_unique<Engine>(seed);
        PlatformSetup platform;
        platform.assetsDir = ShippedAssetsDir();
        platform.loadAudioAssets = false;
        std::string error;
        ASSERT_TRUE(InstallPlatform(*engine_, platform, error)) << error;
        GameConfig config;
        config.assetsDir = ShippedAssetsDir();
        config.autoplay = true;
        ASSERT_EQ(PrepareGame(*engine_, config, "Menu", error), GameSetupResult::Ready) << error;
        engine_->AddSceneListener([this, loseFirstTryOf](Scene& scene) {
            sceneChanged_ = true;
            scenes_.push_back(scene.name());
            if (loseFirstTryOf == 0 || handicapUsed_ || EndScreen(scene) == nullptr) return;
            if (EndScreen(scene)->level != loseFirstTryOf) return;
            for (const auto& o : scene.objects()) {
                if (auto* pilot = o->GetComponent<Autopilot>()) pilot->lose = true;
            }
            handicapUsed_ = true;
        });
        ASSERT_TRUE(engine_->LoadSceneNow("Menu", &error)) << error;
        RunUntilWon(levels);
    }

    // Frames until the first `levels` of the campaign are won and the next level has started (so the
    // last win's ability can be seen), recording each attempt. A scene is looked at on its third frame,
    // once its objects have started (ability buttons not yet won remove themselves at their start).
    void RunUntilWon(int levels) {
        int framesInScene = 0;
        while (true) {
            engine_->RunFrame(1.0f / 30.0f);
            ++framesInScene;
            Scene& scene = engine_->scene();
            if (sceneChanged_) {
                sceneChanged_ = false;
                framesInScene = 1;
                if (current_) Close();
            }
            if (framesInScene == 3) {
                ReadHealthPrices(scene);
                if (FinalHUDScript* hud = EndScreen(scene)) {
                    if (Won(levels)) return;
                    Open(scene, *hud);
                }
            }
            if (current_) ReadEarned(scene);
            const int limit = current_ ? kAttemptFrames : kMenuFrames;
            ASSERT_LT(framesInScene, limit)
                << "stuck in " << scene.name() << " after " << attempts_.size() << " level attempts";
        }
    }

    bool Won(int levels) const {
        for (int i = 0; i < levels; ++i) {
            if (store().GetInt(GameKeys::Kill(kCampaign[i].level)) == 0) return false;
        }
        return true;
    }

    void Open(Scene& scene, const FinalHUDScript& hud) {
        current_ = std::make_unique<Attempt>();
        current_->level = hud.level;
        current_->scene = scene.name();
        current_->moneyBefore = store().GetInt(GameKeys::kPlayerMoney);
        current_->deathsBefore = store().GetInt(GameKeys::kContadorBeta);
        current_->abilities = AbilitiesShown(scene);
        current_->maxHealth = store().GetInt(GameKeys::kMaxHealth);
        GameObject* player = scene.Find("Player");
        auto* pc = player ? player->GetComponent<PlayerController>() : nullptr;
        current_->playerHealth = pc ? static_cast<int>(pc->maxHealth) : 0;
    }

    // The menu's prices of the health points, for the purchases between levels.
    void ReadHealthPrices(Scene& scene) {
        for (const auto& o : scene.objects()) {
            if (auto* menu = o->GetComponent<MenuLogicScript>()) {
                healthPrice_ = {0, 0, menu->lifePrice2, menu->lifePrice3, menu->lifePrice4, menu->lifePrice5};
            }
        }
    }

    // What the health points from `from` up to `to` cost in the shop.
    int HealthCost(int from, int to) const {
        int cost = 0;
        for (int m = from; m < to; ++m) {
            if (m < 0 || m >= static_cast<int>(healthPrice_.size())) {
                ADD_FAILURE() << "no price for health " << m;
                continue;
            }
            cost += healthPrice_[static_cast<size_t>(m)];
        }
        return cost;
    }

    void ReadEarned(Scene& scene) {
        FinalHUDScript* hud = EndScreen(scene);
        auto* text = hud && hud->NewMoney && hud->NewMoney->activeInHierarchy()
                         ? hud->NewMoney->GetComponent<UIText>()
                         : nullptr;
        if (text) current_->earned = EarnedCoins(text->text);
    }

    void Close() {
        current_->won = store().GetInt(GameKeys::Kill(current_->level)) == 1;
        current_->moneyAfter = store().GetInt(GameKeys::kPlayerMoney);
        current_->deathsAfter = store().GetInt(GameKeys::kContadorBeta);
        attempts_.push_back(*current_);
        current_.reset();
    }

    std::set<int> WonLevels() const {
        std::set<int> won;
        for (int n = 1; n <= GameKeys::kLevelCount; ++n) {
            if (store().GetInt(GameKeys::Kill(n)) == 1) won.insert(n);
        }
        return won;
    }

    // What the player had won when an attempt started decides which abilities it shows.
    static std::set<int> AbilitiesOf(const std::set<int>& won) {
        std::set<int> abilities;
        for (int n : won) {
            if (n <= kAbilityLevels) abilities.insert(n);
        }
        return abilities;
    }

    // Every attempt went to the first level not yet won, showed the abilities of the levels won before
    // it, started with the health bought before it and left the store as its outcome says; the coins
    // spent between levels are what the health bought costs.
    void CheckEveryAttempt() {
        std::set<int> won;
        int deaths = 0;
        int money = 0;
        int maxHealth = 3;
        for (const Attempt& a : attempts_) {
            SCOPED_TRACE(Describe(a));
            int expected = 0;
            for (const CampaignLevel& c : kCampaign) {
                if (!won.count(c.level)) {
                    expected = c.level;
                    break;
                }
            }
            if (expected != 0) {
                EXPECT_EQ(a.level, expected) << "the campaign goes on at the first level not yet won";
                EXPECT_EQ(a.scene, kCampaign[expected - 1].scene);
            }
            EXPECT_EQ(a.abilities, AbilitiesOf(won));
            EXPECT_GE(a.maxHealth, maxHealth) << "health is only ever bought";
            EXPECT_LE(a.maxHealth, 6);
            EXPECT_EQ(a.playerHealth, a.maxHealth) << "the player starts with the health bought";
            EXPECT_EQ(a.moneyBefore, money - HealthCost(maxHealth, a.maxHealth)) << "spent in the shop";
            maxHealth = a.maxHealth;
            ASSERT_GE(a.earned, 0) << "the end screen showed the coins earned";
            EXPECT_EQ(a.moneyAfter, a.moneyBefore + a.earned) << "the earned coins go into the purse";
            if (a.won) {
                EXPECT_GT(a.earned, 0) << "a won level pays";
                EXPECT_EQ(a.deathsAfter, a.deathsBefore);
                won.insert(a.level);
            } else {
                EXPECT_EQ(a.deathsAfter, a.deathsBefore + 1) << "a loss is counted";
                ++deaths;
            }
            money = a.moneyAfter;
        }
        EXPECT_EQ(store().GetInt(GameKeys::kContadorBeta), deaths);
        EXPECT_EQ(store().GetInt(GameKeys::kPlayerMoney), money - HealthCost(maxHealth, StoredHealth()));
    }

    int StoredHealth() const { return store().GetInt(GameKeys::kMaxHealth); }

    // After the first `levels` wins: their keys and hats are stored, the next level shows every ability
    // won, and the run's totals agree with the store.
    void CheckProgress(int levels) {
        for (int i = 0; i < levels; ++i) {
            const int n = kCampaign[i].level;
            EXPECT_EQ(store().GetInt(GameKeys::Kill(n)), 1) << "level " << n;
            EXPECT_EQ(store().GetInt(GameKeys::Hat(n)), 1) << "the menu opened hat " << n;
        }
        for (int i = levels; i < kCampaignLength; ++i) {
            EXPECT_EQ(store().GetInt(GameKeys::Kill(kCampaign[i].level)), 0) << "not played yet";
            EXPECT_EQ(store().GetInt(GameKeys::Hat(kCampaign[i].level)), 0) << "not won yet";
        }
        EXPECT_EQ(AbilitiesShown(engine_->scene()), AbilitiesOf(WonLevels()))
            << "the level after the last win shows every ability won";
        const RunTotals* totals = RunTotals::Of(*engine_);
        ASSERT_NE(totals, nullptr);
        EXPECT_EQ(totals->levelsWon, levels);
        EXPECT_EQ(totals->deaths, store().GetInt(GameKeys::kContadorBeta));
        int64_t earned = 0;
        for (const Attempt& a : attempts_) earned += a.earned;
        EXPECT_EQ(totals->coins, earned) << "the run's totals count every coin earned";
        EXPECT_GT(StoredHealth(), 3) << "the autopilot spends its winnings on health";
        if (kCampaign[levels - 1].level == GameKeys::kLevelCount) CheckClosingScreen();
    }

    // The last level's win led to the closing screen and from it to the menu, once.
    void CheckClosingScreen() {
        const std::string last = kCampaign[kCampaignLength - 1].scene;
        std::vector<std::string> after;
        for (size_t i = 0; i + 1 < scenes_.size(); ++i) {
            if (scenes_[i] == last) after.push_back(scenes_[i + 1]);
        }
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(std::count(after.begin(), after.end(), FinalHUDScript::kEndingScene), 1)
            << "the win of the last level leads to the closing screen, its losses back to the menu";
        const auto ending = std::find(scenes_.begin(), scenes_.end(), FinalHUDScript::kEndingScene);
        ASSERT_NE(ending, scenes_.end());
        ASSERT_NE(ending + 1, scenes_.end());
        EXPECT_EQ(*(ending + 1), "Menu");
    }

    int Losses() const {
        int losses = 0;
        for (const Attempt& a : attempts_) losses += a.won ? 0 : 1;
        return losses;
    }

    SettingsStore& store() const { return engine_->settings(); }

    std::unique_ptr<Engine> engine_;
    std::vector<Attempt> attempts_;
    std::unique_ptr<Attempt> current_;
    std::vector<std::string> scenes_;  // every scene that became current, in order
    std::vector<int> healthPrice_;     // by the maximum health it raises
    bool sceneChanged_ = false;
    bool handicapUsed_ = false;
};

TEST_F(Campaign, TheAutopilotPlaysEveryLevelInOrderFromAFreshStore) {
    Play(1, kCampaignLength);
    ASSERT_FALSE(HasFatalFailure());
    CheckEveryAttempt();
    CheckProgress(kCampaignLength);
    for (const Attempt& a : attempts_) std::printf("campaign: %s\n", Describe(a).c_str());
}

// The levels' waves are tuned against the autopilot: it wins the whole campaign from a fresh store for
// every seed from 1 to 5, not only the first (a level it loses is played again).
TEST_F(Campaign, TheAutopilotWinsTheCampaignForSeedsTwoToFive) {
    for (uint64_t seed = 2; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine_.reset();
        attempts_.clear();
        current_.reset();
        scenes_.clear();
        sceneChanged_ = false;
        Play(seed, kCampaignLength);
        ASSERT_FALSE(HasFatalFailure());
        CheckEveryAttempt();
        CheckProgress(kCampaignLength);
        std::printf("campaign seed %llu: %zu level attempts\n", static_cast<unsigned long long>(seed),
                    attempts_.size());
    }
}

TEST_F(Campaign, ALostLevelIsCountedAndPlayedAgainUntilWon) {
    // Level 1 is won, then the first try at level 2 is played to lose.
    Play(2, 2, 2);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(handicapUsed_);
    CheckEveryAttempt();
    CheckProgress(2);
    size_t first = 0;
    while (first < attempts_.size() && attempts_[first].level != 2) ++first;
    ASSERT_LT(first + 1, attempts_.size()) << "level 2 was tried twice at least";
    EXPECT_FALSE(attempts_[first].won) << "the handicapped try is lost";
    EXPECT_EQ(attempts_[first].deathsAfter, attempts_[first].deathsBefore + 1);
    EXPECT_EQ(attempts_[first + 1].level, 2) << "the lost level is played again";
    EXPECT_EQ(store().GetInt(GameKeys::Kill(1)), 1) << "a loss keeps the levels won before it";
    EXPECT_TRUE(attempts_.back().won && attempts_.back().level == 2);
    EXPECT_GE(Losses(), 1);
    for (const Attempt& a : attempts_) std::printf("campaign: %s\n", Describe(a).c_str());
}

// The novice autopilot, the measure of a level's difficulty for a first-time player, plays the first level
// from a fresh store for ten seeds. The first level is made for it: it wins in most of them.
struct NoviceTry {
    bool won = false;
    int seconds = 0;
    int kills = 0;
};

NoviceTry PlayFirstLevelAsNovice(uint64_t seed) {
    NoviceTry result;
    Engine engine(seed);
    GameConfig config;
    config.autoplay = true;
    config.autoplayNovice = true;
    LogCapture quiet;
    if (!LoadLevelForAutopilot(engine, config, "LVL1", 0)) return result;
    int frame = 0;
    for (; frame < kAttemptFrames && engine.scene().name() == "LVL1"; ++frame) {
        engine.RunFrame(1.0f / 30.0f);
        GameObject* player = engine.scene().Find("Player");
        auto* pc = player ? player->GetComponent<PlayerController>() : nullptr;
        if (pc && pc->EndLevel && pc->health > 0) result.won = true;
        if (GameObject* counter = engine.scene().Find("PortalContainer")) {
            if (auto* pm = counter->GetComponent<PortalManager>()) result.kills = pm->killCounter;
        }
    }
    result.seconds = frame / 30;
    return result;
}

TEST_F(Campaign, TheNoviceWinsTheFirstLevelInMostSeeds) {
    constexpr int kSeeds = 10;
    constexpr int kWinsWanted = 8;
    int wins = 0;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        const NoviceTry t = PlayFirstLevelAsNovice(seed);
        wins += t.won;
        std::printf("novice seed %llu: %s after %d s with %d kills\n", static_cast<unsigned long long>(seed),
                    t.won ? "won" : "lost", t.seconds, t.kills);
    }
    EXPECT_GE(wins, kWinsWanted) << "the novice wins the first level in " << wins << " of " << kSeeds
                                 << " seeds";
}

}  // namespace
