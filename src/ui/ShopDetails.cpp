/*
 * Redraws the details of the character on display each frame from the shop, the player and the
 * purse, so no change event is needed. With no shop or no entry the widgets keep their last
 * content.
 */
#include "ui/ShopDetails.hpp"

#include <cctype>
#include <cmath>

#include "persistence/Purse.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"
#include "player/CoinText.hpp"
#include "player/PlayerController.hpp"
#include "shop/ShopManager.hpp"

namespace game {

std::string ShopDetails::NameOf(const std::string& id) const {
    if (const auto it = names.find(id); it != names.end()) return it->second;
    std::string shown = id;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return shown;
}

void ShopDetails::OnUpdate() {
    const ShopManager* shop = ShopManager::_instance;
    const Charactor* entry = shop ? shop->onDisplay() : nullptr;
    if (!entry) return;
    if (name) name->text = NameOf(entry->ID);
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (dots[i])
            dots[i]->color = static_cast<std::int32_t>(i) == shop->currOnDisplayIndex ? dotLit : dotDim;
    }
    PlayerController* player = PlayerController::_instance;
    // Without a player the price shows as unaffordable.
    const bool canPay = player && player->HasCoins(entry->price);
    if (priceButton) priceButton->color = canPay ? affordable : unaffordable;
    if (price) price->color = canPay ? priceInk : priceInkShort;
    if (shortfall) {
        const float missing = entry->price - Purse::Coins();
        // Rounded up so that a fraction still counts: price 100 with 99.5 in the purse passes 1 to
        // CoinText, not 0.
        shortfall->text = canPay || !(missing > 0) ? "" : "need " + CoinText(std::ceil(missing)) + " more";
    }
}

}  // namespace game
