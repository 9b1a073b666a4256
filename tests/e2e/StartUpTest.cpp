/*
 * Plays the start of the game from an empty or prepared data folder and checks what it shows, logs
 * and leaves on disk. Each test makes a GameRun, puts any files it needs into the run's folder,
 * and only then calls Start. Tests that save through DataManager first point the current
 * DataFolder at that folder. Most then run past the start-up and compare the purse, the level, the
 * outfit and the files with what was put there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "e2e/GameRun.hpp"
#include "flow/GameManager.hpp"
#include "persistence/DataManager.hpp"
#include "persistence/SaveCodec.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Prefs.hpp"
#include "player/PlayerController.hpp"
#include "shop/ShopManager.hpp"
#include "support/NamedPipe.hpp"
#include "ui/UIManager.hpp"

namespace {

using e2e::GameRun;

bool Visible(const std::string& field) { return GameRun::Visible(field); }
std::string Label(const std::string& field) { return GameRun::Label(field); }

// A purse that was never written reads as 0, so a check for 50 also proves that the start stored
// it.
float Coins() { return platform::Prefs::Current().GetFloat("COINS", 0); }

TEST(StartUp, FirstStartMakesTheFilesThePurseAndOffersTheGift) {
    GameRun run;
    run.Start();
    EXPECT_TRUE(Visible("loading"));
    run.Run(1.0);
    EXPECT_EQ(run.CountLogged("LOAD"), 0);
    run.Step();  // the first frame past 1 s
    EXPECT_EQ(run.CountLogged("LOAD"), 2);
    EXPECT_EQ(game::GameManager::_instance->gameState(), game::GameState::menu);
    EXPECT_EQ(game::GameManager::_instance->data.level, 1);
    EXPECT_TRUE(std::filesystem::exists(run.folder() + "/Data.fun"));
    EXPECT_EQ(Label("Level"), "1");
    EXPECT_TRUE(Visible("Menu_obj"));

    // The outfit step, 1 s after the end of the frame 1 s after the menu.
    ASSERT_TRUE(run.RunUntil([&] { return run.LoggedAt("[default, default]") >= 0; }, 3));
    // The three waits add up: the menu just past 1 s, then 1 s and another 1 s. The tolerance of
    // 0.05 s takes in the extra frames between them.
    EXPECT_NEAR(run.LoggedAt("[default, default]"), 3.0, 0.05);
    EXPECT_TRUE(std::filesystem::exists(run.folder() + "/Char.fun"));
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Label("coin_txt"), "50");
    EXPECT_EQ(game::PlayerController::_instance->charactorId, "default");

    // The loading panel stays 5 s and one frame; the gift check then opens the dialog.
    run.Run(5.0 - GameRun::Now());
    EXPECT_TRUE(Visible("loading"));
    run.Step(2);
    EXPECT_FALSE(Visible("loading"));
    run.Run(0.2);
    EXPECT_TRUE(Visible("Reward_Obj"));
    EXPECT_EQ(Label("reward_heading"), "Daily Coins");
    // No button has been tapped yet, so the time is already stored when the dialog shows. It is a
    // whole number, 1766400505, and the 0.2 s run since does not change it.
    EXPECT_EQ(platform::Prefs::Current().GetInt("CoinRewardTime", 0), 1766400000 + 5 + 500);
}

TEST(StartUp, ALaterStartKeepsLevelAndPurse) {
    GameRun run;
    platform::DataFolder::SetCurrent(platform::DataFolder(run.folder()));
    game::DataManager::Save(game::Player_Data(7));
    // The outfit file makes this a later start. Without Char.fun the start counts as a first one
    // and the purse would read 50 instead of 13.
    game::DataManager::SaveCharactorData(game::CharactorData());
    platform::Prefs::Current().SetFloat("COINS", 13);
    run.Start();
    run.RunPastStartUp();
    EXPECT_EQ(game::GameManager::_instance->data.level, 7);
    EXPECT_EQ(Label("Level"), "7");
    EXPECT_EQ(Coins(), 13);
    EXPECT_EQ(Label("coin_txt"), "13");
}

TEST(StartUp, ADamagedOutfitFileKeepsThePurse) {
    GameRun run;
    platform::DataFolder::SetCurrent(platform::DataFolder(run.folder()));
    game::DataManager::Save(game::Player_Data(3));
    platform::Prefs::Current().SetFloat("COINS", 20);
    { std::ofstream(run.folder() + "/Char.fun") << "not a record"; }
    run.Start();
    run.RunPastStartUp();
    EXPECT_EQ(Coins(), 20);
    // The record loads again after the start, so a readable one has taken the place of the damaged
    // text.
    const auto record = game::DataManager::LoadCharactorData();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->currentCharactorId, "default");
    bool setAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(run.folder())) {
        // rfind with position 0 matches only at the start of the name, so whatever follows the
        // dash is left open.
        setAside |= entry.path().filename().string().rfind("Char.fun.corrupt-", 0) == 0;
    }
    EXPECT_TRUE(setAside);
    EXPECT_EQ(game::GameManager::_instance->data.level, 3);
}

// A well-formed level file with a level no game writes is kept aside; play starts at level 1.
TEST(StartUp, ALevelBelowTheFirstIsDamage) {
    GameRun run;
    platform::DataFolder::SetCurrent(platform::DataFolder(run.folder()));
    game::DataManager::SaveCharactorData(game::CharactorData());
    // Encoded directly, so the bytes are a valid record and only the value -5 can be the reason
    // for refusing it. They are kept for the comparison with the file set aside.
    const auto minusFive = game::SaveCodec::EncodeLevel(game::Player_Data(-5));
    testing_support::TempFolder::Write(run.folder() + "/Data.fun", minusFive);
    run.Start();
    run.RunPastStartUp();
    EXPECT_EQ(game::GameManager::_instance->data.level, 1);
    EXPECT_EQ(Label("Level"), "1");
    EXPECT_EQ(game::DataManager::Load()->level, 1);
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(run.folder())) {
        if (entry.path().filename().string().rfind("Data.fun.corrupt-", 0) != 0) continue;
        ++kept;
        EXPECT_EQ(testing_support::TempFolder::Read(entry.path().string()), minusFive);
    }
    // Also proves that the byte comparison in the loop ran, since it would pass unnoticed if no
    // file matched.
    EXPECT_EQ(kept, 1);
}

// A level file that cannot be read: the run plays level 1 in memory and leaves the file alone.
TEST(StartUp, ALevelFileThatCannotBeReadIsLeftAlone) {
    for (const std::string kind : {"FIFO", "folder"}) {
        if (kind == "FIFO" && !testing_support::NamedPipesExist()) continue;  // none under node
        SCOPED_TRACE(kind);
        // Made anew for each kind, so the second round does not meet the files the first one left.
        GameRun run;
        const std::string level = run.folder() + "/Data.fun";
        if (kind == "FIFO") {
            // Opening a FIFO for reading normally blocks until a writer appears, and none ever
            // does here; a start that simply opened the file would hang.
            ASSERT_EQ(::mkfifo(level.c_str(), 0644), 0);
        } else {
            std::filesystem::create_directory(level);
        }
        run.Start();
        run.RunPastStartUp();
        EXPECT_EQ(game::GameManager::_instance->data.level, 1);
        EXPECT_EQ(Label("Level"), "1");
        EXPECT_EQ(run.CountLevel(platform::LogLevel::Exception), 1);
        // The path must still be of the kind made above, which shows that no new level file was
        // saved over it.
        EXPECT_EQ(kind == "FIFO" ? std::filesystem::is_fifo(level) : std::filesystem::is_directory(level),
                  true);
        bool setAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(run.folder())) {
            setAside |= entry.path().filename().string().rfind("Data.fun.corrupt-", 0) == 0;
        }
        EXPECT_FALSE(setAside);
        EXPECT_EQ(Coins(), 50) << "the outfit file is fine, so this is a first start";
    }
}

// Only the game's own: regular files named as a save of Data.fun, Char.fun or prefs.json names
// its temporary file. A user's file of the same pattern, a link or a folder stays.
TEST(StartUp, TemporaryFilesOfASaveCutShortAreRemoved) {
    namespace fs = std::filesystem;
    GameRun run;
    const std::string folder = run.folder();
    // The endings after ".tmp-" are six characters long, in letters and digits.
    for (const char* name : {"Data.fun.tmp-Ab3xYz", "Char.fun.tmp-q1W2e3", "prefs.json.tmp-000000"})
        std::ofstream(folder + "/" + name) << "half";
    // Each name misses the pattern in its own way: two have a foreign base name, "toolong1" has
    // eight characters instead of six, and "xData.fun" only contains a known name.
    for (const char* name :
         {"notes.txt.tmp-abcdef", "notes.tmp-keep", "Data.fun.tmp-toolong1", "xData.fun.tmp-abcdef"})
        std::ofstream(folder + "/" + name) << "not ours";
    // The folder and the link below have names that match in full, so only their file type can
    // save them.
    fs::create_directory(folder + "/prefs.json.tmp-Dir456");
    const testing_support::TempFolder outside;
    std::ofstream(outside.File("precious")) << "kept";
    fs::create_symlink(outside.File("precious"), folder + "/Char.fun.tmp-Lnk123");
    // The removal is done by the time Start returns; no frame is run before the checks.
    run.Start();
    for (const char* gone : {"Data.fun.tmp-Ab3xYz", "Char.fun.tmp-q1W2e3", "prefs.json.tmp-000000"})
        EXPECT_FALSE(fs::exists(folder + "/" + gone)) << gone;
    // symlink_status looks at the link itself, so a removed link is noticed even though its target
    // still exists.
    for (const char* kept : {"notes.txt.tmp-abcdef", "notes.tmp-keep", "Data.fun.tmp-toolong1",
                             "xData.fun.tmp-abcdef", "prefs.json.tmp-Dir456", "Char.fun.tmp-Lnk123"})
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder + "/" + kept))) << kept;
    EXPECT_TRUE(fs::exists(outside.File("precious")));
    // One warning for each of the three files removed, and none for those that stay.
    EXPECT_EQ(run.CountLevel(platform::LogLevel::Warning), 3);
}

TEST(StartUp, AnOutfitMissingFromTheCatalogueWearsDefault) {
    GameRun run;
    platform::DataFolder::SetCurrent(platform::DataFolder(run.folder()));
    game::CharactorData record;
    record.addRecentlyPurchased("retired");
    record.setSelectedCharactor("retired");
    game::DataManager::SaveCharactorData(record);
    run.Start();
    run.RunPastStartUp();
    auto* player = game::PlayerController::_instance;
    // The player keeps the saved id while wearing the default mesh, so the fallback changes only
    // the look.
    EXPECT_EQ(player->charactorId, "retired");
    const game::Charactor* fallback = game::ShopManager::_instance->getCharactor("default");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(player->playerSkinnedMeshRenderer->sharedMesh(), fallback->mesh);
    EXPECT_EQ(run.CountLevel(platform::LogLevel::Warning), 1);
    // The saved choice is not overwritten by the fallback.
    EXPECT_EQ(game::DataManager::LoadCharactorData()->currentCharactorId, "retired");
}

}  // namespace
