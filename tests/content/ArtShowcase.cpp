#include "content/ArtShowcase.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/ArtKit.hpp"
#include "content/ArtStreet.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DirectionalLight.hpp"

namespace art_test {

namespace {

using platform::GameObject;
using platform::Scene;

void LookAt(GameObject& object, glm::vec3 eye, glm::vec3 target) {
    object.transform().SetPosition(eye);
    const glm::vec3 forward = glm::normalize(target - eye);
    object.transform().SetRotation(glm::quatLookAtLH(forward, glm::vec3(0, 1, 0)));
}

void BuildStreet(GameObject& root) {
    float z = -20;
    for (float length : {28.0f, 20.0f, 24.0f, 26.0f, 22.0f, 30.0f, 20.0f}) {
        GameObject& block = root.scene().CreateObject("block", &root);
        block.transform().SetPosition(glm::vec3(0, 0, z));
        content::ArtKit::DressStreet(block, length, length == 24.0f ? std::vector<content::ArtOpening>{{10, 16}}
                                                                    : std::vector<content::ArtOpening>{});
        if (length == 20.0f) content::ArtKit::Place(block, "Zebra", content::ArtStreet::Zebra(), glm::vec3(0, 0, 10));
        z += length;
    }
    content::ArtKit::Place(root, "Finish", content::ArtStreet::FinishArch(), glm::vec3(0, 0, 60));
}

}  // namespace

void BuildShowcase(Scene& scene, const std::string& shot) {
    GameObject& root = scene.CreateObject("Showcase");
    GameObject& sun = scene.CreateObject("Sun", &root);
    sun.transform().SetEulerAngles(glm::vec3(50, -30, 0));
    sun.AddComponent<platform::DirectionalLight>();
    BuildStreet(root);
    GameObject& eye = scene.CreateObject("Camera", &root);
    eye.AddComponent<platform::Camera>();
    if (shot == "street") LookAt(eye, {0, 7, -10}, {0, 0, 14});
    if (shot == "props") LookAt(eye, {-3, 4, 2}, {6, 1, 10});
    if (shot == "people") LookAt(eye, {3, 2.2f, 4}, {0, 1, 9});
}

}  // namespace art_test
