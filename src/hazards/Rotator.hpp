#pragma once
#include <cstdint>

#include "platform/core/Component.hpp"

namespace game {

// Spins its object about its own y axis at `rotationsPerMinute`, in a sense drawn once before
// the first frame. Owned by its object.
class Rotator : public platform::Component {
public:
    float rotationsPerMinute = 5;  // turns per minute; negative reverses the drawn sense

    void OnStart() override;
    void OnUpdate() override;

    std::int32_t spinDirection() const { return direction; }  // -1 or +1 once started

private:
    std::int32_t direction = 1;
};

}  // namespace game
