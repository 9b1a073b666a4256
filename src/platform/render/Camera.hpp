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
    float fieldOfView = 60.0f;  // degrees, vertical: the least the view shows top to bottom
    // Degrees, the least the view shows across; 0 for none. On a narrow (portrait) screen the
    // vertical angle grows to keep this, so what comes from the sides shows as early on a tall
    // phone as on a short one; on a wide screen `fieldOfView` holds and the view is wider.
    float horizontalFieldOfView = 0.0f;
    float nearClip = 0.3f;   // units
    float farClip = 200.0f;  // units
    glm::vec4 clearColor{0.55f, 0.75f, 0.95f, 1.0f};
    glm::vec3 fogColor{0.55f, 0.75f, 0.95f};
    float fogStart = 40.0f;  // units
    float fogEnd = 140.0f;   // units

    glm::mat4 viewMatrix() const;
    // Degrees top to bottom on a screen of this width / height.
    float VerticalFieldOfView(float aspect) const;
    glm::mat4 projectionMatrix(float aspect) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
