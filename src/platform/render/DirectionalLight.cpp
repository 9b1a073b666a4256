/*
 * Enabling a light lists it in its scene's RenderList, and disabling takes it out.
 */
#include "platform/render/DirectionalLight.hpp"

#include "platform/render/RenderList.hpp"

namespace platform {

void DirectionalLight::OnEnable() { RenderList::Of(scene()).Add(this); }
void DirectionalLight::OnDisable() { RenderList::Of(scene()).Remove(this); }

}  // namespace platform
