#include "hazards/MeshHull.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace game {

std::vector<glm::vec3> MeshHull::PointsOf(const platform::GameObject& root) {
    std::vector<platform::MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    std::vector<glm::vec3> points;
    for (const platform::MeshRenderer* renderer : renderers) {
        if (!renderer->mesh()) continue;
        const platform::Transform& part = renderer->gameObject().transform();
        const bool onRoot = &renderer->gameObject() == &root;
        for (const glm::vec3& p : renderer->mesh()->hullPoints()) {
            points.push_back(onRoot ? p : root.transform().InverseTransformPoint(part.TransformPoint(p)));
        }
    }
    // Flat-shaded meshes repeat every corner once per face; the hull needs each once.
    std::sort(points.begin(), points.end(), [](const glm::vec3& a, const glm::vec3& b) {
        return a.x != b.x ? a.x < b.x : (a.y != b.y ? a.y < b.y : a.z < b.z);
    });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

platform::MeshCollider* MeshHull::AddConvexCollider(platform::GameObject& root) {
    std::vector<glm::vec3> points = PointsOf(root);
    if (points.empty()) return nullptr;
    return &root.AddComponent<platform::MeshCollider>(std::move(points));
}

}  // namespace game
