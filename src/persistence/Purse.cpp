/*
 * Reads and writes the coins under one key of the current preference store, with no copy held
 * here.
 */
#include "persistence/Purse.hpp"

#include "persistence/PrefKeys.hpp"
#include "platform/storage/Prefs.hpp"

namespace game {

float Purse::Coins() { return platform::Prefs::Current().GetFloat(PrefKeys::kCoins, 0); }

void Purse::Store(float coins) { platform::Prefs::Current().SetFloat(PrefKeys::kCoins, coins); }

}  // namespace game
