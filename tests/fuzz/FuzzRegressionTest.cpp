/*
 * Replays stored inputs through the fuzz targets as ordinary tests. Each target becomes one test
 * parameter; its cases are read from the fixture folder of the same name and passed as bytes to
 * its run function, which answers with an empty string when nothing is wrong.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "harness/FuzzTargets.hpp"
#include "support/FixtureFile.hpp"
#include "support/TempFolder.hpp"

namespace fuzzing {
// Names the target in test output.
inline void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }
}  // namespace fuzzing

namespace {

namespace fs = std::filesystem;
using fuzzing::FuzzTarget;
using fuzzing::FuzzTargets;

// Every kept case of one target, in name order.
std::vector<fs::path> CasesOf(const FuzzTarget& target) {
    std::vector<fs::path> cases;
    const fs::path folder = testing_support::FixtureFile("fuzz/" + std::string(target.name));
    // With an error code a missing folder ends the loop instead of throwing, so a target without
    // cases passes.
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it);
         it.increment(error)) {
        if (it->is_regular_file()) cases.push_back(it->path());
    }
    // Directory order is unspecified; sorting keeps failure output in the same order everywhere.
    std::sort(cases.begin(), cases.end());
    return cases;
}

class FuzzRegressionTest : public testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzRegressionTest, EveryKeptCaseHoldsEveryProperty) {
    for (const fs::path& path : CasesOf(GetParam())) {
        const std::vector<std::uint8_t> bytes = testing_support::TempFolder::Read(path.string());
        EXPECT_EQ(GetParam().run(bytes), "") << path.filename().string();
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest,
                         testing::ValuesIn(FuzzTargets::All().begin(), FuzzTargets::All().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
