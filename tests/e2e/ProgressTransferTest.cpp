/*
 * Plays a game to get real progress, exports it to one file with the progress command, and imports
 * that file into other data folders. The suite builds its source folder once, and each test
 * exports from it into a work folder of its own. Outcomes are judged by status number, by the one
 * line meant for the player, and by comparing whole folders byte for byte. A folder has to be let
 * go by its game before a command can use it, so the tests stop a run before importing over its
 * saves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ProgressCommand.hpp"
#include "app/StateDump.hpp"
#include "e2e/GameRun.hpp"
#include "persistence/ProgressFile.hpp"
#include "support/TempFolder.hpp"

namespace {

using e2e::GameRun;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Binary mode keeps line endings as they are, since the tests compare exact bytes and flip single
// bits. A file that can't be opened gives an empty list, not an error.
Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces what the file held before, so one path can serve several cases in turn. The temporary
// stream closes at the end of the statement, and the bytes are on disk when this returns.
void WriteBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every file of a folder by name, with its bytes: what "nothing changed" compares.
std::map<std::string, Bytes> Files(const std::string& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Subfolders are passed over, and only the last part of the path is the key, so the
        // listings of two different folders can be compared.
        if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadBytes(entry.path());
    }
    return files;
}

// What a player sees of their progress once the game is past its start.
struct Progress {
    int level;
    double coins;
    nlohmann::json owned;
    std::string selected;
};

// Reads from the state dump of a running game, so the session must be started and past its
// start-up when this is called.
Progress Seen(GameRun& run) {
    const nlohmann::json dump = app::StateDump::Capture(&run.session().scene());
    return {dump["level"], dump["coins"], dump["shop"]["owned"], dump["shop"]["selected"]};
}

// A finger on the button once it can be pressed (the shop slides in).
void TouchWhenThere(GameRun& run, const std::string& name) {
    // ASSERT_TRUE in a helper leaves only the helper: the caller goes on after a failed touch,
    // though the test is marked as failed.
    ASSERT_TRUE(run.RunUntil([&] { return run.ButtonCentre(name).has_value(); }, 5)) << name;
    ASSERT_TRUE(run.Touch(name)) << name;
}

// Two levels won by the built-in player, then the runner bought with coins and put on: the
// progress an export must carry whole.
class Transfer : public ::testing::Test {
protected:
    // Runs once for the whole suite, because playing two levels is slow. The tests share the
    // result, so they must only read from the source folder.
    static void SetUpTestSuite() {
        source_ = new testing_support::TempFolder;
        GameRun played;
        played.options().dataDir = source_->path();
        played.options().autoplay = true;
        played.options().levels = 2;
        played.Start();
        // With autoplay and a limit of two levels the game asks to quit by itself; 200 is the time
        // limit for that.
        ASSERT_TRUE(played.RunUntil([&] { return played.session().quitRequested(); }, 200));
        // Stopped before the next run opens the same folder, since a running game holds it.
        played.Stop();

        GameRun shopped;
        shopped.options().dataDir = source_->path();
        shopped.Start();
        shopped.RunPastStartUp();
        TouchWhenThere(shopped, "ShopButton");
        TouchWhenThere(shopped, "coin_btn");
        TouchWhenThere(shopped, "select_btn");
        TouchWhenThere(shopped, "ShopExitButton");
        shopped.Run(1);
        // Taken from the live game after the purchase, as the yardstick for what an imported
        // folder must show. A copy on the heap outlives this run, which ends with the function.
        seen_ = new Progress(Seen(shopped));
    }
    static void TearDownTestSuite() {
        delete source_;
        delete seen_;
    }

    // Writes the shared progress to a file in this test's own folder and gives back its path. A
    // failed export is reported here but does not stop the test.
    std::string Export() {
        const std::string file = (fs::path(work.path()) / "progress.jaywalk").string();
        const app::ProgressCommand::Outcome outcome = app::ProgressCommand::Export(source_->path(), file);
        EXPECT_EQ(outcome.status, 0) << outcome.line;
        return file;
    }

    static testing_support::TempFolder* source_;
    static Progress* seen_;
    testing_support::TempFolder work;
};

testing_support::TempFolder* Transfer::source_ = nullptr;
Progress* Transfer::seen_ = nullptr;

TEST_F(Transfer, AnExportImportedIntoAnEmptyFolderPlaysOnWithTheSameProgress) {
    // Guards the set-up: a player starts on level 1, so two wins lead to level 3. Without this
    // check, two equal but untouched states would also pass.
    ASSERT_EQ(seen_->level, 3);
    ASSERT_EQ(seen_->selected, "runner");
    const std::string file = Export();

    GameRun moved;
    // Imported before the first start, so the game finds the files when it loads, and no running
    // game holds the folder yet.
    const app::ProgressCommand::Outcome imported = app::ProgressCommand::Import(moved.folder(), file);
    ASSERT_EQ(imported.status, 0) << imported.line;
    EXPECT_EQ(imported.line.find('\n'), std::string::npos);
    EXPECT_EQ(imported.moved.level, 3);
    EXPECT_EQ(imported.moved.selected, "runner");
    moved.Start();
    moved.RunPastStartUp();
    const Progress there = Seen(moved);
    EXPECT_EQ(there.level, seen_->level);
    EXPECT_EQ(there.coins, seen_->coins);
    EXPECT_EQ(there.owned, seen_->owned);
    EXPECT_EQ(there.selected, seen_->selected);
    // The game took the moved files without complaint: a fallback to defaults with a warning would
    // show here.
    EXPECT_EQ(moved.CountLevel(platform::LogLevel::Warning), 0);
}

TEST_F(Transfer, AnImportKeepsWhatItReplacesAside) {
    const std::string file = Export();
    GameRun other;
    other.Start();  // a first start's own saves
    other.RunPastStartUp();
    other.Stop();
    const std::map<std::string, Bytes> before = Files(other.folder());
    const app::ProgressCommand::Outcome imported = app::ProgressCommand::Import(other.folder(), file);
    ASSERT_EQ(imported.status, 0) << imported.line;

    const std::map<std::string, Bytes> after = Files(other.folder());
    for (const auto& [name, bytes] : before) {
        // The lock file marks who holds the folder and is not progress, so no copy of it is
        // expected.
        if (name == "jaywalk.lock") continue;
        // The map is sorted by name, so the first key not below "Data.fun.replaced-" is the copy,
        // if there is one. The prefix check after it is needed because lower_bound otherwise lands
        // on some unrelated later file.
        const auto kept = after.lower_bound(name + ".replaced-");
        ASSERT_TRUE(kept != after.end() && kept->first.rfind(name + ".replaced-", 0) == 0) << name;
        EXPECT_EQ(kept->second, bytes) << name;
        // The line must name the copy too, so that a player can find the old save again.
        EXPECT_NE(imported.line.find(kept->first), std::string::npos) << imported.line;
    }
}

// Each refused file leaves the folder as it was, byte for byte, with one line and status 2.
TEST_F(Transfer, ADamagedOrForeignFileIsRefusedAndChangesNothing) {
    const Bytes good = ReadBytes(Export());
    ASSERT_TRUE(game::ProgressFile::Decode(good));
    const auto flipped = [&](std::size_t at) {
        Bytes bytes = good;
        // Flips one bit and leaves the length alone, so the refusal has to come from the content.
        bytes[at] ^= 0x04;
        return bytes;
    };
    // A container that checks, around a level file that does not.
    const game::ProgressFile::Contents badLevel{{'n', 'o', 't', ' ', 'a', ' ', 'l', 'e', 'v', 'e', 'l'},
                                                game::ProgressFile::Decode(good)->outfit,
                                                game::ProgressFile::Decode(good)->prefs};
    // A true save of the game, but without the container around it: it must be refused as foreign,
    // not taken as a level.
    const Bytes level = ReadBytes(fs::path(source_->path()) / "Data.fun");
    struct Case {
        const char* what;
        Bytes bytes;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"cut short", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), "cut short"},
        {"a bit flipped in a part", flipped(good.size() / 2), "damaged"},
        {"a bit flipped in the checksum", flipped(good.size() - 1), "damaged"},
        {"a save file itself", level, "not a Jaywalk progress file"},
        {"empty", {}, "not a Jaywalk progress file"},
        {"a bad level in a sound container", game::ProgressFile::Encode(badLevel), "saved level"},
    };
    GameRun target;
    target.Start();
    target.RunPastStartUp();
    target.Stop();
    // One snapshot serves all cases, as each must leave the folder exactly like this.
    const std::map<std::string, Bytes> before = Files(target.folder());
    for (const Case& c : cases) {
        const fs::path file = fs::path(work.path()) / "refused.jaywalk";
        WriteBytes(file, c.bytes);
        const app::ProgressCommand::Outcome outcome =
            app::ProgressCommand::Import(target.folder(), file.string());
        EXPECT_EQ(outcome.status, 2) << c.what;
        EXPECT_NE(outcome.line.find(c.says), std::string::npos) << c.what << ": " << outcome.line;
        EXPECT_NE(outcome.line.find("nothing was changed"), std::string::npos) << outcome.line;
        EXPECT_EQ(outcome.line.find('\n'), std::string::npos) << outcome.line;
        EXPECT_EQ(Files(target.folder()), before) << c.what;
    }
}

TEST_F(Transfer, NeitherRunsOnAFolderAGameHolds) {
#ifdef __EMSCRIPTEN__
    // Returns from the test at once, so on this platform nothing below runs.
    GTEST_SKIP() << "one WebAssembly program is one holder: its lock does not keep itself out";
#endif
    const std::string file = Export();
    GameRun playing;
    playing.Start();
    playing.RunPastStartUp();
    // Taken while the game runs. No frame is stepped between this and the comparison, so a
    // difference could only come from the import.
    const std::map<std::string, Bytes> before = Files(playing.folder());
    const app::ProgressCommand::Outcome imported = app::ProgressCommand::Import(playing.folder(), file);
    EXPECT_EQ(imported.status, 3) << imported.line;
    EXPECT_EQ(Files(playing.folder()), before);
    const std::string out = (fs::path(work.path()) / "held.jaywalk").string();
    // Export is refused with the same status as import, and must leave no half-made file behind.
    EXPECT_EQ(app::ProgressCommand::Export(playing.folder(), out).status, 3);
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(Transfer, AFolderWithoutProgressHasNothingToExport) {
    const std::string out = (fs::path(work.path()) / "none.jaywalk").string();
    // Two ways to have no progress: a folder that does not exist, and one that exists but holds no
    // saves. The second stays empty only because the refused export writes nothing into it.
    for (const std::string& folder : {work.path() + "/no-such-folder", work.path()}) {
        const app::ProgressCommand::Outcome outcome = app::ProgressCommand::Export(folder, out);
        EXPECT_EQ(outcome.status, 1) << folder;
        EXPECT_NE(outcome.line.find("play once first"), std::string::npos) << outcome.line;
        EXPECT_FALSE(fs::exists(out));
    }
    EXPECT_FALSE(fs::exists(work.path() + "/no-such-folder")) << "an export creates no folder";
}

}  // namespace
