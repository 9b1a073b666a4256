// The level-60 street left running headless for 300 s of game time in the real main scene: the
// game sits in its menu while every hazard of the street runs, after one pass of a stand-in
// walker (tagged "Player", never hit) has armed the zones that wait for the player. Reports
// simulated seconds per wall second, resident memory every 60 s and the peak, heap allocations
// per frame once warm (after the first 60 s) and the frame's phases in ms. A second run adds
// every hazard block to the same street, the busiest street the game can have and more.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "CountingAllocator.hpp"
#include "ProcessMemory.hpp"
#include "WalkingGame.hpp"
#include "app/GameSession.hpp"
#include "content/HazardBlocks.hpp"
#include "flow/GameManager.hpp"
#include "level/MapCreator.hpp"
#include "level/ObjPooler.hpp"
#include "level/PuzzlePiece.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "support/TempFolder.hpp"

namespace {

using bench_support::PeakMegabytes;
using bench_support::ResidentMegabytes;

constexpr int kLevel = 60;
constexpr double kSoakSeconds = 300;
constexpr float kWalkSpeed = 4;  // units per second, the player's

// A kinematic box tagged "Player" that trips the arming zones as the player would.
platform::GameObject& MakeWalker(platform::Scene& scene) {
    platform::GameObject& walker = scene.CreateObject("Walker");
    walker.SetTag("Player");
    walker.transform().SetPosition(glm::vec3(0, 1, 0));
    walker.AddComponent<platform::Rigidbody>().SetKinematic(true);
    walker.AddComponent<platform::BoxCollider>(glm::vec3(0.8f, 2, 0.8f)).SetTrigger(true);
    return walker;
}

void BM_StreetSoak(benchmark::State& state) {
    platform::Log::SetStdout(false);
    const testing_support::TempFolder temp;
    const std::string& folder = temp.path();
    for (auto _ : state) {
        app::AppOptions options;
        options.headless = true;
        options.quiet = true;
        options.dataDir = folder;
        app::GameSession session(options);
        if (const platform::Status started = session.Start(); !started) {
            state.SkipWithError(started.message().c_str());
            return;
        }
        platform::Scene& scene = session.scene();
        while (platform::Time::time() < 6) session.Tick();  // start-up over, the menu is up
        game::GameManager& manager = *game::GameManager::_instance;
        manager.Map->create(kLevel);
        if (state.range(0) == 1) bench_support::LayEveryHazardBlock(*manager.Map);
        const std::size_t blocks = manager.Map->environment->children().size() - 1;  // the finish
        float finishZ = 0;
        std::string names;
        for (platform::GameObject* child : manager.Map->environment->children()) {
            finishZ = std::max(finishZ, child->transform().position().z);
            names += (names.empty() ? "" : " ") + child->name();
        }
        state.SetLabel(names);
        platform::GameObject& walker = MakeWalker(scene);

        // The push inbox lists its folder until the folder has been quiet for a wall second, as
        // it has been a second into any real session; the soak is far faster than real time.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        std::vector<double> resident;
        long warmAllocations = 0, warmFrames = 0;
        const platform::FrameProfile atStart = scene.profile();
        const double start = platform::Time::time();
        double nextSample = start + 60;
        const auto wallStart = std::chrono::steady_clock::now();
        while (platform::Time::time() - start < kSoakSeconds) {
            glm::vec3 p = walker.transform().position();
            if (p.z < finishZ + 5)
                walker.transform().SetPosition(p + glm::vec3(0, 0, kWalkSpeed * options.dt));
            const long allocationsBefore = bench_support::HeapAllocations();
            session.Tick();
            if (!resident.empty()) {
                warmAllocations += bench_support::HeapAllocations() - allocationsBefore;
                ++warmFrames;
            }
            if (platform::Time::time() >= nextSample) {
                resident.push_back(ResidentMegabytes());
                nextSample += 60;
            }
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        state.SetIterationTime(wall);
        state.counters["blocks"] = static_cast<double>(blocks);
        state.counters["sim_s_per_wall_s"] = kSoakSeconds / wall;
        for (std::size_t i = 0; i < resident.size(); ++i) {
            state.counters["rss_mb_at_" + std::to_string(60 * (i + 1)) + "s"] = resident[i];
        }
        state.counters["peak_mb"] = PeakMegabytes();
        state.counters["allocs_per_frame"] =
            warmFrames ? static_cast<double>(warmAllocations) / static_cast<double>(warmFrames) : 0;
        const platform::FrameProfile& profile = scene.profile();
        const double frames = static_cast<double>(profile.frames() - atStart.frames());
        for (int i = 0; i < platform::FrameProfile::kPhases; ++i) {
            const auto phase = static_cast<platform::FramePhase>(i);
            state.counters[std::string("ms_") + platform::FrameProfile::Name(phase)] =
                (profile.totalMs(phase) - atStart.totalMs(phase)) / frames;
        }
        state.counters["objects_at_end"] = static_cast<double>(scene.objects().size());
        if (auto* pool = manager.car_pooler->GetComponent<game::ObjPooler>()) {
            state.counters["cars_made"] =
                static_cast<double>(pool->poolAmount + static_cast<int>(pool->inUse.size()));
        }
    }
}

}  // namespace

// 0: the level-60 street; 1: the same with every hazard block added.
BENCHMARK(BM_StreetSoak)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
