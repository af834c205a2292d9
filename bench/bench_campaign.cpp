// The campaign played headless by the autopilot from a fresh store, as `squarefall --headless --autoplay
// --summary` plays it: how many game seconds one wall second runs (the play only; loading the data before
// the first frame is left out). Prints the levels it won and, last, RATIO campaign_realtime_factor (game
// seconds per wall second; the campaign wants it well above 300 on one core).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "game/GameSetup.h"
#include "platform/app/Platform.h"
#include "platform/core/Core.h"
#include "platform/core/SettingsStore.h"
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
    platform.assetsDir = RenderSystem::DefaultAssetsDir();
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
    return 0;
}
