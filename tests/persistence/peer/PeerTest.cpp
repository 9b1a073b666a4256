/*
 * Exchanges save files with a separate peer program run under Mono, to show that the codec and
 * .NET's BinaryFormatter agree. For each case the test writes a text description and our encoded
 * file into one folder, then starts the peer once for the whole folder. The peer's exit status
 * must be 0, and the files it leaves there must decode to the same records. The files of a case
 * are tied together by its index in the list.
 */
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

// `words` after the kind ask the peer for a file of the kind that only other writers make.
std::string CaseText(const SaveRecordCase& c, const std::string& words = "") {
    const std::string kind = (c.isLevel ? "level" : "outfit") + (words.empty() ? "" : " " + words);
    if (c.isLevel) return kind + "\n" + std::to_string(c.level.level) + "\n";
    std::string text = kind + "\n" + c.outfit.currentCharactorId + "\n";
    // Only the keys are written, because in these records each value equals its key. An outfit
    // owning default and red with red selected becomes the lines outfit, red, default, red.
    for (const auto& [key, value] : c.outfit.ownedCharactors) text += key + "\n";
    return text;
}

// Runs the peer over the folder; its output and exit status.
std::pair<int, std::string> RunPeer(const std::string& folder) {
    // The quotes keep paths with spaces whole, and 2>&1 adds the peer's error output to the text
    // shown when the test fails.
    const std::string command =
        std::string("'") + JAYWALK_MONO + "' '" + JAYWALK_PEER_EXE + "' '" + folder + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot start " + command};
    std::string output;
    // The pipe is read to its end before pclose, so the peer cannot hang on a full pipe. Lines
    // longer than 511 characters arrive in pieces and are joined again.
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe)) output += chunk.data();
    const int status = ::pclose(pipe);
    // A peer ended by a signal has no exit code; -1 keeps that from passing as the success value
    // 0.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

struct PeerCase {
    SaveRecordCase record;  // what both sides must read
    std::string words;      // how the peer's own file differs from ours
};

// Takes every record of the shared table without extra words, then adds files that our encoder
// does not write. For those the record is the expected reading, not the literal content: a null
// selection is expected as "default" and null values as their keys.
std::vector<PeerCase> PeerCases() {
    std::vector<PeerCase> cases;
    for (const SaveRecordCase& c : testing_support::SaveRecordTable()) cases.push_back({c, ""});
    const auto level = [](const char* name, int value) {
        return SaveRecordCase{name, true, game::Player_Data(value), {}};
    };
    const auto outfit = [](const char* name, const game::CharactorData& record) {
        return SaveRecordCase{name, false, game::Player_Data(0), record};
    };
    using testing_support::Outfit;
    cases.push_back({level("a string[10] of nulls beside the level", 37), "nulls=10"});
    // NRBF can write a run of nulls with a one-byte count, which 10 fits and 300 does not, so the
    // two cases cover both forms.
    cases.push_back({level("a string[300] of nulls beside the level", 2), "nulls=300"});
    // The decoder must take 37 from the first stream and stop at its end.
    cases.push_back({level("a second stream after the end", 37), "then=8"});
    cases.push_back({outfit("a null selected id", Outfit({"default", "red"}, "default")), "null-selected"});
    cases.push_back({outfit("null values", Outfit({"default", "red", "blue"}, "red")), "null-values"});
    cases.push_back(
        {outfit("nulls both", Outfit({"default", "red"}, "default")), "null-selected null-values"});
    return cases;
}

TEST(NrbfPeer, BinaryFormatterReadsOurFilesAndWeReadItsFiles) {
    const auto peerCases = PeerCases();
    std::vector<SaveRecordCase> cases;
    for (const PeerCase& c : peerCases) cases.push_back(c.record);
    TempFolder folder;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Starting at 100 keeps the numbers at three digits, so the files of the cases sort in
        // order.
        const std::string stem = folder.File("case" + std::to_string(100 + i));
        TempFolder::Write(stem + ".case", CaseText(cases[i], peerCases[i].words));
        TempFolder::Write(stem + ".ours.fun", cases[i].isLevel ? SaveCodec::EncodeLevel(cases[i].level)
                                                               : SaveCodec::EncodeOutfit(cases[i].outfit));
    }
    const auto [status, output] = RunPeer(folder.path());
    // Not an ASSERT: after a bad status the loop below still runs and names the case whose file is
    // missing or wrong.
    EXPECT_EQ(status, 0) << output;

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const SaveRecordCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto theirs = TempFolder::Read(folder.File("case" + std::to_string(100 + i) + ".theirs.fun"));
        ASSERT_FALSE(theirs.empty());
        if (c.isLevel) {
            const auto back = SaveCodec::DecodeLevel(theirs);
            ASSERT_TRUE(back) << back.message();
            EXPECT_EQ(back->level, c.level.level);
        } else {
            const auto back = SaveCodec::DecodeOutfit(theirs);
            ASSERT_TRUE(back) << back.message();
            EXPECT_EQ(*back, c.outfit);
        }
    }
}

}  // namespace
