#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/SceneSystem.hpp"
#include "platform/services/PlayerFiles.hpp"

namespace app {

// The page's way to hand the player a file (a download) and to take one (its file picker), and
// to start the game again on a progress file: the page keeps the file for the visit, reloads,
// and the game imports it before it starts (BrowserGame), as --import does. The browser build's
// PlayerFiles; owned by the scene.
class PageFiles final : public platform::SceneSystem, public platform::PlayerFiles {
public:
    // Where the page puts the progress file it keeps across the reload, outside the data folder.
    static constexpr const char* kPendingImport = "/import/progress.jaywalk";

    void Offer(const std::string& fileName, std::span<const std::uint8_t> bytes) override;
    void Ask(Picked picked) override;
    void RestartWithProgress(std::span<const std::uint8_t> bytes) override;

    // The page: what the player picked, for the next input phase.
    void Deliver(std::vector<std::uint8_t> bytes);
    void SampleInput() override;

private:
    Picked picked_;
    std::vector<std::vector<std::uint8_t>> delivered_;
};

}  // namespace app
