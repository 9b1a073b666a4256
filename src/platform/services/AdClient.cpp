/*
 * Looks the scene's advert client up by interface among its systems.
 */
#include "platform/services/AdClient.hpp"

#include "platform/core/Scene.hpp"

namespace platform {

AdClient* AdClient::Of(const Scene& scene) { return scene.GetSystem<AdClient>(); }

}  // namespace platform
