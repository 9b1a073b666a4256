#pragma once

namespace platform {

// How a collider's surface meets another's. Two surfaces in contact use the geometric mean of
// their frictions and the larger of their restitutions.
struct PhysicsMaterial {
    float friction = 0.6f;     // Coulomb coefficient, 0 for ice; not negative
    float restitution = 0.0f;  // share of the closing speed given back, 0 (dead) to 1 (elastic)

    bool operator==(const PhysicsMaterial&) const = default;
};

// The material every collider starts with.
inline PhysicsMaterial DefaultPhysicsMaterial() { return {}; }

}  // namespace platform
