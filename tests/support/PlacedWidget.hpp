#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/widgets/RectTransform.hpp"

namespace testing_support {

// A widget whose rectangle starts at `min` and spans `size` canvas units from the canvas'
// bottom-left corner (the reference, 1080 x 1920), wherever its parent is.
inline platform::GameObject& PlacedWidget(platform::Scene& scene, const std::string& name, glm::vec2 min,
                                          glm::vec2 size, platform::GameObject* parent = nullptr) {
    auto& object = scene.CreateObject(name, parent);
    const glm::vec2 origin =
        parent ? parent->GetComponent<platform::RectTransform>()->rect().min : glm::vec2(0);
    object.AddComponent<platform::RectTransform>(glm::vec2(0), glm::vec2(0), min - origin, size);
    return object;
}

}  // namespace testing_support
