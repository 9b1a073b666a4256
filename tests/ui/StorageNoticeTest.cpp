/*
 * Runs the real shop scene against a disk that refuses saves, or one that already holds a damaged
 * prefs.json, and counts the storage notices among the pop-ups. The save test takes each kind of
 * save through three rounds: the first must be told, the second must stay silent and off the disk,
 * and the third must be on disk. The prefs test writes its file between building the world and
 * starting it, so the start-up meets the damage.
 */
#include <gtest/gtest.h>

#include "persistence/PrefKeys.hpp"
#include "support/FaultyFileSystem.hpp"
#include "support/ShopWorld.hpp"
#include "ui/StorageNotice.hpp"

namespace {

using game::StorageNotice;
using testing_support::ShopWorld;
using Line = std::pair<std::string, std::string>;

int Count(const std::vector<Line>& popups, const Line& line) {
    return static_cast<int>(std::count(popups.begin(), popups.end(), line));
}

const Line kSaveFailed{StorageNotice::kTitle, StorageNotice::kSaveFailed};
const Line kCoinsUnread{StorageNotice::kTitle, StorageNotice::kCoinsUnread};

// Each kind of save: what makes it, and what is on disk once it got through.
struct SaveCase {
    const char* what;
    void (*save)(ShopWorld& game, int round);
    // `round` is the number of saves attempted so far, failed ones included.
    bool (*stored)(const std::string& folder, int round);
};

// Reads the folder afresh instead of asking Prefs::Current(), so a value held only in memory does
// not pass as saved.
platform::Prefs OnDisk(const std::string& folder) { return platform::Prefs(platform::DataFolder(folder)); }

// Runs parallel to kToggleKeys, one entry a round from index 0, so a save case can have three
// rounds at most.
const char* const kToggles[] = {"MusicToggle", "SoundToggle", "VibrationToggle"};
const char* const kToggleKeys[] = {"Music", "Sound", "Vibration"};

// What is expected on disk includes the rounds whose save failed: the purse starts at 50 and gains
// 5 a round, so round 3 looks for 65, and the level for 4.
const SaveCase kSaves[] = {
    {"the level", [](ShopWorld& game, int) { game.flow().OnPlayerStateChange(game::PlayerState::win); },
     [](const std::string&, int round) {
         const auto level = game::DataManager::Load();
         return level && level->level == 1 + round;
     }},
    {"the purse", [](ShopWorld& game, int) { game.shop().CollectCoins(5); },
     [](const std::string& folder, int round) { return OnDisk(folder).GetFloat("COINS") == 50 + 5 * round; }},
    {"the outfit", [](ShopWorld& game, int) { game.shop().BuyWithCoins("runner"); },
     [](const std::string&, int) {
         const auto outfit = game::DataManager::LoadCharactorData();
         return outfit && outfit->ownedCharactors.ContainsKey("runner");
     }},
    // A setting a round, so the file tells which rounds reached it.
    {"the settings", [](ShopWorld& game, int round) { ASSERT_TRUE(game.Tap(kToggles[round - 1])); },
     [](const std::string& folder, int round) {
         const platform::Prefs prefs = OnDisk(folder);
         for (int i = 0; i < round; ++i)
             if (prefs.GetInt(kToggleKeys[i], 1) != 0) return false;
         return true;
     }},
};

// A save that fails is told on screen once a run, and the next save tries again.
TEST(StorageNotice, AFailedSaveIsToldOnceAndTheNextSaveTriesAgain) {
    for (const SaveCase& c : kSaves) {
        SCOPED_TRACE(c.what);
        // Declared before the game so that it is destroyed after it: the data folder uses it until
        // ShopWorld's destructor resets the current folder.
        testing_support::FaultyFileSystem fs;
        ShopWorld game;
        game.Start();
        game.SetCoins(50);
        game.Tap("SettingsButton");
        // Same path, swapped in only after Start, so the start-up's own saves do not meet the
        // fault.
        platform::DataFolder::SetCurrent(platform::DataFolder(game.data()->path(), fs));
        fs.FailEvery("Rename");
        c.save(game, 1);
        game.Step();
        // A failed purchase may show the shop's own message instead; the sum of 1 accepts either
        // one but not both.
        EXPECT_EQ(Count(game.PopUps(), kSaveFailed) +
                      Count(game.PopUps(), {"OPS", "Could not save, your coins are kept"}),
                  1)
            << testing::PrintToString(game.PopUps());
        while (game.Tap("close")) game.Step();
        c.save(game, 2);
        game.Run(0.5);
        EXPECT_EQ(Count(game.PopUps(), kSaveFailed), 0) << "once a run";
        EXPECT_FALSE(c.stored(game.data()->path(), 2));

        fs.FailEvery("");
        while (game.Tap("close")) game.Step();
        c.save(game, 3);
        game.Step();
        EXPECT_TRUE(c.stored(game.data()->path(), 3)) << "the next save writes what the game holds";
    }
}

// A prefs.json that cannot be used is kept aside as before; the player hears once that the
// coins saved in it could not be read. A bad key beside good coins is no reason to say so.
TEST(StorageNotice, UnreadableSavedCoinsAreToldOnce) {
    game::PrefKeys::Declare();
    struct Case {
        const char* what;
        const char* prefs;
        bool told;
    };
    const Case cases[] = {
        {"not JSON", "{\"float\": {\"COINS\": 12", true},
        {"not a prefs file", "[1, 2]", true},
        {"coins not a number", R"({"float": {"COINS": "many"}})", true},
        {"coins below zero", R"({"float": {"COINS": -3}})", true},
        {"good coins, a bad setting", R"({"float": {"COINS": 7}, "int": {"Music": 0.5}})", false},
        {"no coins saved", R"({"int": {"Music": 0}})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopWorld game;
        game::DataManager::Save(game::Player_Data(4));
        game::DataManager::SaveCharactorData(game::CharactorData());  // not a first start
        testing_support::TempFolder::Write(game.data()->File("prefs.json"), std::string(c.prefs));
        // Settling would close the very pop-ups counted here and set the coins to 50.
        game.Start(false);
        game.Run(1);
        EXPECT_EQ(Count(game.PopUps(), kCoinsUnread), c.told ? 1 : 0)
            << testing::PrintToString(game.PopUps());
        EXPECT_EQ(Count(game.PopUps(), kSaveFailed), 0);
        // Only the good-coins case reads 7; the told cases and the one without COINS fall back to
        // 0.
        EXPECT_EQ(game.Coins(), c.told ? 0 : std::string(c.prefs).find("COINS") != std::string::npos ? 7 : 0);
    }
}

}  // namespace
