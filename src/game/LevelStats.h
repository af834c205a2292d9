#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "level/BossFightWatch.h"
#include "platform/core/Core.h"
#include "platform/core/EngineSystem.h"

/// What one level of a run came to, as --summary prints it.
struct LevelRecord {
    std::string scene;
    std::string result = "unfinished";  ///< "won", "lost" or "unfinished" (the run stopped first)
    double seconds = 0;                 ///< from the level's first frame to the portal or the player's death
    int hits = 0;                       ///< times the player's health went down
    int maxHealth = 0;                  ///< the player's maximum health in the level
    double aliveMean = 0;               ///< enemies alive, averaged over the level's frames
    double aliveBusiest = 0;            ///< enemies alive, averaged over the busiest 10 s
    double bossSeconds = -1;            ///< when the first boss fight began, or -1
    std::map<std::string, int> kills;   ///< enemies that fell, by kind (their template's name)

    int TotalKills() const;
    /// "level LVL1: result won, seconds 84.3, hits 2, max health 3, alive mean 3.1, busiest 10 s 7.4, boss
    /// at 41.0 s, kills 40 (ChaserSquare 16, MeleeSquare 4)".
    std::string Line() const;
};

/// Follows every level scene of a run frame by frame (the player's health, the enemies alive and falling,
/// the boss fight) and prints one LevelRecord line when the level ends, and at the end of the run for a
/// level still going.
class LevelStats : public EngineSystem {
public:
    explicit LevelStats(std::FILE* out) : out_(out) {}
    ~LevelStats() override;

    void EndFrame(Engine& engine) override;
    void OnSceneDestroying(Scene& scene) override;
    /// Prints the level still going, if any (the run ends).
    void Finish();

    /// The records of the levels ended so far.
    const std::vector<LevelRecord>& records() const { return records_; }

    /// The mean of `perFrame` over its busiest `window` consecutive entries (all of them when fewer).
    static double BusiestMean(const std::vector<int>& perFrame, size_t window);
    /// An object's kind: its name without the "(Clone)" of a template copy.
    static std::string KindOf(const std::string& name);

private:
    void Begin(Scene& scene, Engine& engine);
    void Sample(Scene& scene, Engine& engine);
    void End(const std::string& result);

    std::FILE* out_;
    Scene* scene_ = nullptr;  // the level being followed, or null
    bool ended_ = false;      // the level's result is known: no more sampling
    double start_ = 0;
    LevelRecord record_;
    std::vector<int> alive_;
    int lastHealth_ = 0;
    std::map<GameObject*, std::pair<Ref<GameObject>, std::string>> enemies_;  // alive last frame, by kind
    BossFightWatch watch_;
    std::vector<LevelRecord> records_;
};
