#include "ads/ADManager.hpp"

#include "flow/GameManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/services/AdClient.hpp"
#include "shop/ShopManager.hpp"
#include "ui/UIManager.hpp"

namespace game {

platform::AdClient* ADManager::client() const { return platform::AdClient::Of(scene()); }

void ADManager::InitializeClient(const platform::Scene& scene, const std::string& gameId, bool testMode) {
    if (auto* ads = platform::AdClient::Of(scene)) ads->Initialize(gameId, testMode);
}

void ADManager::OnCreate() {
    // A second copy still registers and initialises before it goes; the client drops it once
    // it is destroyed.
    if (auto* ads = client()) {
        ads->AddListener(*this);
        ads->Initialize(gameId, testMode);
    }
    ClaimInstance();
}

bool ADManager::ShowRewardedVideo(AdPlacementId id) {
    const std::string placement = AdPlacementIdName(id);
    auto* ads = client();
    if (!ads || !ads->IsReady(placement)) return false;
    ads->Show(placement);
    return true;
}

void ADManager::OnReady(const std::string&) {}

void ADManager::OnError(const std::string&) {}

void ADManager::OnStart(const std::string& placementId) {
    platform::Log::Info(placementId);
    platform::Log::Info("my Ad started");
}

void ADManager::OnFinish(const std::string& placementId, platform::AdShowResult result) {
    ShopManager* shop = ShopManager::_instance;
    if (result != platform::AdShowResult::finished) {
        if (result == platform::AdShowResult::failed)
            platform::Log::Warning("The ad did not finish due to an error.");
        // The game's own rule: a revive that was not watched ends the run as the countdown
        // would have, so the game never waits in the second chance for ever.
        if (placementId == AdPlacementIdName(AdPlacementId::Revive) && GameManager::_instance)
            GameManager::_instance->ReviveAdMissed();
        // A doubling that failed must not cost the reward it was for.
        if (placementId == AdPlacementIdName(AdPlacementId::Double_Coins) && UIManager::_instance)
            UIManager::_instance->DoublingEnded(result);
        return;
    }
    if (!shop) return;
    if (placementId == AdPlacementIdName(AdPlacementId::Buy)) {
        shop->Ad_Buy();
    } else if (placementId == AdPlacementIdName(AdPlacementId::Revive)) {
        shop->Revive();
    } else if (placementId == AdPlacementIdName(AdPlacementId::Double_Coins)) {
        shop->DepositCoins();
        if (UIManager::_instance) {
            UIManager::_instance->DoublingEnded(result);
            UIManager::_instance->ShowPopUp("YOUR REWARD WAS DOUBLED", "CONGRATS");
        }
    }
}

}  // namespace game
