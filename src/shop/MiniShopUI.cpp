/*
 * Draws the shop panel for one entry and passes its clicks on to the ShopManager. Each init call
 * hides everything, then turns on what fits the ownership, selection and buy type it is given, and
 * binds the visible button to that entry's id. The panel decides nothing itself: a purchase or
 * selection goes to the manager, which calls init again with the new facts.
 */
#include "shop/MiniShopUI.hpp"

#include "platform/core/Scene.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Text.hpp"
#include "shop/ShopManager.hpp"

namespace game {

namespace {

void Show(const platform::Ref<platform::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

template <class Widget>
void Show(const platform::Ref<Widget>& widget, bool on) {
    if (widget) widget->gameObject().SetActive(on);
}

template <class Widget>
bool Shown(const platform::Ref<Widget>& widget) {
    return widget && widget->gameObject().activeSelf();
}

}  // namespace

void MiniShopUI::OnCreate() { ClaimInstance(); }

void MiniShopUI::Reset() {
    // Everything goes dark first, so init only has to turn on what applies and nothing from the
    // previous entry stays visible.
    Show(ad_btn, false);
    Show(coin_btn, false);
    Show(select_btn, false);
    Show(selected_txt, false);
    Show(locked, false);
}

void MiniShopUI::init(ShopBuyType type, bool isPurchased, bool isSelected, const std::string& id,
                      const std::string& price) {
    // Each button's one run-time handler acts on the id this call was made for.
    Reset();
    if (isPurchased) {
        if (isSelected) {
            Show(selected_txt, true);
            return;
        }
        Show(select_btn, true);
        if (select_btn) {
            // init runs again for each entry paged to, so the old handler must go first; otherwise
            // one click would also select the entries shown earlier. The lambda keeps its own copy
            // of the id, since the reference may not outlive this call.
            select_btn->RemoveAllListeners();
            select_btn->AddListener(*this, [this, id] { Select(id); });
        }
        return;
    }
    Show(locked, true);
    switch (type) {
        case ShopBuyType::watchAd:
            Show(ad_btn, true);
            if (ad_btn) {
                ad_btn->RemoveAllListeners();
                ad_btn->AddListener(*this, [this, id] { BuyWithAd(id); });
            }
            break;
        case ShopBuyType::coins:
        case ShopBuyType::free:
            // The game's own choice for a free character not owned: it is offered for coins at
            // its price (0 unlocks it at once), so no character is ever out of reach.
            Show(coin_btn, true);
            if (coin_price_txt) coin_price_txt->text = price + " C";
            if (coin_btn) {
                coin_btn->RemoveAllListeners();
                coin_btn->AddListener(*this, [this, id] { BuyWithCoins(id); });
            }
            break;
        // An included character that arrives here as not purchased gets the lock alone, with no
        // way to buy it.
        case ShopBuyType::included:
            break;
    }
}

void MiniShopUI::goNext() {
    // The step is relative to the entry on display; the manager ignores one that would pass either
    // end of the catalogue.
    if (ShopManager::_instance) ShopManager::_instance->ScrollCharactors(1);
}

void MiniShopUI::goPrevious() {
    if (ShopManager::_instance) ShopManager::_instance->ScrollCharactors(-1);
}

void MiniShopUI::Select(const std::string& id) {
    if (ShopManager::_instance) ShopManager::_instance->Select(id);
}

void MiniShopUI::BuyWithAd(const std::string& id) {
    if (ShopManager::_instance) ShopManager::_instance->WacthAdToBuy(id);
}

void MiniShopUI::BuyWithCoins(const std::string& id) {
    if (ShopManager::_instance) ShopManager::_instance->BuyWithCoins(id);
}

std::string MiniShopUI::shown() const {
    // The lock is tested last because init shows it together with the advert or coin button, and
    // the button is the more telling answer.
    if (Shown(selected_txt)) return "selected_txt";
    if (Shown(select_btn)) return "select_btn";
    if (Shown(ad_btn)) return "ad_btn";
    if (Shown(coin_btn)) return "coin_btn";
    if (locked && locked->activeSelf()) return "locked";
    return "";
}

}  // namespace game
