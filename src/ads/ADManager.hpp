#pragma once
#include <string>

#include "ads/AdPlacementId.hpp"
#include "ads/AdSettings.hpp"
#include "common/SingleInstance.hpp"
#include "platform/core/Component.hpp"
#include "platform/services/AdListener.hpp"

namespace platform {
class AdClient;
class Scene;
}  // namespace platform

namespace game {

// The game's one listener of the advertising client and its way to show rewarded adverts:
// when an advert has been watched to the end it hands out the reward by placement (a revive,
// the unlock of the character waiting for it, the doubled coins). Keeps no state between
// showings. One per scene (`_instance`); owned by its object; the client is the scene's.
class ADManager : public platform::Component, public SingleInstance<ADManager>, public platform::AdListener {
public:
    std::string gameId = AdSettings{}.gameId;  // the scene may set another
    bool testMode = AdSettings{}.testMode;

    // True when the show was requested: the placement was ready and the client now shows it.
    bool ShowRewardedVideo(AdPlacementId id);

    // The listener's start callback shares its name with the component hook; both stay callable.
    using platform::Component::OnStart;
    void OnReady(const std::string& placementId) override;
    void OnError(const std::string& message) override;
    void OnStart(const std::string& placementId) override;
    void OnFinish(const std::string& placementId, platform::AdShowResult result) override;

    // Initialises the scene's advertising client; nothing when the scene has none.
    static void InitializeClient(const platform::Scene& scene, const std::string& gameId, bool testMode);

    void OnCreate() override;

private:
    platform::AdClient* client() const;
};

}  // namespace game
