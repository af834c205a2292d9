// Mixing cost: 32 voices at varied pitch for one second of 44.1 kHz stereo audio, in device-sized
// blocks. Prints, last, the time to mix over the duration of the audio mixed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/audio/Mixer.h"

namespace {

// Times a mixer that is set up once per benchmark call and then kept running. Eight sine clips
// feed all the voices, and each iteration pulls one second of output in blocks, adding its wall
// time to g_seconds and one to g_runs. main divides the two, so the printed figure is a mean over
// every iteration the library ran, its calibration passes included.
constexpr int kRate = 44100;
constexpr int kBlock = 1024;
double g_seconds = 0;
long long g_runs = 0;

AudioClip Tone(double freq, double seconds) {
    AudioClip c;
    c.name = "tone";
    c.sampleRate = kRate;
    c.samples.resize(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = 0.02f * static_cast<float>(std::sin(6.283185307179586 * freq * i / kRate));
    return c;
}

void BM_Mix32VoicesOneSecond(benchmark::State& state) {
    std::vector<AudioClip> clips;
    for (int i = 0; i < 8; ++i) clips.push_back(Tone(110.0 * (i + 1), 3.0));
    Mixer mixer(kRate, 2, 32);
    for (int v = 0; v < 32; ++v)
        mixer.Play(clips[v % clips.size()], {0.5f, 0.5f + 0.047f * v, true, 0.0});  // pitch 0.5 .. 1.96
    std::vector<float> out(static_cast<size_t>(kBlock) * 2);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // 44100 is not a multiple of 1024: 43 full blocks make 44032 frames, and the last call
        // mixes the remaining 68.
        for (int done = 0; done < kRate; done += kBlock)
            mixer.Mix(out.data(), std::min(kBlock, kRate - done));
        g_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++g_runs;
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kRate * 32);
}
BENCHMARK(BM_Mix32VoicesOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // With no runs, as when a filter excludes the benchmark, the result is 0 and nothing is
    // divided by zero.
    const double perSecond = g_runs ? g_seconds / g_runs : 0.0;
    std::printf("RATIO mix_vs_realtime %.5f\n", perSecond / 1.0);
    return 0;
}
