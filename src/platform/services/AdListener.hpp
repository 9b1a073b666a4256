#pragma once
#include <string>

#include "platform/services/AdShowResult.hpp"

namespace platform {

// Hears an advert client. The callbacks come on the main loop, in the frame's input phase,
// never from inside a call to the client.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void OnReady(const std::string& placementId) = 0;  // the placement can be shown now
    virtual void OnError(const std::string& message) = 0;
    virtual void OnStart(const std::string& placementId) = 0;
    // Once per advert that started: watched to the end, skipped, or failed.
    virtual void OnFinish(const std::string& placementId, AdShowResult result) = 0;
};

}  // namespace platform
