#include "content/StreetLook.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "platform/core/Scene.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace content {

namespace {

using platform::GameObject;
using platform::Material;
using platform::Mesh;
using platform::MeshBuilder;

std::shared_ptr<Material> Flat(const char* name, glm::vec4 color, glm::vec3 emission = glm::vec3(0)) {
    return std::make_shared<Material>(name, color, emission);
}

const std::shared_ptr<Material>& StreetMaterial() {
    static const auto material = Flat("street", glm::vec4(1));  // colours come from the vertices
    return material;
}

glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1), p); }

// A unit-length stretch of street, scaled along z by each copy.
std::shared_ptr<const Mesh> RoadMesh() {
    static const auto mesh = [] {
        const glm::vec4 asphalt(0.18f, 0.19f, 0.21f, 1), kerb(0.55f, 0.55f, 0.52f, 1), walk(0.72f, 0.70f, 0.66f, 1);
        const glm::vec4 line(0.95f, 0.85f, 0.3f, 1);
        MeshBuilder b("road");
        b.AddBox(glm::vec3(12, 0.1f, 1), At(glm::vec3(0, -0.05f, 0.5f)), asphalt);
        b.AddBox(glm::vec3(0.1f, 0.01f, 0.5f), At(glm::vec3(0, 0.005f, 0.5f)), line);
        for (float side : {-1.0f, 1.0f}) {
            b.AddBox(glm::vec3(0.3f, 0.2f, 1), At(glm::vec3(side * 6.15f, 0.05f, 0.5f)), kerb);
            b.AddBox(glm::vec3(3, 0.15f, 1), At(glm::vec3(side * 7.8f, 0.025f, 0.5f)), walk);
        }
        return b.Build();
    }();
    return mesh;
}

}  // namespace

void StreetLook::AddRoad(GameObject& parent, float length) {
    GameObject& road = parent.scene().CreateObject("road", &parent);
    road.transform().SetLocalScale(glm::vec3(1, 1, length));
    road.AddComponent<platform::MeshRenderer>(RoadMesh(), StreetMaterial());
}

void StreetLook::AddZebra(GameObject& parent, float z) {
    static const auto mesh = [] {
        MeshBuilder b("zebra");
        for (int i = 0; i < 7; ++i) {
            b.AddBox(glm::vec3(0.9f, 0.02f, 3), At(glm::vec3(-5.1f + 1.7f * static_cast<float>(i), 0.01f, 0)),
                     glm::vec4(0.93f, 0.93f, 0.9f, 1));
        }
        return b.Build();
    }();
    GameObject& zebra = parent.scene().CreateObject("zebra", &parent);
    zebra.transform().SetLocalPosition(glm::vec3(0, 0, z));
    zebra.AddComponent<platform::MeshRenderer>(mesh, StreetMaterial());
}

void StreetLook::AddCrate(GameObject& object, glm::vec3 size) {
    static const auto material = Flat("crate", glm::vec4(0.85f, 0.35f, 0.12f, 1));
    object.AddComponent<platform::MeshRenderer>(MeshBuilder::Box(size), material);
}

void StreetLook::AddArch(GameObject& parent) {
    static const auto mesh = [] {
        const glm::vec4 post(0.25f, 0.25f, 0.3f, 1), banner(0.95f, 0.95f, 0.95f, 1), dark(0.1f, 0.1f, 0.1f, 1);
        MeshBuilder b("arch");
        for (float side : {-1.0f, 1.0f}) b.AddBox(glm::vec3(0.5f, 5, 0.5f), At(glm::vec3(side * 6.5f, 2.5f, 0)), post);
        b.AddBox(glm::vec3(13.5f, 1.2f, 0.3f), At(glm::vec3(0, 5.2f, 0)), banner);
        for (int i = 0; i < 12; ++i) {  // a chequered finish line on the road
            const float x = -5.5f + static_cast<float>(i);
            b.AddBox(glm::vec3(1, 0.02f, 0.5f), At(glm::vec3(x, 0.01f, (i % 2) ? 0.25f : -0.25f)), dark);
            b.AddBox(glm::vec3(1, 0.02f, 0.5f), At(glm::vec3(x, 0.01f, (i % 2) ? -0.25f : 0.25f)), banner);
        }
        return b.Build();
    }();
    GameObject& arch = parent.scene().CreateObject("arch", &parent);
    arch.AddComponent<platform::MeshRenderer>(mesh, StreetMaterial());
}

}  // namespace content
