#pragma once
#include <cstdint>

namespace game {

// Rewarded-advert placements. Each member's name is the placement identifier the advertising
// service knows (AdPlacementIdName); 2 and 3 are unused.
enum class AdPlacementId : std::int32_t { Revive = 0, Buy = 1, Double_Coins = 4 };

inline const char* AdPlacementIdName(AdPlacementId id) {
    switch (id) {
        case AdPlacementId::Revive:
            return "Revive";
        case AdPlacementId::Buy:
            return "Buy";
        case AdPlacementId::Double_Coins:
            return "Double_Coins";
    }
    return "unknown";
}

}  // namespace game
