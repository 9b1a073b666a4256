// The built-in player plays 200 levels in a row from level 1 on the real main scene, headless at
// 60 frames per second, on a temporary data folder: the session a soak test runs. Reports wall
// time, simulated seconds per wall second, the levels won, the log's warning and exception
// entries, and resident memory and its peak after levels 1, 10, 25, 50, 100, 150 and 200.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ProcessMemory.hpp"
#include "app/Autoplay.hpp"
#include "app/GameSession.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "support/TempFolder.hpp"

namespace {

using bench_support::PeakMegabytes;
using bench_support::ResidentMegabytes;

constexpr int kLevels = 200;

// Matches exact counts only: 10 gives true, 11 false. The last entry equals kLevels, so a full run
// also samples memory at its end; change the two together.
bool Milestone(int played) {
    for (int level : {1, 10, 25, 50, 100, 150, 200}) {
        if (played == level) return true;
    }
    return false;
}

void BM_AutoplaySoak(benchmark::State& state) {
    for (auto _ : state) {
        // Declared outside the session's block, so the folder outlives the session that uses it as
        // its data folder.
        const testing_support::TempFolder temp;
        const std::string& folder = temp.path();
        app::AppOptions options;
        options.headless = true;
        options.dataDir = folder;
        options.quiet = true;
        options.autoplay = true;
        options.levels = kLevels;
        platform::Log::SetStdout(false);
        // The log's counts are running totals, so both are noted before the session exists and
        // subtracted at the end: 3 before and 5 after reports 2.
        const auto warnings = platform::Log::Count(platform::LogLevel::Warning);
        const auto exceptions = platform::Log::Count(platform::LogLevel::Exception);
        {
            // This block ends the session before the log is counted again, so entries written
            // while it shuts down are included.
            app::GameSession session(options);
            if (const platform::Status started = session.Start(); !started) {
                state.SkipWithError(started.message().c_str());
                return;
            }
            // Taken after Start(), which leaves start-up out of wall_s and sim_per_wall.
            const auto start = std::chrono::steady_clock::now();
            int reported = 0;
            while (!session.quitRequested()) {
                session.Tick();
                const int played = session.autoplay()->played();
                // The played count stays the same over many ticks; acting only on a change samples
                // each milestone once, not on every frame until the next level ends.
                if (played != reported) {
                    reported = played;
                    if (Milestone(played)) {
                        const std::string at = "after" + std::to_string(played);
                        state.counters[at + "_MB"] = ResidentMegabytes();
                        // The peak never falls during the process, while the resident figure can,
                        // so steady growth in the latter is the sign of memory being kept.
                        state.counters[at + "_peakMB"] = PeakMegabytes();
                    }
                }
            }
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const app::LevelTable& table = session.autoplay()->table();
            int won = 0;
            for (const app::LevelRow& row : table.rows()) won += row.won ? 1 : 0;
            state.counters["wall_s"] = wall;
            state.counters["game_s"] = platform::Time::time();
            state.counters["sim_per_wall"] = platform::Time::time() / wall;
            state.counters["levels"] = static_cast<double>(table.rows().size());
            state.counters["won"] = won;
            state.counters["stuck"] = session.autoplay()->stuck() ? 1 : 0;
            // Goes to stderr to stay out of the benchmark's results on stdout.
            std::fputs(table.Text().c_str(), stderr);
        }
        state.counters["warnings"] =
            static_cast<double>(platform::Log::Count(platform::LogLevel::Warning) - warnings);
        state.counters["exceptions"] =
            static_cast<double>(platform::Log::Count(platform::LogLevel::Exception) - exceptions);
    }
}
// One pass is fixed because the counters are assigned, not summed: a second would overwrite the
// first and inherit its memory peak.
BENCHMARK(BM_AutoplaySoak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
