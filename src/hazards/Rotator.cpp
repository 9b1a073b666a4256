#include "hazards/Rotator.hpp"

#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"

namespace game {

void Rotator::OnStart() {
    // 0..4 one way, 5..9 the other: each sense equally likely.
    direction = platform::Random::Range(0, 9) < 5 ? -1 : 1;
}

void Rotator::OnUpdate() {
    // 6 = 360 degrees per turn / 60 seconds per minute.
    const float degrees =
        static_cast<float>(direction) * 6.0f * rotationsPerMinute * platform::Time::deltaTime();
    transform().Rotate(glm::vec3(0, degrees, 0));
}

}  // namespace game
