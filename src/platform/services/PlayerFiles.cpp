/*
 * Looks up the scene's player-file service by its interface type.
 */
#include "platform/services/PlayerFiles.hpp"

#include "platform/core/Scene.hpp"

namespace platform {

PlayerFiles* PlayerFiles::Of(const Scene& scene) { return scene.GetSystem<PlayerFiles>(); }

}  // namespace platform
