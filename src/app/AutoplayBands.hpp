#pragma once
#include <vector>

#include "app/AutoplayVision.hpp"

namespace app {

// The column the player walks in: its centre line across the street and the player's box.
struct AutoplayLane {
    float x = 0;
    glm::vec3 halfSize{0.4f, 1.0f, 0.4f};  // the player's box
    float bottom = 0;                      // world y of the player's feet
};

// The stretches of the street where something dangerous has been seen in the player's way,
// remembered for the run. A band is the range of the player's centre z in which its box would
// touch what was seen there (plus a margin); two that leave no room to stand between are one.
// Something standing still right beside the way, or tall enough to fall across it, counts as
// being in the way until it has been seen to move. Owned by the autoplayer.
class AutoplayBands {
public:
    static constexpr float kMargin = 0.3f;  // added to the player's depth on both sides
    static constexpr float kSideReach = 3;  // a still body this close beside the way may come into it

    struct Band {
        float from = 0;
        float to = 0;
        float lastOccupied = -1e9f;  // game time something was last seen in the way
        bool occupied = false;       // something is in the way now
        bool suspect = false;        // something still stands beside the way now
    };

    void Observe(const std::vector<SeenShape>& shapes, const AutoplayLane& lane, float time);
    void Forget() { bands_.clear(); }
    const std::vector<Band>& bands() const { return bands_; }
    // The band the z lies in, else null.
    const Band* Containing(float z) const;
    // The first band that starts beyond z, else null.
    const Band* NextAfter(float z) const;

    static bool InTheWay(const SeenShape& shape, const AutoplayLane& lane);
    static bool MayComeIntoTheWay(const SeenShape& shape, const AutoplayLane& lane);

private:
    void Mark(float from, float to, float time, bool inTheWay);

    std::vector<Band> bands_;  // sorted by z, disjoint
    std::vector<Band> kept_;   // scratch for Mark
};

}  // namespace app
