/*
 * Plays whole runs from script files, as the command line would, and checks what they leave
 * behind. Each test writes its script to a scratch folder of its own, so the game's data folder
 * holds only what the game put there, and sets the options before Start, which builds the session
 * from them. Run then plays until the script or the game ends it, and the test reads the summary,
 * the JSON dump or the stored coins. The last two tests build a GameSession directly, because they
 * need the Status of a start that fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "e2e/GameRun.hpp"
#include "platform/storage/Prefs.hpp"
#include "support/FileLocks.hpp"
#include "support/TempFolder.hpp"
#include "ui/UIManager.hpp"

namespace {

using e2e::GameRun;

std::string WriteFile(const std::string& folder, const std::string& name, const std::string& text) {
    const std::string path = folder + "/" + name;
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // session opens the path.
    std::ofstream(path) << text;
    return path;
}

// As `jaywalk --headless --script S --dump-state D`: the script plays the level, quits, and the
// dump holds every field.
TEST(CommandLineRun, AScriptPlaysAndTheDumpHoldsEveryField) {
    GameRun run;
    const testing_support::TempFolder scratchFolder;
    const std::string& scratch = scratchFolder.path();
    // The hold lasts from 6.2 to 7.2, which leaves the player short of the finish, so the dump
    // still shows a level in play. The line at 9 comes after the quit and must not keep the run
    // going.
    run.options().script =
        WriteFile(scratch, "play.txt",
                  "# collect the first start's gift, walk a little way into level 1\n"
                  "5.5 tap CollectCoins\n6 tap PlayButton\n6.2 hold\n7.2 release\n8 quit\n9 hold\n");
    run.options().dumpState = scratch + "/state.json";
    // Far more than the script needs: a run that ends near 8 was ended by its quit line and not by
    // this limit.
    run.options().seconds = 60;
    run.Start();
    const app::RunSummary summary = run.session().Run();
    EXPECT_NEAR(summary.gameSeconds, 8, 0.02);
    ASSERT_TRUE(run.session().WriteStateDump()) << "the dump is written";

    const nlohmann::json dump = nlohmann::json::parse(std::ifstream(scratch + "/state.json"));
    // EXPECT and not ASSERT, so one run reports every key that is absent.
    for (const char* key : {"time", "paused", "gameState", "playerState", "level", "coins", "coinRewardTime",
                            "player", "street", "screen", "shop", "settings", "audio", "profile"}) {
        EXPECT_TRUE(dump.contains(key)) << key;
    }
    EXPECT_EQ(dump["paused"], false);
    EXPECT_EQ(dump["gameState"], "play");
    EXPECT_EQ(dump["playerState"], "alive");
    EXPECT_EQ(dump["level"], 1);
    EXPECT_GE(dump["coins"], 50 + 5);  // the gift is 5 to 39 coins
    EXPECT_LE(dump["coins"], 50 + 39);
    // The clock GameRun sets, plus the 5 whole seconds played when the gift opened, plus the 500
    // until the next one: 1766400505.
    EXPECT_EQ(dump["coinRewardTime"], 1766400000 + 5 + 500);
    EXPECT_EQ(dump["player"]["charactorId"], "default");
    EXPECT_EQ(dump["player"]["sheild"], false);
    const float z = dump["player"]["position"][2];
    EXPECT_NEAR(z, 4.0, 0.1);  // a second of walking at 4 units per second
    EXPECT_EQ(dump["street"]["blocks"], nlohmann::json::array());
    EXPECT_EQ(dump["street"]["finishZ"], 8);
    EXPECT_NE(std::find(dump["screen"]["visible"].begin(), dump["screen"]["visible"].end(), "Slider_obj"),
              dump["screen"]["visible"].end());
    EXPECT_EQ(dump["screen"]["texts"]["currectLevel"], "1");
    EXPECT_EQ(dump["screen"]["texts"]["nextLevel"], "2");
    EXPECT_EQ(dump["screen"]["slider"]["max"], 8);
    // The slider follows the player's z on a scale that ends at finishZ: about 4 of 8 here, half
    // way.
    EXPECT_NEAR(static_cast<float>(dump["screen"]["slider"]["value"]), z, 0.1);
    EXPECT_EQ(dump["shop"]["owned"], nlohmann::json::array({"default"}));
    EXPECT_EQ(dump["shop"]["selected"], "default");
    // Compared as a whole object, so a setting added to the dump fails here until it is listed
    // too.
    EXPECT_EQ(
        dump["settings"],
        (nlohmann::json{{"music", true}, {"sound", true}, {"vibration", true}, {"reduceMotion", false}}));
    EXPECT_EQ(dump["audio"]["played"]["click"], 2);  // the gift's collect button and play
    EXPECT_EQ(dump["audio"]["played"]["coin"], 1);
    EXPECT_EQ(dump["audio"]["played"]["music_play"], 1);
    EXPECT_GE(dump["audio"]["played"]["step"], 2);
    EXPECT_GE(static_cast<long>(dump["profile"]["frames"]), summary.frames);
    for (const char* phase :
         {"physics", "fixedUpdate", "update", "routines", "render", "endOfFrame", "destruction"}) {
        // ASSERT, because the next line reads the key from a const json, where looking up an
        // absent key is undefined.
        ASSERT_TRUE(dump["profile"].contains(phase)) << phase;
        EXPECT_GE(static_cast<double>(dump["profile"][phase]), 0.0) << phase;
    }
}

// Back in a run pauses it; the dump taken then says so, at the game time the run stood at.
TEST(CommandLineRun, TheDumpOfAPausedRunSaysItIsPaused) {
    GameRun run;
    const testing_support::TempFolder scratchFolder;
    const std::string& scratch = scratchFolder.path();
    // The gift is collected and its pop-up closed first, so that the back at 6.2 meets the run
    // itself and no dialog above it.
    run.options().script = WriteFile(
        scratch, "pause.txt", "5.5 tap CollectCoins\n5.7 tap close\n6 tap PlayButton\n6.2 back\n8 quit\n");
    run.options().dumpState = scratch + "/state.json";
    run.options().seconds = 60;
    run.Start();
    run.session().Run();
    ASSERT_TRUE(run.session().WriteStateDump()) << "the dump is written";
    const nlohmann::json dump = nlohmann::json::parse(std::ifstream(scratch + "/state.json"));
    EXPECT_EQ(dump["paused"], true);
    EXPECT_EQ(dump["gameState"], "play");
    // The quit is scripted for 8, yet the time stays at 6.2: paused seconds are not counted as
    // game time.
    EXPECT_NEAR(static_cast<double>(dump["time"]), 6.2, 0.02);
}

// "<t> back" is Esc: nothing under the loading panel, the gift collected, the pop-up closed,
// and from the menu the run ends as a quit would.
TEST(CommandLineRun, ScriptedBackAnswersTheTopLayerAndEndsTheRunFromTheMenu) {
    GameRun run;
    const testing_support::TempFolder scratchFolder;
    const std::string& scratch = scratchFolder.path();
    run.options().script = WriteFile(scratch, "back.txt", "2 back\n5.5 back\n6 back\n7 back\n8 hold\n");
    run.Start();
    const app::RunSummary summary = run.session().Run();
    // The fourth back, at 7, ended the run; had it done nothing, the game would have gone on to
    // the hold at 8 and beyond.
    EXPECT_NEAR(summary.gameSeconds, 7, 0.02);
    // The stored purse shows that the back at 5.5 paid the gift out and did not just dismiss it.
    const float coins = platform::Prefs::Current().GetFloat("COINS", 0);
    EXPECT_GE(coins, 50 + 5);
    EXPECT_LE(coins, 50 + 39);
    EXPECT_TRUE(game::UIManager::_instance->PopUpTexts().empty());
}

// GameRun only lends its folder and options here. Its own Start would turn the refusal into a test
// failure, so a separate session is started and its Status read. The first script line is valid,
// which makes the reported line number, 2, meaningful.
TEST(CommandLineRun, ABadScriptStopsBeforeTheDataFolderIsTouched) {
    GameRun run;
    const testing_support::TempFolder scratchFolder;
    const std::string& scratch = scratchFolder.path();
    run.options().script = WriteFile(scratch, "bad.txt", "1 hold\n2 jump\n");
    app::GameSession session(run.options());
    const platform::Status started = session.Start();
    ASSERT_FALSE(started);
    EXPECT_NE(started.message().find("bad.txt:2"), std::string::npos) << started.message();
    EXPECT_TRUE(std::filesystem::is_empty(run.folder()));
}

// Two games on one data folder: the second stops at once, names the folder and writes nothing.
TEST(CommandLineRun, ASecondGameOnTheSameFolderStopsAndNamesIt) {
    if (!testing_support::FileLocksHold())
        GTEST_SKIP() << "no file locks here (a WebAssembly test under node)";
    GameRun run;
    run.Start();
    run.RunPastStartUp();
    // The first game is not stepped between the two counts, so a difference can only come from the
    // second one.
    const auto before = std::distance(std::filesystem::directory_iterator(run.folder()), {});
    {
        // The inner scope destroys the second session before the folder is counted again, so files
        // written while it closes would show as well.
        app::GameSession second(run.options());
        const platform::Status started = second.Start();
        ASSERT_FALSE(started);
        EXPECT_TRUE(second.folderBusy());
        EXPECT_EQ(started.message(), "the data folder " + run.folder() + " is in use by another game");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.folder()), {}), before);
    run.Start();  // the first one has ended: the folder is free again
    EXPECT_FALSE(run.session().folderBusy());
}

}  // namespace
