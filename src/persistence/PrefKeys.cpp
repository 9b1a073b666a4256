/*
 * Gives the purse a float rule with a floor of 0 and the gift time an int rule that names no
 * bounds.
 */
#include "persistence/PrefKeys.hpp"

#include "platform/storage/Prefs.hpp"

namespace game {

void PrefKeys::Declare() {
    using platform::PrefRule;
    platform::Prefs::Declare(kCoins, {.kind = PrefRule::Kind::Float, .min = 0});
    platform::Prefs::Declare(kCoinRewardTime, {.kind = PrefRule::Kind::Int});
}

}  // namespace game
