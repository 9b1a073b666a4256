#include "ui/GiftTimer.hpp"

#include <string>

#include "platform/widgets/Text.hpp"
#include "shop/ShopManager.hpp"

namespace game {

std::string GiftTimer::WaitText(long long seconds) {
    if (seconds <= 0) return "READY";
    const long long minutes = seconds / 60, rest = seconds % 60;
    return std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void GiftTimer::OnUpdate() {
    // The same reading of the due time as the gift check makes.
    if (label && ShopManager::_instance) label->text = WaitText(ShopManager::_instance->SecondsUntilGift());
}

}  // namespace game
