#include "messaging/NotController.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Printable.hpp"
#include "platform/core/Scene.hpp"

namespace game {

void NotController::OnStart() {
    client_ = platform::PushClient::Of(scene());
    if (!client_) return;
    client_->TokenReceived.Add(this, &NotController::onTokenRecieved);
    client_->MessageReceived.Add(this, &NotController::OnMessahge);
}

void NotController::OnDestroy() {
    // Kept for the component's whole life; dropped only as it goes, so the client never calls
    // into a destroyed listener.
    if (!client_) return;
    client_->TokenReceived.Remove(this, &NotController::onTokenRecieved);
    client_->MessageReceived.Remove(this, &NotController::OnMessahge);
    client_ = nullptr;
}

void NotController::onTokenRecieved(platform::PushClient&, const platform::TokenReceivedEventArgs&) {
    // The token is a secret: only its arrival is recorded.
    platform::Log::Info("Token:");
}

void NotController::OnMessahge(platform::PushClient&, const platform::MessageReceivedEventArgs& e) {
    // The sender is the outside's text: escaped, it stays on its one line whatever it holds.
    platform::Log::Info("Message:" + platform::Printable(e.message.from));
}

}  // namespace game
