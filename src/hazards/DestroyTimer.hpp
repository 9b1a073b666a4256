#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace game {

// Destroys its own object after a given time. Owned by that object; if the object goes first
// by another path, the countdown ends with it.
class DestroyTimer : public platform::Component {
public:
    void startTimer(float t);
    platform::Routine destroy(float t);  // wait t seconds, then destroy this object
};

}  // namespace game
