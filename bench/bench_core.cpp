// Costs of the engine core's hot paths: a named message against a direct virtual call,
// and resuming a routine that waits for the next frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "platform/core/Core.h"

namespace {

// Measures two ways of calling into a component, and the wake-up of its coroutine. Each benchmark
// builds its own engine and scene around this component; the two call benchmarks do the same
// addition, so their difference is the cost of dispatch. Collector copies each result into
// g_results by benchmark name, and main reads them back from there, so the names in main must
// match the function names.
class Target : public Component {
    SF_COMPONENT(Target, Component)
public:
    float total = 0;
    virtual void Hit(float damage) { total += damage; }
    void GetDamage(float damage) { total += damage; }
    Routine Loop() {
        // The loop has no exit, so a started routine is waiting again after each resume and the
        // number to resume stays constant.
        for (;;) co_await NextFrame();
    }
    static void Describe(ClassInfo<Target>& c) {
        c.Method("GetDamage", &Target::GetDamage);
        c.Routine("Loop", &Target::Loop);
    }
};

const Msg kGetDamage("GetDamage");
std::map<std::string, double> g_results;

void BM_DirectVirtualCall(benchmark::State& state) {
    Engine engine;
    engine.LoadSceneNow("Bench");
    Target* t = engine.scene().CreateObject("T")->AddComponent<Target>();
    // The pointer itself is volatile, so it is read again for each call and the compiler cannot
    // work out the object's type and turn the virtual call into a direct or inlined one.
    Target* volatile through = t;
    for (auto _ : state) {
        through->Hit(1.0f);
        benchmark::DoNotOptimize(t->total);
    }
}
BENCHMARK(BM_DirectVirtualCall);

void BM_NamedMessage(benchmark::State& state) {
    Engine engine;
    engine.LoadSceneNow("Bench");
    GameObject* o = engine.scene().CreateObject("T");
    Target* t = o->AddComponent<Target>();
    for (auto _ : state) {
        SendMessage(o, kGetDamage, 1.0f);
        benchmark::DoNotOptimize(t->total);
    }
}
BENCHMARK(BM_NamedMessage);

void BM_RoutineResume(benchmark::State& state) {
    Engine engine;
    engine.LoadSceneNow("Bench");
    constexpr int kRoutines = 1000;
    for (int i = 0; i < kRoutines; ++i) {
        engine.scene().CreateObject("R")->AddComponent<Target>()->StartRoutine("Loop");
    }
    GameTime& time = engine.time();
    for (auto _ : state) {
        // No RunFrame happens here, so the frame count is advanced by hand before the routines are
        // resumed.
        ++time.frameCount;
        engine.scene().routines().ResumeFrame();
    }
    state.SetItemsProcessed(state.iterations() * kRoutines);
    // A rate is count over time, and inverting it gives seconds per resume: 1,000,000 resumes in
    // 0.05 s come out as 0.00000005.
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kRoutines),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume);

// Keeps the per-iteration times so the ratios can be printed after the run.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            double ns = r.GetAdjustedRealTime();
            auto it = r.counters.find("ns_per_resume");
            // The counter is in seconds, so 0.00000005 becomes 50 ns. It replaces the iteration
            // time, which covers all 1000 routines.
            if (it != r.counters.end()) ns = it->second.value * 1e9;
            g_results[r.benchmark_name()] = ns;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    double direct = g_results["BM_DirectVirtualCall"];
    double message = g_results["BM_NamedMessage"];
    // A benchmark left out by a filter has no entry, and the map lookup then yields 0; the check
    // keeps that from being a divisor.
    std::printf("RATIO message_vs_direct %.2f\n", direct > 0 ? message / direct : 0.0);
    std::printf("NS routine_resume %.2f\n", g_results["BM_RoutineResume"]);
    return 0;
}
