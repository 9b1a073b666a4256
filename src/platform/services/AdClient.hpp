#pragma once
#include <string>

namespace platform {

class Scene;
class AdListener;

// A rewarded-video advert service as the game sees it. The scene owns the client in use (a
// SceneSystem that implements this); AdClient::Of finds it.
class AdClient {
public:
    virtual ~AdClient() = default;

    // Listeners are kept in the order added; adding one twice keeps one entry. A listener that
    // is an Object (a component) is skipped once it is destroyed; any other must remove itself.
    virtual void AddListener(AdListener& listener) = 0;
    virtual void RemoveListener(AdListener& listener) = 0;
    // Starts loading the placements. Calling it again is harmless and changes nothing.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    // True only when an advert of that placement can be shown now.
    virtual bool IsReady(const std::string& placementId) const = 0;
    // Starts the advert and returns at once; the start and finish callbacks come later. A
    // placement that is not ready gets an error callback and nothing is shown.
    virtual void Show(const std::string& placementId) = 0;

    // The scene's client; null when it has none.
    static AdClient* Of(const Scene& scene);
};

}  // namespace platform
