// Scene::Tick with 1,000 objects, each with one updating component and one routine that waits
// 0.5 s in a loop. Counts heap allocations per frame once warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

namespace {
std::atomic<long> allocations{0};
}

// Counting allocator: malloc/free behind new/delete.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        scene.Tick(1.0f / 60);
        ++frames;
    }
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - before) / frames;
}
BENCHMARK(BM_SceneTick)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
