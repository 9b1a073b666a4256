#include "platform/render/MeshRenderer.hpp"

#include "platform/render/RenderList.hpp"

namespace platform {

void MeshRenderer::OnEnable() { RenderList::Of(scene()).Add(this); }
void MeshRenderer::OnDisable() { RenderList::Of(scene()).Remove(this); }

}  // namespace platform
