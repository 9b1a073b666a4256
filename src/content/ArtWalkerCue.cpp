/*
 * Each update sets the studs' warning flag afresh from the pool's walkers in use, so it clears by
 * itself once none is still crossing.
 */
#include "content/ArtWalkerCue.hpp"

#include <cmath>

#include "content/ArtRoadStuds.hpp"
#include "level/ObjPooler.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace content {

bool ArtWalkerCue::Warning() const {
    const game::ObjPooler* pooler = pool.get();
    if (!pooler) return false;
    for (const auto& ref : pooler->inUse) {
        const platform::GameObject* walker = ref.get();
        if (!walker || !walker->activeInHierarchy()) continue;
        const auto* body = walker->GetComponent<platform::Rigidbody>();
        const glm::vec3 local = transform().InverseTransformPoint(walker->transform().position());
        // Position is local but velocity is taken as the body gives it, so both agree only while
        // this object's x axis is unturned. At local x 1.4 a walker moving at +1 counts; at 1.5 it
        // no longer does.
        if (body && body->velocity().x > 0.1f && local.x < kClearX && std::abs(local.z) < 3) return true;
    }
    return false;
}

void ArtWalkerCue::OnUpdate() {
    if (ArtRoadStuds* row = studs.get()) row->warning = Warning();
}

}  // namespace content
