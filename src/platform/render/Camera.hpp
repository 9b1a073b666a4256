#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

namespace platform {

// The eye the scene is drawn from: it looks along its object's +z (forward) with +y up and +x
// (right) to the right of the screen. The
// first enabled camera in the scene is the one drawn. Fog fades objects into `fogColor` between
// `fogStart` and `fogEnd` (units from the eye); fogEnd <= fogStart turns fog off. Owned by its
// GameObject.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // degrees, vertical
    float nearClip = 0.3f;      // units
    float farClip = 200.0f;     // units
    glm::vec4 clearColor{0.55f, 0.75f, 0.95f, 1.0f};
    glm::vec3 fogColor{0.55f, 0.75f, 0.95f};
    float fogStart = 40.0f;  // units
    float fogEnd = 140.0f;   // units

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
