/*
 * Looks the scene's push client up by interface among its systems.
 */
#include "platform/services/PushClient.hpp"

#include "platform/core/Scene.hpp"

namespace platform {

PushClient* PushClient::Of(const Scene& scene) { return scene.GetSystem<PushClient>(); }

}  // namespace platform
