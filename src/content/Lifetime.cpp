/*
 * Waits in a routine, so the scene runs on until the time is up.
 */
#include "content/Lifetime.hpp"

#include "platform/core/Scene.hpp"

namespace content {

platform::Routine Lifetime::Expire() {
    co_await platform::Wait(seconds_);
    platform::Destroy(gameObject());
}

}  // namespace content
