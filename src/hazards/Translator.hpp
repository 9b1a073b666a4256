#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

namespace game {

// Moves its object every frame: in a straight line (`direction` x `speed` per second), or, in
// back-and-forth mode, along world x between 0 and `delta` as a function of game time alone.
// Owned by its object.
class Translator : public platform::Component {
public:
    float speed = 1;               // straight line: units per second per unit of direction;
                                   // back and forth: scales elapsed time
    glm::vec3 direction{0, 0, 0};  // straight line: world direction, not normalised

    // Scene data: back-and-forth mode and its far end on world x (units, greater than 0).
    void SetPingPong(bool on) { isPingPong = on; }
    void SetDelta(float value) { delta = value; }

    void OnUpdate() override;

    // x of the back-and-forth motion at elapsed time `t`; 0 when `delta` is not positive.
    static float PingPongX(float speed, float delta, double t);

private:
    float delta = 3;
    bool isPingPong = false;
};

}  // namespace game
