/*
 * Ties an object's life to one street, looked up once at creation and checked on each update.
 */
#include "content/StreetBound.hpp"

#include "flow/GameManager.hpp"
#include "level/MapCreator.hpp"
#include "platform/core/Scene.hpp"

namespace content {

void StreetBound::OnCreate() {
    const auto* flow = game::GameManager::_instance;
    if (!flow || !flow->Map || !flow->Map->environment) return;
    street_ = flow->Map->environment;
    bound_ = true;
}

void StreetBound::OnUpdate() {
    // An empty `street_` counts as gone only when `bound_` is set; an object created with no
    // street stays.
    if (bound_ && (!street_ || street_->isDestroyPending())) platform::Destroy(gameObject());
}

}  // namespace content
