#include "hazards/MeshHull.hpp"

#include <algorithm>
#include <memory>

#include "platform/core/GameObject.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace game {
namespace {

// One drawn mesh and where it sits in the root's frame, from the local poses alone, so every
// copy of a template gives the same parts wherever it stands.
// The mesh is held weakly and compared by owner: a mesh made after another one was freed may
// take its address, and must not be given the freed mesh's hull.
struct Part {
    std::weak_ptr<const platform::Mesh> mesh;
    glm::mat4 pose;
    bool operator==(const Part& other) const {
        return !mesh.owner_before(other.mesh) && !other.mesh.owner_before(mesh) && pose == other.pose;
    }
};

struct Hull {
    std::vector<Part> parts;
    platform::MeshCollider::Points points;
};

glm::mat4 LocalMatrix(const platform::Transform& t) {
    glm::mat4 m = glm::mat4_cast(t.localRotation());
    m[3] = glm::vec4(t.localPosition(), 1);
    return m * glm::mat4(glm::mat3(glm::vec3(t.localScale().x, 0, 0), glm::vec3(0, t.localScale().y, 0),
                                   glm::vec3(0, 0, t.localScale().z)));
}

glm::mat4 PoseUnder(const platform::GameObject& root, const platform::GameObject& part) {
    glm::mat4 pose(1.0f);
    for (const platform::GameObject* o = &part; o && o != &root; o = o->parent())
        pose = LocalMatrix(o->transform()) * pose;
    return pose;
}

std::vector<platform::MeshRenderer*>& Renderers(const platform::GameObject& root) {
    static std::vector<platform::MeshRenderer*> renderers;  // kept: a spawn asks for no memory
    renderers.clear();
    root.GetComponentsInChildren(renderers, true);
    return renderers;
}

}  // namespace

std::vector<glm::vec3> MeshHull::PointsOf(const platform::GameObject& root) {
    std::vector<glm::vec3> points;
    for (const platform::MeshRenderer* renderer : Renderers(root)) {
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

platform::MeshCollider::Points MeshHull::SharedPointsOf(const platform::GameObject& root) {
    static std::vector<Hull> hulls;
    static std::vector<Part> parts;
    parts.clear();
    for (const platform::MeshRenderer* renderer : Renderers(root)) {
        if (renderer->mesh()) parts.push_back({renderer->mesh(), PoseUnder(root, renderer->gameObject())});
    }
    if (parts.empty()) return nullptr;
    // Hulls of meshes that are gone can never match again.
    std::erase_if(hulls, [](const Hull& hull) {
        return std::any_of(hull.parts.begin(), hull.parts.end(),
                           [](const Part& part) { return part.mesh.expired(); });
    });
    for (const Hull& hull : hulls) {
        if (hull.parts == parts) return hull.points;
    }
    hulls.push_back({parts, std::make_shared<const std::vector<glm::vec3>>(PointsOf(root))});
    return hulls.back().points;
}

platform::MeshCollider* MeshHull::AddConvexCollider(platform::GameObject& root) {
    platform::MeshCollider::Points points = SharedPointsOf(root);
    if (!points || points->empty()) return nullptr;
    return &root.AddComponent<platform::MeshCollider>(std::move(points));
}

}  // namespace game
