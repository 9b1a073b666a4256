#pragma once

namespace game {

// The game's two values in the preference store, and what each may hold: a stored value that
// breaks its rule reads as the key's default (0) with a warning. Stateless.
class PrefKeys {
public:
    static constexpr const char* kCoins = "COINS";                    // the purse: a float, never below 0
    static constexpr const char* kCoinRewardTime = "CoinRewardTime";  // UTC seconds when the gift is due

    // Tells the store the rules; before the first read of either key.
    static void Declare();
};

}  // namespace game
