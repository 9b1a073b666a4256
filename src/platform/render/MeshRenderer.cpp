/*
 * Enters and leaves the scene's RenderList as the component is switched on and off, and keeps the
 * detail levels sorted.
 */
#include "platform/render/MeshRenderer.hpp"

#include <algorithm>

#include "platform/render/RenderList.hpp"

namespace platform {

void MeshRenderer::OnEnable() { RenderList::Of(scene()).Add(this); }
void MeshRenderer::OnDisable() { RenderList::Of(scene()).Remove(this); }

void MeshRenderer::SetLods(std::vector<MeshLod> lods) {
    // Stable, so levels at equal distances keep the caller's order.
    std::stable_sort(lods.begin(), lods.end(),
                     [](const MeshLod& a, const MeshLod& b) { return a.distance < b.distance; });
    lods_ = std::move(lods);
}

}  // namespace platform
