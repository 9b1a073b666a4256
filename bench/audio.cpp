// The game's sound: making every sound at start-up, and the audio work of one frame while the
// player walks the busiest street with its hazards all sounding. "ours" is the audio system's
// own work (voices moved, weighed and handed to OpenAL's sources); "whole" adds OpenAL Soft
// mixing the frame on game time through the loopback device (what a headless --audio-out run
// pays; a real device mixes on its own thread instead).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "WalkingGame.hpp"
#include "app/GameSession.hpp"
#include "content/Sounds.hpp"
#include "flow/GameManager.hpp"
#include "platform/audio/AlOutput.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Log.hpp"
#include "player/PlayerController.hpp"

namespace {

constexpr int kLevel = 13;  // the longest street of levels 10 to 60 (8 blocks)

class NullSink final : public platform::AudioSink {
public:
    void Write(const float*, std::size_t) override {}
};

void BM_SynthesiseEverySound(benchmark::State& state) {
    const auto bank = content::Sounds::Bank();
    double seconds = 0;
    for (auto _ : state) {
        for (const platform::SoundDef& def : bank->defs()) {
            const platform::Pcm pcm = def.Render();
            benchmark::DoNotOptimize(pcm.samples.data());
            seconds += pcm.seconds();
        }
    }
    state.counters["sound_s_made"] = seconds / static_cast<double>(state.iterations());
}

// What a start-up with sound pays: the device opened, every sound made and uploaded.
void BM_OpenAndLoad(benchmark::State& state) {
    NullSink sink;
    for (auto _ : state) {
        auto output = platform::AlOutput::OpenLoopback(sink, 32);
        if (!output) {
            state.SkipWithError(output.message().c_str());
            return;
        }
        const platform::Status status = (*output)->Load(*content::Sounds::Bank());
        if (!status) state.SkipWithError(status.message().c_str());
    }
}

void BM_AudioFrame(benchmark::State& state) {
    platform::Log::SetStdout(false);
    app::AppOptions options;
    options.audioOut = "/dev/null";  // mixed on game time, kept nowhere
    bench_support::WalkingGame game(kLevel, options);
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    app::GameSession& session = game.session();
    if (state.range(0) == 1) bench_support::LayEveryHazardBlock(*game::GameManager::_instance->Map);
    auto& player = *game::PlayerController::_instance;
    for (int i = 0; i < 300; ++i) session.Tick();

    const platform::AudioSystem& audio = *platform::AudioSystem::Of(game.scene());
    std::vector<double> ours, whole;
    double voices = 0, audible = 0;
    for (auto _ : state) {
        session.Tick();
        const platform::AudioStats& s = audio.stats();
        ours.push_back(s.voiceSeconds * 1e6);
        whole.push_back((s.voiceSeconds + s.mixSeconds) * 1e6);
        voices += s.voices;
        audible += s.audible;
    }
    const auto n = static_cast<double>(ours.size());
    const auto mean = [n](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return sum / n;
    };
    const auto p99 = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[static_cast<std::size_t>(0.99 * static_cast<double>(v.size() - 1))];
    };
    const auto& env = game::GameManager::_instance->Map->environment;
    state.counters["blocks"] = env ? static_cast<double>(env->children().size()) - 1 : -1;
    state.counters["player_z"] = player.transform().position().z;
    state.counters["ours_us"] = mean(ours);
    state.counters["ours_p99_us"] = p99(ours);
    state.counters["whole_us"] = mean(whole);
    state.counters["whole_p99_us"] = p99(whole);
    state.counters["voices"] = voices / n;
    state.counters["audible"] = audible / n;
    state.counters["dropped"] = static_cast<double>(audio.stats().dropped);
    state.counters["sounds_started"] = [&] {
        double total = 0;
        for (const auto& [name, count] : audio.Played()) total += count;
        return total;
    }();
}

}  // namespace

BENCHMARK(BM_SynthesiseEverySound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndLoad)->Unit(benchmark::kMillisecond);
// 0: level 13's street; 1: the same with every hazard block added (20 blocks). 50 s of walking.
BENCHMARK(BM_AudioFrame)->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
