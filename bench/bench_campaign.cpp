// The campaign played headless by the autopilot from a fresh store, as `squarefall --headless --autoplay
// --summary` plays it: how many game seconds one wall second runs (the play only; loading the data before
// the first frame is left out). Prints the levels it won and, last, RATIO campaign_realtime_factor (game
// seconds per wall second; the campaign wants it well above 300 on one core).
//
// Then the whole campaign once more per repetition, every frame timed: the heaviest level (the one whose
// frames cost most on average) and its worst second (the 30 consecutive frames of that level that cost
// most), printed as RATIO heaviest_level_worst_second_vs_budget (the second's wall time over one second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/GameSetup.h"
#include "platform/app/Platform.h"
#include "platform/core/Core.h"
#include "platform/core/SettingsStore.h"
#include "platform/data/AssetsRoot.h"
#include "platform/render/RenderSystem.h"
#include "progress/GameKeys.h"

namespace {

constexpr int kFrames = 30 * 60 * 10;  // ten minutes of play: the first levels and their menus
constexpr float kFrame = 1.0f / 30.0f;

struct CampaignRun {
    double wallSeconds = 0;
    int levelsWon = 0;
    std::string error;
};
CampaignRun g_best;

CampaignRun PlayCampaign() {
    CampaignRun run;
    Engine engine(1);
    PlatformSetup platform;
    platform.assetsDir = AssetsRoot::Default();
    if (!InstallPlatform(engine, platform, run.error)) return run;
    GameConfig config;
    config.assetsDir = platform.assetsDir;
    config.autoplay = true;
    if (PrepareGame(engine, config, "Menu", run.error) != GameSetupResult::Ready) return run;
    const auto start = std::chrono::steady_clock::now();
    if (!engine.LoadSceneNow("Menu", &run.error)) return run;
    for (int f = 0; f < kFrames; ++f) engine.RunFrame(kFrame);
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (int n = 1; n <= GameKeys::kLevelCount; ++n)
        run.levelsWon += engine.settings().GetInt(GameKeys::Kill(n));
    return run;
}

void BM_Campaign(benchmark::State& state) {
    for (auto _ : state) {
        CampaignRun run = PlayCampaign();
        if (!run.error.empty()) {
            g_best.error = run.error;
            state.SkipWithError(run.error.c_str());
            return;
        }
        if (g_best.wallSeconds == 0 || run.wallSeconds < g_best.wallSeconds) g_best = run;
    }
}
BENCHMARK(BM_Campaign)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// ---- The heaviest level's worst second ---------------------------------------------------------

constexpr int kWholeCampaignFrames = 30 * 60 * 30;  // every level and its menus, with room to spare
constexpr size_t kSecond = 30;

struct LevelCost {
    std::string scene;
    double meanMs = 0;         // mean wall time of its frames
    double worstSecondMs = 0;  // wall time of its 30 costliest consecutive frames
    int frames = 0;
};
std::vector<LevelCost> g_heaviest;  // the heaviest level of each repetition

LevelCost Heaviest(const std::map<std::string, std::vector<double>>& perScene) {
    LevelCost best;
    for (const auto& [scene, ms] : perScene) {
        if (scene.rfind("LVL", 0) != 0 || ms.size() < kSecond) continue;
        LevelCost c;
        c.scene = scene;
        c.frames = static_cast<int>(ms.size());
        double sum = 0;
        for (double m : ms) sum += m;
        c.meanMs = sum / static_cast<double>(ms.size());
        double window = 0;
        for (size_t i = 0; i < ms.size(); ++i) {
            window += ms[i];
            if (i >= kSecond) window -= ms[i - kSecond];
            if (i + 1 >= kSecond) c.worstSecondMs = std::max(c.worstSecondMs, window);
        }
        if (c.meanMs > best.meanMs) best = c;
    }
    return best;
}

void BM_HeaviestLevelWorstSecond(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine(1);
        PlatformSetup platform;
        platform.assetsDir = AssetsRoot::Default();
        std::string error;
        GameConfig config;
        config.assetsDir = platform.assetsDir;
        config.autoplay = true;
        if (!InstallPlatform(engine, platform, error) ||
            PrepareGame(engine, config, "Menu", error) != GameSetupResult::Ready ||
            !engine.LoadSceneNow("Menu", &error)) {
            g_best.error = error;
            state.SkipWithError(error.c_str());
            return;
        }
        std::map<std::string, std::vector<double>> perScene;
        for (int f = 0; f < kWholeCampaignFrames && engine.settings().GetInt(GameKeys::Kill(8)) == 0; ++f) {
            const std::string scene = engine.scene().name();
            const auto t0 = std::chrono::steady_clock::now();
            engine.RunFrame(kFrame);
            perScene[scene].push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        g_heaviest.push_back(Heaviest(perScene));
    }
}
BENCHMARK(BM_HeaviestLevelWorstSecond)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_best.error.empty() || g_best.wallSeconds <= 0) {
        std::fprintf(stderr, "bench_campaign: %s\n",
                     g_best.error.empty() ? "nothing was measured" : g_best.error.c_str());
        return 1;
    }
    const double gameSeconds = kFrames * static_cast<double>(kFrame);
    std::printf("CAMPAIGN %d frames (%.0f game s), %d levels won, fastest of 3 runs in %.2f wall s\n",
                kFrames, gameSeconds, g_best.levelsWon, g_best.wallSeconds);
    std::printf("RATIO campaign_realtime_factor %.1f\n", gameSeconds / g_best.wallSeconds);
    if (g_heaviest.empty()) return 0;  // run with a filter that left it out
    // The least disturbed repetition: the lowest worst second.
    const LevelCost& h = *std::min_element(
        g_heaviest.begin(), g_heaviest.end(),
        [](const LevelCost& a, const LevelCost& b) { return a.worstSecondMs < b.worstSecondMs; });
    std::printf(
        "HEAVIEST level %s: %d frames, mean %.3f ms a frame, worst second %.2f ms (best of %zu runs)\n",
        h.scene.c_str(), h.frames, h.meanMs, h.worstSecondMs, g_heaviest.size());
    std::printf("RATIO heaviest_level_worst_second_vs_budget %.4f\n", h.worstSecondMs / 1000.0);
    return 0;
}
