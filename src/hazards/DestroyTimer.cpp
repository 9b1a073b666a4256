#include "hazards/DestroyTimer.hpp"

#include "platform/core/Scene.hpp"

namespace game {

void DestroyTimer::startTimer(float t) { StartRoutine(destroy(t)); }

platform::Routine DestroyTimer::destroy(float t) {
    co_await platform::Wait(t);
    // The routine dies with the object, so reaching here means it is still there.
    platform::Destroy(gameObject());
}

}  // namespace game
