// The save-file codec: an outfit record owning 20 characters written to and read from its
// MS-NRBF bytes, and (for scale) the level record and a whole atomic save to disk.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "persistence/SaveCodec.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "support/TempFolder.hpp"

namespace {

game::CharactorData OutfitOf(int characters) {
    game::CharactorData record;
    for (int i = 1; i < characters; ++i)
        record.ownedCharactors.Add("character_" + std::to_string(i), "character_" + std::to_string(i));
    record.currentCharactorId = "character_7";
    return record;
}

void BM_EncodeOutfit20(benchmark::State& state) {
    const game::CharactorData record = OutfitOf(20);
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto encoded = game::SaveCodec::EncodeOutfit(record);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeOutfit20)->Unit(benchmark::kMicrosecond);

void BM_DecodeOutfit20(benchmark::State& state) {
    const auto bytes = game::SaveCodec::EncodeOutfit(OutfitOf(20));
    for (auto _ : state) {
        auto record = game::SaveCodec::DecodeOutfit(bytes);
        if (!record) state.SkipWithError(record.message().c_str());
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_DecodeOutfit20)->Unit(benchmark::kMicrosecond);

void BM_EncodeDecodeLevel(benchmark::State& state) {
    for (auto _ : state) {
        auto record = game::SaveCodec::DecodeLevel(game::SaveCodec::EncodeLevel(game::Player_Data(42)));
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_EncodeDecodeLevel)->Unit(benchmark::kMicrosecond);

// One save as the game does it: encode, temporary file, flush, rename, flush the folder.
void BM_AtomicSaveOutfit20(benchmark::State& state) {
    const testing_support::TempFolder temp;
    const std::string& folder = temp.path();
    const game::CharactorData record = OutfitOf(20);
    for (auto _ : state) {
        if (!platform::AtomicFile::Write(folder + "/Char.fun", game::SaveCodec::EncodeOutfit(record)))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_AtomicSaveOutfit20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
