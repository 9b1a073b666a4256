#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "ads/AdPlacementId.hpp"
#include "common/SingleInstance.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "shop/Charactor.hpp"
#include "shop/CharactorDbSerializedObj.hpp"

namespace platform {
class SkinnedMeshRenderer;
}

namespace game {

class MiniShopUI;

// The character shop, the coin rewards and the advert entry point. Indexes the catalogue, pages
// the mini-shop panel through it, unlocks (for coins or after a "Buy" advert) and selects
// characters; runs the coin gift check and the collect/double operations of the reward dialog;
// shows rewarded adverts by placement and revives the run. One per scene (`_instance`); owned by
// its object; the scene data fills the catalogue and wires the renderer and the panel.
class ShopManager : public platform::Component, public SingleInstance<ShopManager> {
public:
    CharactorDbSerializedObj characterDB;
    platform::Ref<platform::SkinnedMeshRenderer> playerMeshRenderer;  // wears the entry on display
    platform::Ref<MiniShopUI> UI;

    std::map<std::string, Charactor>
        charactorDictionary;  // the catalogue by ID, filled before the first frame
    std::int32_t currOnDisplayIndex = 0;
    std::optional<std::string> adCharactorId;  // waits for a "Buy" advert to finish
    float Ad_Double_coins_amount = 0;          // waits for a "Double_Coins" advert to finish
    bool check = false;                        // polled every frame: true starts a gift check
    std::int32_t rewardTime = 500;             // seconds from one coin gift to the next

    // The shop.
    const Charactor* getCharactor(const std::string& id) const;  // null when not in the catalogue
    void initMiniShop();
    void ScrollCharactors(std::int32_t side);  // 1 next, -1 previous; no wrap-around
    void ShopHelperMethod();
    void Select(const std::string& id);
    void BuyWithCoins(const std::string& id);
    void WacthAdToBuy(const std::string& id);
    void UpdateCharactorData(const std::string& id);
    void Ad_Buy();

    // Coin rewards.
    platform::Routine CheckForReward();  // run by whoever starts it
    static std::int32_t getFullTime();   // whole UTC seconds since 1970, wrapped to 32 bits (GiftClock)
    // Seconds until the next gift is due (0 or less: due), counting one granted and not yet open.
    std::int64_t SecondsUntilGift() const;
    void CollectCoins(std::int32_t amount);
    // True when the advert is on: without one the dialog's reward stays where it is.
    bool DoubleCoinsWithAds(float amount);
    void DepositCoins();

    // Adverts.
    bool showReward(AdPlacementId placement);  // true when an advert of it is now being shown
    void Revive();

    // The entry on display; null when the catalogue is empty.
    const Charactor* onDisplay() const;
    // What the panel shows for the entry on display, for the state dump: "selected_txt",
    // "select_btn", "ad_btn", "coin_btn" or "locked".
    std::string panelState() const;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Wear(const Charactor& entry);
    bool SaveUnlock(const std::string& id);  // whether the outfit file owns it now
    std::int32_t DueTime() const;
    void OpenGift();
    platform::Routine GiftForTheMenu();
    // A gift granted and not yet on screen (the 0.1 s of the check, or waiting for the menu): the
    // due time it will store as it opens. The stored one stays as it was until then.
    std::optional<std::int32_t> grantedDue_;
};

}  // namespace game
