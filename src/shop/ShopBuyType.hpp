#pragma once
#include <cstdint>

namespace game {

// How a catalogue character is unlocked.
enum class ShopBuyType : std::int32_t {
    watchAd = 0,   // by watching a rewarded "Buy" advert
    included = 1,  // always owned, never offered
    coins = 2,     // by paying its price from the purse
    free = 3,      // owned only when the outfit record holds it
};

inline const char* ShopBuyTypeName(ShopBuyType type) {
    switch (type) {
        case ShopBuyType::watchAd:
            return "watchAd";
        case ShopBuyType::included:
            return "included";
        case ShopBuyType::coins:
            return "coins";
        case ShopBuyType::free:
            return "free";
    }
    return "unknown";
}

}  // namespace game
