#pragma once
#include <limits>
#include <vector>

#include "app/AutoplayBands.hpp"
#include "app/AutoplayVision.hpp"

namespace app {

// What the pilot knows of the player this frame.
struct PilotView {
    AutoplayLane lane;
    float z = 0;                // the player's centre along the street
    float speed = 4;            // walking speed, units per second
    float time = 0;             // game time
    float frameStep = 0;        // seconds per frame
    float physicsStep = 0.02f;  // seconds per physics step
    float shieldLeft = 0;       // seconds of revive protection still to come
};

// Decides, every frame, whether to hold (walk) or lift (stand). It walks towards the next
// stretch where danger has been seen and stops at its edge; it crosses a stretch only just
// after it has been seen to clear (or after a long wait with nothing coming), and only when
// nothing it can see moving would reach the player on the way. Beside a still body it first
// waits a while to see whether that moves. Owned by the autoplayer.
class AutoplayPilot {
public:
    static constexpr float kFresh = 0.6f;    // a stretch cleared this recently may be crossed
    static constexpr float kPatience = 9;    // a stretch quiet this long while waiting may be crossed
    static constexpr float kMargin = 0.25f;  // around the player's box in the sweep
    static constexpr float kStep = 0.05f;    // sweep resolution, seconds
    static constexpr float kNever = std::numeric_limits<float>::infinity();

    bool Decide(const PilotView& view, const std::vector<SeenShape>& shapes, const AutoplayBands& bands);
    void Reset() { waitingAt_ = kNever; }

    // The first time within `horizon` at which the player, walking on until `stopZ` and standing
    // there, would touch a shape; kNever when it would not. Touches within `ignoreBefore` (the
    // revive protection) do not count.
    static float FirstTouch(const PilotView& view, const std::vector<SeenShape>& shapes, float stopZ,
                            float horizon, float ignoreBefore = 0);

private:
    void TrackWaiting(const PilotView& view, const AutoplayBands& bands, float reach);
    bool MayCross(const AutoplayBands::Band& band, const PilotView& view) const;
    float StopBefore(const PilotView& view, const AutoplayBands& bands) const;

    float waitingAt_ = kNever;  // the band edge being waited at
    float waitingSince_ = 0;
};

}  // namespace app
