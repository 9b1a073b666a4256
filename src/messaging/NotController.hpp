#pragma once
#include "platform/core/Component.hpp"
#include "platform/services/PushClient.hpp"

namespace game {

// Logs the push-messaging client's notifications: one line per registration token (never its
// value) and one per message with its sender. Nothing else in the game depends on it. Owned by
// its object; listens to the scene's client from its first frame until it is destroyed.
class NotController : public platform::Component {
public:
    void onTokenRecieved(platform::PushClient& sender, const platform::TokenReceivedEventArgs& token);
    void OnMessahge(platform::PushClient& sender, const platform::MessageReceivedEventArgs& e);

    void OnStart() override;
    void OnDestroy() override;

private:
    platform::PushClient* client_ = nullptr;  // the scene's, which outlives every object
};

}  // namespace game
