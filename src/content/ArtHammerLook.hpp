#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace content {

// Draws the pile driver's head where a player can follow it. Thrown up, the real head flies far
// above any phone's view; this look follows it exactly while it is low enough to matter (up to
// `kTrueUpTo` above the road, well over a player's head) and above that rises ever more slowly
// towards `kTrueUpTo + kRoom`, so it hangs at the top of its frame while up and drops into view
// as it comes down. The hazard itself (body, colliders) is untouched. Owned by its GameObject,
// which carries the look; follows `head` (the hammer's body) weakly.
class ArtHammerLook : public platform::Component {
public:
    platform::Ref<platform::GameObject> head;

    static constexpr float kTrueUpTo = 4;  // units above the road
    static constexpr float kRoom = 5;      // units more that the look may rise

    // The drawn height above the road of a head at `height`.
    static float DrawnHeight(float height);

    void OnUpdate() override;
};

}  // namespace content
