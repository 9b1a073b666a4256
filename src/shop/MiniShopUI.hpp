#pragma once
#include <string>

#include "common/SingleInstance.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "shop/ShopBuyType.hpp"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace game {

// The character shop's panel: for the entry on display it shows the "selected" label, the
// select button, or the lock with the button that unlocks it, and forwards its arrows and
// buttons to the ShopManager. Holds no shop state. One per scene (`_instance`); owned by its
// object; the scene data wires the widgets.
class MiniShopUI : public platform::Component, public SingleInstance<MiniShopUI> {
public:
    platform::Ref<platform::Button> ad_btn;
    platform::Ref<platform::Button> coin_btn;
    platform::Ref<platform::Text> coin_price_txt;
    platform::Ref<platform::Button> select_btn;
    platform::Ref<platform::Text> selected_txt;
    platform::Ref<platform::GameObject> locked;

    void init(ShopBuyType type, bool isPurchased, bool isSelected, const std::string& id,
              const std::string& price);
    void Reset();
    void goNext();
    void goPrevious();
    void Select(const std::string& id);
    void BuyWithAd(const std::string& id);
    void BuyWithCoins(const std::string& id);

    // What is on show, for the state dump: "selected_txt", "select_btn", "ad_btn", "coin_btn",
    // "locked" (the lock alone) or "" (nothing: the panel was never drawn).
    std::string shown() const;

    void OnCreate() override;

private:
};

}  // namespace game
