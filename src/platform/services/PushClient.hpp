#pragma once
#include "platform/core/Event.hpp"
#include "platform/services/PushMessage.hpp"

namespace platform {

class Scene;

// A push-messaging service as the game sees it: two notifications, raised on the main loop with
// the client as sender. The scene owns the client in use (a SceneSystem that implements this);
// PushClient::Of finds it. Handlers must outlive their subscription or remove themselves.
class PushClient {
public:
    virtual ~PushClient() = default;

    Event<PushClient&, const TokenReceivedEventArgs&> TokenReceived;
    Event<PushClient&, const MessageReceivedEventArgs&> MessageReceived;

    // The scene's client; null when it has none.
    static PushClient* Of(const Scene& scene);
};

}  // namespace platform
