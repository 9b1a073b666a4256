#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/SceneSystem.hpp"
#include "platform/services/PushClient.hpp"
#include "platform/services/PushInbox.hpp"

namespace platform {

struct LocalPushSettings {
    double pollSeconds = 0.5;                 // game seconds between looks into the inbox
    std::uintmax_t maxFileBytes = 64 * 1024;  // larger files are rejected unread
};

// A push-messaging service inside the game. One per scene, owned by it (add it with
// scene.AddSystem<LocalPushService>(dataFolder); PushClient::Of finds it).
//
// At start it makes a random registration token from the system's entropy and raises
// TokenReceived in the first frame's input phase, after every OnStart, so listeners that
// subscribe before their first frame hear it. The token lives only in memory. From then on it
// looks into <data>/inbox/ every pollSeconds of game time and raises MessageReceived once per
// message file (PushInbox), in the input phase.
class LocalPushService : public SceneSystem, public PushClient {
public:
    static constexpr SystemSlot kSlot = SystemSlot::kServices;
    explicit LocalPushService(const std::filesystem::path& dataFolder, LocalPushSettings settings = {});

    void SampleInput() override;

private:
    void Poll();

    LocalPushSettings settings_;
    PushInbox inbox_;
    std::string token_;
    bool tokenIssued_ = false;
    double nextPollAt_ = 0;  // game time
};

}  // namespace platform
