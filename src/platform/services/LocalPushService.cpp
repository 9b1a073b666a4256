/*
 * Raises the push events from the frame's input phase: the token once, then messages polled from
 * the inbox folder. The token goes out before the first poll, so listeners have it before any
 * message.
 */
#include "platform/services/LocalPushService.hpp"

#include <utility>

#include "platform/core/Time.hpp"
#include "platform/services/SystemEntropy.hpp"

namespace platform {
namespace {
constexpr std::size_t kTokenBytes = 32;
}  // namespace

LocalPushService::LocalPushService(const std::filesystem::path& dataFolder, LocalPushSettings settings)
    : settings_(settings),
      inbox_(dataFolder / "inbox", settings.maxFileBytes),
      token_(SystemEntropy::HexString(kTokenBytes)) {}

void LocalPushService::SampleInput() {
    if (!tokenIssued_) {
        tokenIssued_ = true;
        TokenReceived.Raise(*this, TokenReceivedEventArgs{token_});
    }
    // Due within a thousandth of a frame, as routine waits are.
    if (Time::time() + 1e-3 * Time::deltaTime() >= nextPollAt_) Poll();
}

void LocalPushService::Poll() {
    // Counted from now, not from the missed due time, so a long frame causes one poll, not
    // several: polled at 1.3 s with a 0.5 s interval, the next is due at 1.8.
    nextPollAt_ = Time::time() + settings_.pollSeconds;
    for (PushMessage& message : inbox_.Collect()) {
        MessageReceived.Raise(*this, MessageReceivedEventArgs{std::move(message)});
    }
}

}  // namespace platform
