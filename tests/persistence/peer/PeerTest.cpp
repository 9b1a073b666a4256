#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "SaveRecordTable.hpp"
#include "persistence/SaveCodec.hpp"
#include "support/TempFolder.hpp"

namespace {

using game::SaveCodec;
using testing_support::SaveRecordCase;
using testing_support::TempFolder;

std::string CaseText(const SaveRecordCase& c) {
    if (c.isLevel) return "level\n" + std::to_string(c.level.level) + "\n";
    std::string text = "outfit\n" + c.outfit.currentCharactorId + "\n";
    for (const auto& [key, value] : c.outfit.ownedCharactors) text += key + "\n";
    return text;
}

// Runs the peer over the folder; its output and exit status.
std::pair<int, std::string> RunPeer(const std::string& folder) {
    const std::string command =
        std::string("'") + JAYWALK_MONO + "' '" + JAYWALK_PEER_EXE + "' '" + folder + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot start " + command};
    std::string output;
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe)) output += chunk.data();
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(NrbfPeer, BinaryFormatterReadsOurFilesAndWeReadItsFiles) {
    const auto cases = testing_support::SaveRecordTable();
    TempFolder folder;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string stem = folder.File("case" + std::to_string(100 + i));
        TempFolder::Write(stem + ".case", CaseText(cases[i]));
        TempFolder::Write(stem + ".ours.fun", cases[i].isLevel ? SaveCodec::EncodeLevel(cases[i].level)
                                                               : SaveCodec::EncodeOutfit(cases[i].outfit));
    }
    const auto [status, output] = RunPeer(folder.path());
    EXPECT_EQ(status, 0) << output;

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const SaveRecordCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto theirs = TempFolder::Read(folder.File("case" + std::to_string(100 + i) + ".theirs.fun"));
        ASSERT_FALSE(theirs.empty());
        std::string error;
        if (c.isLevel) {
            const auto back = SaveCodec::DecodeLevel(theirs, error);
            ASSERT_TRUE(back) << error;
            EXPECT_EQ(back->level, c.level.level);
        } else {
            const auto back = SaveCodec::DecodeOutfit(theirs, error);
            ASSERT_TRUE(back) << error;
            EXPECT_EQ(*back, c.outfit);
        }
    }
}

}  // namespace
