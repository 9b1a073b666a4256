#include "ui/GiftTimer.hpp"

#include <string>

#include "platform/storage/Prefs.hpp"
#include "platform/widgets/Text.hpp"
#include "shop/ShopManager.hpp"

namespace game {

std::string GiftTimer::WaitText(long long seconds) {
    if (seconds <= 0) return "READY";
    const long long minutes = seconds / 60, rest = seconds % 60;
    return std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void GiftTimer::OnUpdate() {
    if (!label) return;
    // The same reading of the due time as the gift check makes.
    const long long due = platform::Prefs::Current().GetInt("CoinRewardTime", 0);
    label->text = WaitText(due - ShopManager::getFullTime());
}

}  // namespace game
