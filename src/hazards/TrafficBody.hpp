#pragma once
#include "platform/core/Component.hpp"

namespace game {

// On a pooled vehicle with a body: the vehicle comes out of the pool at rest, so a push that a
// traffic light gave it on an earlier trip does not carry over to the next one (its spawner
// moves it by its translator alone). Owned by the vehicle.
class TrafficBody : public platform::Component {
public:
    void OnEnable() override;
};

}  // namespace game
