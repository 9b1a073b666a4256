#include <gtest/gtest.h>

#include "support/FaultyFileSystem.hpp"
#include "support/ShopWorld.hpp"

namespace {

using testing_support::ShopWorld;

// A first start writes the purse before the outfit file: the game "crashes" the moment the outfit
// file is in place, and the next start still finds the 50 coins.
TEST(OutfitStart, ACrashAfterTheFirstOutfitIsSavedLeavesTheFiftyCoins) {
    auto data = std::make_shared<testing_support::TempFolder>();
    testing_support::FaultyFileSystem fs;
    fs.CrashAfterRenameTo("/Char.fun");
    {
        ShopWorld first(platform::AdServiceMode::ready, data);
        platform::DataFolder::SetCurrent(platform::DataFolder(data->path(), fs));
        first.Start(false);
        ASSERT_TRUE(fs.crashed());
    }
    ShopWorld second(platform::AdServiceMode::ready, data);
    second.Start(false);
    EXPECT_EQ(second.Coins(), 50);
    EXPECT_EQ(second.Label("coin_txt"), "50");
}

}  // namespace
