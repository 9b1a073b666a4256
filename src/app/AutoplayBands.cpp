/*
 * Keeps a sorted list of z ranges where danger was seen. Observe clears the momentary flags, then
 * passes each shape that is or may come into the way to Mark, which merges it with the bands it
 * meets. Ranges and last-seen times survive until Forget, so a band outlasts its shape.
 */
#include "app/AutoplayBands.hpp"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr float kHeadroom = 0.3f;  // above the player's head

// Distance between two ranges, 0 when they overlap or touch: 2 to 3 against -0.4 to 0.4 gives 1.6.
float Gap(float min, float max, float lo, float hi) {
    if (max < lo) return lo - max;
    if (min > hi) return min - hi;
    return 0;
}

}  // namespace

// Tests only x and height; z is left to the band. With feet at 0 and a half height of 1, a shape
// must start below 2.3 and rise above 0.05.
bool AutoplayBands::InTheWay(const SeenShape& shape, const AutoplayLane& lane) {
    const float top = lane.bottom + 2 * lane.halfSize.y + kHeadroom;
    return Gap(shape.min.x, shape.max.x, lane.x - lane.halfSize.x, lane.x + lane.halfSize.x) == 0 &&
           shape.min.y < top && shape.max.y > lane.bottom + 0.05f;
}

bool AutoplayBands::MayComeIntoTheWay(const SeenShape& shape, const AutoplayLane& lane) {
    if (!shape.body || shape.everMoved || shape.max.y < lane.bottom) return false;
    if (shape.min.y > lane.bottom + 2 * lane.halfSize.y + kHeadroom) return false;
    const float gap = Gap(shape.min.x, shape.max.x, lane.x - lane.halfSize.x, lane.x + lane.halfSize.x);
    const float height = shape.max.y - lane.bottom;
    // Beyond kSideReach a body counts only if it is taller than its distance: at a gap of 4, a
    // height of 5 counts and 2 does not.
    return gap < kSideReach || height > gap;
}

void AutoplayBands::Observe(const std::vector<SeenShape>& shapes, const AutoplayLane& lane, float time) {
    for (Band& band : bands_) band.occupied = band.suspect = false;
    // With a half depth of 0.4 this is 0.7, so a shape from z 10 to 11 makes a band from 9.3 to
    // 11.7.
    const float reach = lane.halfSize.z + kMargin;
    for (const SeenShape& shape : shapes) {
        const bool inTheWay = InTheWay(shape, lane);
        if (inTheWay || MayComeIntoTheWay(shape, lane))
            Mark(shape.min.z - reach, shape.max.z + reach, time, inTheWay);
    }
}

void AutoplayBands::Mark(float from, float to, float time, bool inTheWay) {
    Band merged;
    merged.from = from;
    merged.to = to;
    if (inTheWay) merged.lastOccupied = time;
    merged.occupied = inTheWay;
    merged.suspect = !inTheWay;
    std::vector<Band>& kept = kept_;
    kept.clear();
    for (const Band& band : bands_) {
        // Bands that just touch are merged too. One pass is enough: the old bands are disjoint, so
        // absorbing one cannot make the result reach another that was kept.
        if (band.to < merged.from || band.from > merged.to) {
            kept.push_back(band);
            continue;
        }
        merged.from = std::min(merged.from, band.from);
        merged.to = std::max(merged.to, band.to);
        merged.lastOccupied = std::max(merged.lastOccupied, band.lastOccupied);
        merged.occupied = merged.occupied || band.occupied;
        merged.suspect = merged.suspect || band.suspect;
    }
    auto at = std::lower_bound(kept.begin(), kept.end(), merged.from,
                               [](const Band& band, float z) { return band.from < z; });
    kept.insert(at, merged);
    bands_.swap(kept);
}

const AutoplayBands::Band* AutoplayBands::Containing(float z) const {
    for (const Band& band : bands_) {
        if (band.from <= z && z < band.to) return &band;
    }
    return nullptr;
}

const AutoplayBands::Band* AutoplayBands::NextAfter(float z) const {
    for (const Band& band : bands_) {
        // Strictly beyond, so passing a band's own start yields the one after it. The pointer
        // holds only until the bands next change.
        if (band.from > z) return &band;
    }
    return nullptr;
}

}  // namespace app
