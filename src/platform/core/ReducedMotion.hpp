#pragma once
#include <optional>

#include "platform/core/SceneSystem.hpp"

namespace platform {

class Scene;

// Whether the game moves less for a player whom motion troubles: no camera shake, fewer
// confetti, nothing that pulses or bobs. The system asks for it (the browser's
// prefers-reduced-motion), or the player's own choice says so; a choice once made wins either
// way. One per scene, owned by it (ReducedMotion::Of).
class ReducedMotion : public SceneSystem {
public:
    static ReducedMotion& Of(Scene& scene);  // made on first use
    // Whether motion is reduced in the scene (never, when it has no such system).
    static bool On(const Scene& scene);

    bool reduced() const { return choice_.value_or(systemAsks_); }
    bool systemAsks() const { return systemAsks_; }
    void SetSystemAsks(bool asks) { systemAsks_ = asks; }
    // None: as the system asks.
    void SetChoice(std::optional<bool> reduce) { choice_ = reduce; }

private:
    bool systemAsks_ = false;
    std::optional<bool> choice_;
};

}  // namespace platform
