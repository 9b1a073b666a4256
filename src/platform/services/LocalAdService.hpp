#pragma once
#include <limits>
#include <string>
#include <vector>

#include "platform/core/SceneSystem.hpp"
#include "platform/services/AdClient.hpp"
#include "platform/services/AdListeners.hpp"
#include "platform/services/AdOverlay.hpp"
#include "platform/services/LocalAdSettings.hpp"

namespace platform {

// A rewarded-video service inside the game, on game time. One per scene, owned by it (add it
// with scene.AddSystem<LocalAdService>(scene, settings); AdClient::Of finds it).
//
//   Initialize    each placement of the settings is ready loadSeconds later (OnReady), except in
//                 mode none, where nothing ever is.
//   Show          a ready placement: the full-screen overlay opens at once, OnStart follows, and
//                 adSeconds later the advert ends (finished; skipped in mode skip; failed in mode
//                 fail) with OnFinish. Its skip button ends it at once as skipped. Only one
//                 advert runs at a time: meanwhile no placement is ready. The placement that was
//                 shown is ready again loadSeconds after its end.
//                 Not ready (or not initialised): OnError, nothing else.
// Callbacks are queued and delivered in the input phase of a frame, never inside a call.
class LocalAdService : public SceneSystem, public AdClient {
public:
    static constexpr SystemSlot kSlot = SystemSlot::kServices;
    LocalAdService(Scene& scene, LocalAdSettings settings);

    void AddListener(AdListener& listener) override { listeners_.Add(listener); }
    void RemoveListener(AdListener& listener) override { listeners_.Remove(listener); }
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;

    // The advert on screen, for whoever draws it or taps it.
    bool showing() const { return showing_; }
    double remainingSeconds() const;
    // Ends the advert on screen as skipped (the skip button). Nothing when none is.
    void Skip();

    bool initialized() const { return initialized_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    const LocalAdSettings& settings() const { return settings_; }

    // Ends an advert whose time is up, loads placements whose time has come, then delivers.
    void SampleInput() override;

private:
    struct Placement {
        std::string id;
        double readyAt = std::numeric_limits<double>::infinity();  // game time
        bool ready = false;
    };
    Placement* Find(const std::string& placementId);
    const Placement* Find(const std::string& placementId) const;
    void End(AdShowResult result);
    void LoadDue(double now);
    AdShowResult ResultAtEnd() const;

    LocalAdSettings settings_;
    AdListeners listeners_;
    AdOverlay overlay_;
    std::vector<Placement> placements_;
    bool initialized_ = false;
    std::string gameId_;
    bool testMode_ = false;
    bool showing_ = false;
    std::string showingPlacement_;
    double endsAt_ = 0;  // game time
};

}  // namespace platform
