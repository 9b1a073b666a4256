#include "app/AutoplayPilot.hpp"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr float kEdgeGap = 0.02f;  // how far short of a band's edge the player stops

bool Overlaps(glm::vec3 aMin, glm::vec3 aMax, glm::vec3 bMin, glm::vec3 bMax) {
    return aMin.x < bMax.x && aMax.x > bMin.x && aMin.y < bMax.y && aMax.y > bMin.y && aMin.z < bMax.z &&
           aMax.z > bMin.z;
}

}  // namespace

float AutoplayPilot::FirstTouch(const PilotView& view, const std::vector<SeenShape>& shapes, float stopZ,
                                float horizon, float ignoreBefore) {
    const glm::vec3 half = view.lane.halfSize + glm::vec3(kMargin, 0, kMargin);
    const float bottom = view.lane.bottom + 0.05f;
    const float top = view.lane.bottom + 2 * view.lane.halfSize.y + kMargin;
    const int steps = static_cast<int>(std::ceil(horizon / kStep));
    for (int i = 0; i <= steps; ++i) {
        const float t = i * kStep;
        if (t < ignoreBefore) continue;
        const float z = std::max(view.z, std::min(view.z + view.speed * t, stopZ));
        const glm::vec3 pMin(view.lane.x - half.x, bottom, z - half.z);
        const glm::vec3 pMax(view.lane.x + half.x, top, z + half.z);
        for (const SeenShape& shape : shapes) {
            glm::vec3 sMin, sMax;
            shape.PredictAt(t, sMin, sMax);
            if (Overlaps(pMin, pMax, sMin, sMax)) return t;
        }
    }
    return kNever;
}

bool AutoplayPilot::MayCross(const AutoplayBands::Band& band, const PilotView& view) const {
    if (band.occupied) return false;
    // Protected all the way across.
    if ((band.to - view.z) / view.speed < view.shieldLeft - kMargin) return true;
    const bool patient = waitingAt_ == band.from && view.time - waitingSince_ >= kPatience;
    // Something still beside the way: give it time to show whether it moves.
    if (band.suspect && !patient) return false;
    if (view.time - band.lastOccupied <= kFresh) return true;
    return patient && view.time - band.lastOccupied >= kPatience;
}

// Where the player should stop: the near edge of the first band ahead it may not cross now
// (the one it stands in is being crossed already), or nowhere.
float AutoplayPilot::StopBefore(const PilotView& view, const AutoplayBands& bands) const {
    const AutoplayBands::Band* next = bands.NextAfter(view.z);
    if (!next) return kNever;
    if (!MayCross(*next, view)) return next->from - kEdgeGap;
    const AutoplayBands::Band* after = bands.NextAfter(next->from);
    return after ? after->from - kEdgeGap : kNever;
}

// Notes since when the player has been standing at the edge of the band just ahead.
void AutoplayPilot::TrackWaiting(const PilotView& view, const AutoplayBands& bands, float reach) {
    const AutoplayBands::Band* next = bands.NextAfter(view.z);
    if (!next || view.z + reach < next->from - kEdgeGap) {
        waitingAt_ = kNever;
        return;
    }
    if (waitingAt_ != next->from) {
        waitingAt_ = next->from;
        waitingSince_ = view.time;
    }
}

bool AutoplayPilot::Decide(const PilotView& view, const std::vector<SeenShape>& shapes,
                           const AutoplayBands& bands) {
    // The walk advances in physics steps: a frame shorter than one can still bring a whole step.
    const float reach = view.speed * std::max(view.frameStep, view.physicsStep) * 1.5f + kEdgeGap;
    TrackWaiting(view, bands, reach);
    const float stopZ = StopBefore(view, bands);
    const bool atEdge = view.z + reach >= stopZ;

    const float ignore = std::max(0.0f, view.shieldLeft - kMargin);
    const float horizon = std::clamp((std::min(stopZ, view.z + 12) - view.z) / view.speed + 0.6f, 1.2f, 3.0f);
    const float standing = FirstTouch(view, shapes, view.z, horizon, ignore);
    if (atEdge) {
        if (standing == kNever) return false;
        // Something is coming at the spot: walking on is the better bet if it hits later.
        return FirstTouch(view, shapes, kNever, horizon, ignore) > standing;
    }
    const float walking = FirstTouch(view, shapes, stopZ, horizon, ignore);
    if (walking == kNever) return true;
    if (standing == kNever) return false;
    return walking >= standing;
}

}  // namespace app
