/*
 * Drives the real game through its start-up and checks the player's coins: paying out and in, an
 * outfit file that lacks the coins or is damaged, and settings that cannot be used. The stored
 * amount is the preference COINS, and the label coin_txt shows it, so the tests compare both. The
 * fixture changes the purse inside a started run. Two of the start tests instead write their files
 * before Start, because what the start makes of them is the point.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/StateDump.hpp"
#include "e2e/GameRun.hpp"
#include "persistence/DataManager.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Prefs.hpp"
#include "player/CoinText.hpp"
#include "player/PlayerController.hpp"
#include "shop/ShopManager.hpp"
#include "ui/UIManager.hpp"

namespace {

using e2e::GameRun;

float Coins() { return platform::Prefs::Current().GetFloat("COINS", 0); }

std::vector<std::pair<std::string, std::string>> PopUps() { return game::UIManager::_instance->PopUpTexts(); }

class Purse : public ::testing::Test {
protected:
    void SetUp() override {
        run.Start();
        run.RunPastStartUp();
    }
    // Writing the preference alone leaves the label behind; UpdateCoins brings it up to date.
    void SetPurse(float coins) {
        platform::Prefs::Current().SetFloat("COINS", coins);
        player().UpdateCoins();
    }
    static game::PlayerController& player() { return *game::PlayerController::_instance; }

    GameRun run;
};

TEST_F(Purse, PaysOutOnlyWhatItHolds) {
    struct Case {
        float purse, amount, result, left;
    };
    // Asking for exactly what is there empties the purse, and asking for 0 succeeds with 0. One
    // coin too many, 11 from 10, gives -1 and leaves the 10 untouched.
    for (const Case& c :
         {Case{10, 10, 10, 0}, {10, 0, 0, 10}, {0, 0, 0, 0}, {10, 11, -1, 10}, {100, 35, 35, 65}}) {
        SetPurse(c.purse);
        // The cases share one run, so the pop-ups are counted before and after instead of
        // expecting none.
        const std::size_t popups = PopUps().size();
        // HasCoins has to be asked first: once GetCoins has taken 10 from 10, the same question
        // would get the opposite answer.
        EXPECT_EQ(player().HasCoins(c.amount), c.result >= 0);
        EXPECT_EQ(player().GetCoins(c.amount), c.result) << c.purse << " - " << c.amount;
        EXPECT_EQ(Coins(), c.left);
        EXPECT_EQ(GameRun::Label("coin_txt"), game::CoinText(c.left));
        EXPECT_EQ(PopUps().size(), popups) << "paying out shows nothing";
    }
}

TEST_F(Purse, EveryPaymentInShowsThePopUpWithTheAmount) {
    SetPurse(50);
    // The payments add up: 50 + 12 = 62, then 62 + 2.5 = 64.5. The pop-up names the payment, the
    // label the new total.
    for (const auto& [amount, text, total] : {std::tuple{12.0f, "12C", "62"}, {2.5f, "2.5C", "64.5"}}) {
        player().AddCoins(amount);
        ASSERT_FALSE(PopUps().empty());
        EXPECT_EQ(PopUps().back(), (std::pair<std::string, std::string>("YOU GOT ", text)));
        EXPECT_EQ(GameRun::Label("coin_txt"), total);
    }
    EXPECT_EQ(Coins(), 64.5f);
}

TEST(PurseAtStart, AnOutfitFileWithoutTheCoinsKeyGivesAnEmptyPurse) {
    GameRun run;
    platform::DataFolder::SetCurrent(platform::DataFolder(run.folder()));
    // Saved ahead of Start, so that the start finds an outfit file already there.
    game::DataManager::SaveCharactorData(game::CharactorData());
    run.Start();
    run.RunPastStartUp();
    // Coins() reads a missing key as 0 too, so only this check tells an absent purse from a stored
    // 0.
    EXPECT_FALSE(platform::Prefs::Current().HasKey("COINS"));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(GameRun::Label("coin_txt"), "0");
}

// The outfit file is damaged during a run; whichever load meets it first sets it aside, and no
// later load takes that for a first start with its 50 coins.
TEST(PurseAtStart, ADamagedOutfitFileNeverResetsThePurse) {
    const std::pair<const char*, void (*)()> firstToMeetIt[] = {
        {"the shop", [] { game::ShopManager::_instance->initMiniShop(); }},
        {"the state dump", [] { app::StateDump::Capture(); }},
        {"the next start", [] {}},
    };
    for (const auto& [what, meet] : firstToMeetIt) {
        SCOPED_TRACE(what);
        GameRun run;
        run.Start();
        run.RunPastStartUp();
        // 20 is neither the empty purse nor the 50 of a first start, so a reset to either would
        // show.
        platform::Prefs::Current().SetFloat("COINS", 20);
        // The temporary stream closes at the end of this statement, so the damaged text is in the
        // file before meet() runs.
        std::ofstream(run.folder() + "/Char.fun") << "not a record";
        meet();
        game::PlayerController::_instance->InitCharactor();  // as leaving the shop does
        EXPECT_EQ(Coins(), 20);
        run.Start();
        run.RunPastStartUp();
        EXPECT_EQ(Coins(), 20);
        EXPECT_EQ(GameRun::Label("coin_txt"), "20");
    }
}

// One bad setting costs only itself: the purse beside it is kept, and a negative purse is none.
TEST(PurseAtStart, ABadSettingFallsBackAloneAndAKeptPurseStays) {
    // 3000000000 is above the largest 32-bit int, 2147483647, yet the 75 beside it stays. A purse
    // written as an int is read as 75 without complaint, while -5 and a text both give 0 and a
    // warning.
    const struct {
        const char* prefs;
        float coins;
        bool bad;  // a warning, and the file kept aside
    } cases[] = {
        {R"({"int": {"CoinRewardTime": 3000000000}, "float": {"COINS": 75}})", 75, true},
        {R"({"int": {"COINS": 75}})", 75, false},
        {R"({"float": {"COINS": -5}})", 0, true},
        {R"({"float": {"COINS": "NaN"}})", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefs);
        GameRun run;
        platform::DataFolder::SetCurrent(platform::DataFolder(run.folder()));
        game::DataManager::Save(game::Player_Data(4));
        game::DataManager::SaveCharactorData(game::CharactorData());
        std::ofstream(run.folder() + "/prefs.json") << c.prefs;
        run.Start();
        run.RunPastStartUp();
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(run.CountLevel(platform::LogLevel::Warning), c.bad ? 1 : 0);
        int keptAside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(run.folder())) {
            // rfind from position 0 matches only at the start of the name, and a match adds 1.
            keptAside += entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0;
        }
        EXPECT_EQ(keptAside, c.bad ? 1 : 0);
    }
}

}  // namespace
