#pragma once

namespace game {

// The game's values in the preference store, and what each may hold: a stored value that
// breaks its rule reads as the key's default (0) with a warning. Stateless.
class PrefKeys {
public:
    static constexpr const char* kCoins = "COINS";  // the purse: a float, never below 0
    // UTC seconds when the gift is due, wrapped to 32 bits past 2038 (GiftClock).
    static constexpr const char* kCoinRewardTime = "CoinRewardTime";
    // The settings, ints, 1 on and 0 off. Without a rule: absent or any other value is on, which
    // the settings read themselves.
    static constexpr const char* kMusic = "Music";
    static constexpr const char* kSound = "Sound";
    static constexpr const char* kVibration = "Vibration";
    // The player's choice of less motion: 1 less, 0 as much as ever, absent as the system asks
    // (any other value counts as absent). Read by the settings themselves.
    static constexpr const char* kReduceMotion = "ReduceMotion";

    // Tells the store the rules; before the first read of a key that has one.
    static void Declare();
};

}  // namespace game
