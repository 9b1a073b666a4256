/*
 * Builds small data folders with the game's own encoder and checks what CrashVerdict says of them.
 * The kill test starts each case from two equal folders and an empty keep folder, lets the case
 * change the last two, and compares only the outcome. The restart test changes one folder step by
 * step, so its later expectations depend on the earlier writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "CrashVerdict.hpp"
#include "persistence/SaveCodec.hpp"
#include "support/TempFolder.hpp"

namespace {

using crash::CrashVerdict;
using testing_support::TempFolder;
using Outcome = CrashVerdict::Outcome;

// Replaces what the file held; the stream is a temporary, so the file is closed before the next
// statement reads it.
void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Level(int level) {
    const auto bytes = game::SaveCodec::EncodeLevel(game::Player_Data(level));
    return {bytes.begin(), bytes.end()};
}

std::string Outfit(std::initializer_list<const char*> owned) {
    game::CharactorData record;
    for (const char* id : owned) record.addRecentlyPurchased(id);
    const auto bytes = game::SaveCodec::EncodeOutfit(record);
    return {bytes.begin(), bytes.end()};
}

// std::to_string gives six decimals, so 50 becomes {"float": {"COINS": 50.000000}}.
std::string Purse(float coins) { return R"({"float": {"COINS": )" + std::to_string(coins) + "}}"; }

// A folder with the three files, as a run starts from or a save leaves it.
void Fill(const TempFolder& folder, int level, std::initializer_list<const char*> owned, float coins) {
    Put(folder.File("Data.fun"), Level(level));
    Put(folder.File("Char.fun"), Outfit(owned));
    Put(folder.File("prefs.json"), Purse(coins));
}

struct KillCase {
    const char* what;
    // The folder from before the run is not passed in, so a case can't change what it is measured
    // against.
    std::function<void(const TempFolder& after, const TempFolder& keep)> kill;
    Outcome outcome;
};

TEST(CrashVerdict, JudgesWhatAKillLeft) {
    const KillCase cases[] = {
        {"nothing saved yet", [](const auto&, const auto&) {}, Outcome::ok},
        {"a level win in place",
         [](const auto& after, const auto& keep) {
             // The same bytes go to both folders, as after a finished save; level 3 is above the 2
             // it started from, so nothing is lost.
             Put(after.File("Data.fun"), Level(3));
             Put(keep.File("Data.fun"), Level(3));
         },
         Outcome::ok},
        {"a purchase paid for a character owned",
         [](const auto& after, const auto& keep) {
             // The new id "runner" is what lets the purse fall from 100 to 50.
             for (const TempFolder* folder : {&after, &keep}) {
                 Put(folder->File("Char.fun"), Outfit({"runner"}));
                 Put(folder->File("prefs.json"), Purse(50));
             }
         },
         Outcome::ok},
        {"a cut save",
         [](const auto& after, const auto&) { Put(after.File("Data.fun"), Level(3).substr(0, 40)); },
         Outcome::torn},
        {"a cut prefs file",
         [](const auto& after, const auto&) { Put(after.File("prefs.json"), R"({"float": {"CO)"); },
         Outcome::torn},
        {"a file kept aside",
         [](const auto& after, const auto&) { Put(after.File("Data.fun.corrupt-1"), "x"); }, Outcome::torn},
        {"a finished save that is not there",
         [](const auto&, const auto& keep) { Put(keep.File("Data.fun"), Level(3)); }, Outcome::lost},
        {"a save gone",
         [](const auto& after, const auto&) { std::filesystem::remove(after.File("Char.fun")); },
         Outcome::lost},
        {"the level back",
         [](const auto& after, const auto& keep) {
             // The kept copy matches, so the byte comparison passes and only the fall from level 2
             // to 1 is left to find.
             Put(after.File("Data.fun"), Level(1));
             Put(keep.File("Data.fun"), Level(1));
         },
         Outcome::lost},
        {"the purse down without a purchase",
         [](const auto& after, const auto& keep) {
             // Again the kept copy matches; 10 against 100 with no new character leaves just the
             // purse rule to fail.
             Put(after.File("prefs.json"), Purse(10));
             Put(keep.File("prefs.json"), Purse(10));
         },
         Outcome::lost},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.what);
        // New folders for every case, so no file of one case reaches the next.
        TempFolder before, after, keep;
        Fill(before, 2, {}, 100);
        Fill(after, 2, {}, 100);
        c.kill(after, keep);
        EXPECT_EQ(CrashVerdict::AfterKill(before.path(), after.path(), keep.path()).outcome, c.outcome);
    }
}

TEST(CrashVerdict, CountsTemporaryFilesAndFindsThemStaleAfterARestart) {
    TempFolder killed, restarted;
    Fill(killed, 2, {}, 100);
    Put(killed.File("Data.fun.tmp-a1B2c3"), "half");
    Fill(restarted, 2, {}, 110);
    // The temporary file lies in the killed folder and only the restarted one is counted, hence 0;
    // the line ends in a space because the reason is empty.
    EXPECT_EQ(CrashVerdict::AfterRestart(killed.path(), restarted.path()).Line(), "ok 0 ");
    Put(restarted.File("prefs.json.tmp-Zz0099"), "");
    EXPECT_EQ(CrashVerdict::AfterRestart(killed.path(), restarted.path()).temps, 1);
    // The temporary file from the step above is still there, which is the 1 in the expected line.
    Put(restarted.File("Data.fun"), Level(1));
    EXPECT_EQ(CrashVerdict::AfterRestart(killed.path(), restarted.path()).Line(),
              "lost 1 the level went back");
}

}  // namespace
