// The waves of levels 5 to 8 as shipped: each level's own new kind comes on its own, once the first wave's
// counting enemies are down, before the later waves mix it with the rest; no kind fills a level's waves
// and every level has gunmen.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "enemies/ShooterBullet.h"
#include "level/MasterSpawnerController.h"
#include "level/SpawnPointScript.h"
#include "progress/GameKeys.h"
#include "support/ShippedLevel.h"

namespace {

struct MixCase {
    int level;
    const char* scene;
    const char* newKind;  // the template of the enemy this level brings in
};

const MixCase kLevels[] = {
    {5, "LVL4", "SpearFighter"},
    {6, "LVL6", "SniperGunman"},
    {7, "LVL7", "AxeFighter"},
    {8, "LVL8", "RocketGunman"},
};

class WaveMix : public ShippedLevel, public ::testing::WithParamInterface<MixCase> {
protected:
    void SetUp() override {
        Load(GetParam().scene, LevelsWonBefore(GetParam().level));
        director = Get<MasterSpawnerController>("MasterSpawner");
        ASSERT_NE(director, nullptr);
        waves = Waves(*director);
        for (GameObject* wave : waves) ASSERT_NE(wave, nullptr);
    }

    // The templates the enemy points of a wave make, one entry per point.
    static std::vector<GameObject*> Makes(GameObject* wave) {
        std::vector<GameObject*> out;
        for (SpawnPointScript* p : wave->GetComponentsInChildren<SpawnPointScript>(true)) {
            if (!p->isExplosion && !p->isBoss && p->spawneableEnemy) out.push_back(p->spawneableEnemy.get());
        }
        return out;
    }

    MasterSpawnerController* director = nullptr;
    std::vector<GameObject*> waves;
};

// Wave 2 is the new kind and nothing else; it waits for every counting enemy of wave 1, and wave 3 waits
// for it in turn. The kind is not seen before wave 2 and comes back mixed with others later.
TEST_P(WaveMix, TheNewKindComesAloneOntoAClearedField) {
    const std::string kind = GetParam().newKind;
    for (GameObject* t : Makes(waves[0])) EXPECT_NE(t->name, kind) << "already in wave 1";
    const std::vector<GameObject*> second = Makes(waves[1]);
    ASSERT_FALSE(second.empty());
    for (GameObject* t : second) EXPECT_EQ(t->name, kind) << "wave 2 mixes it with " << t->name;
    EXPECT_EQ(director->flag1, CountingPointsIn(waves[0])) << "wave 2 comes once wave 1 is down";
    EXPECT_EQ(director->flag2, director->flag1 + CountingPointsIn(waves[1])) << "wave 3 waits for it";
    bool mixedLater = false;
    for (size_t i = 2; i < waves.size(); ++i) {
        bool has = false;
        bool others = false;
        for (GameObject* t : Makes(waves[i])) {
            has = has || t->name == kind;
            others = others || t->name != kind;
        }
        mixedLater = mixedLater || (has && others);
    }
    EXPECT_TRUE(mixedLater) << "the new kind never joins the rest";
}

// Across the five waves no enemy kind is above 40 % of the points, and gunmen (armed enemies that shoot,
// not the melee fighters) are among them.
TEST_P(WaveMix, NoKindFillsTheWavesAndGunmenComeToo) {
    std::map<std::string, int> kinds;
    int points = 0;
    int gunmen = 0;
    for (GameObject* wave : waves) {
        for (GameObject* t : Makes(wave)) {
            ++kinds[t->name];
            ++points;
            auto* armed = t->GetComponent<ShooterBullet>();
            gunmen += armed && !armed->isMelee && !armed->isBoss;
        }
    }
    ASSERT_GT(points, 0);
    for (const auto& [name, count] : kinds) EXPECT_LE(count * 100, points * 40) << name << " " << count;
    EXPECT_GT(gunmen, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, WaveMix, ::testing::ValuesIn(kLevels),
                         [](const auto& tp) { return "Level" + std::to_string(tp.param.level); });

}  // namespace
