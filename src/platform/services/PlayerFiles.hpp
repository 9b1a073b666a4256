#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class Scene;

// Files the player takes from the game or hands it, where the platform has a way for that: in
// the browser, a download and the page's file picker. The desktop has none (its command line's
// --export and --import do the same). The scene owns the one in use (a SceneSystem that
// implements this); PlayerFiles::Of finds it.
class PlayerFiles {
public:
    using Picked = std::function<void(std::vector<std::uint8_t> bytes)>;

    virtual ~PlayerFiles() = default;

    // Hands the bytes to the player as a file of that name.
    virtual void Offer(const std::string& fileName, std::span<const std::uint8_t> bytes) = 0;
    // Asks the player for a file: its bytes come to `picked` in a later frame's input phase, or
    // nothing comes when the player picks none.
    virtual void Ask(Picked picked) = 0;
    // Starts the game again, which first imports this progress file (already checked) as
    // --import does and says what it did.
    virtual void RestartWithProgress(std::span<const std::uint8_t> bytes) = 0;

    // The scene's; null when the platform has none.
    static PlayerFiles* Of(const Scene& scene);
};

}  // namespace platform
