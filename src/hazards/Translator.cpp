#include "hazards/Translator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"

namespace game {

float Translator::PingPongX(float speed, float delta, double t) {
    if (!(delta > 0)) return 0;
    const double u = static_cast<double>(speed) * t;
    const double period = 2.0 * delta;
    const double r = std::clamp(u - std::floor(u / period) * period, 0.0, period);
    return static_cast<float>(delta - std::abs(r - delta));
}

void Translator::OnUpdate() {
    platform::Transform& t = transform();
    if (isPingPong) {
        // A far end of 0 or less is no motion at all: the object stays where it is.
        if (!(delta > 0)) return;
        const glm::vec3 p = t.position();
        t.SetPosition(glm::vec3(PingPongX(speed, delta, platform::Time::time()), p.y, p.z));
        return;
    }
    t.SetPosition(t.position() + direction * speed * platform::Time::deltaTime());
}

}  // namespace game
