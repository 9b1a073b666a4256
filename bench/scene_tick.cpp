// Scene::Tick with 1,000 objects, each with one updating component and one routine that waits
// 0.5 s in a loop. Counts heap allocations per frame once warm.
#include <benchmark/benchmark.h>

#include "CountingAllocator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

namespace {

class Spinner : public platform::Component {
public:
    float angle = 0;
    void OnUpdate() override { angle += 90.0f * 0.016f; }
    platform::Routine Pulse() {
        for (;;) {
            ++pulses;
            co_await platform::Wait(0.5);
        }
    }
    long pulses = 0;
};

void BM_SceneTick(benchmark::State& state) {
    platform::Log::SetStdout(false);
    const int count = static_cast<int>(state.range(0));
    platform::Scene scene;
    for (int i = 0; i < count; ++i) {
        auto& object = scene.CreateObject("spinner");
        auto& spinner = object.AddComponent<Spinner>();
        spinner.StartRoutine(spinner.Pulse());
    }
    for (int i = 0; i < 120; ++i) scene.Tick(1.0f / 60);  // warm: wait lists at their peak size
    const long before = bench_support::HeapAllocations();
    long frames = 0;
    for (auto _ : state) {
        scene.Tick(1.0f / 60);
        ++frames;
    }
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_support::HeapAllocations() - before) / frames;
}
BENCHMARK(BM_SceneTick)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
