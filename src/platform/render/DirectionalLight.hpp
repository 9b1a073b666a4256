#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

namespace platform {

// The sun: light travelling along its object's +z (forward), with the ambient light that fills
// the shade. The first enabled one in the scene lights it; without one a default sun is used.
// Owned by its GameObject.
class DirectionalLight : public Component {
public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    glm::vec3 ambientSky{0.55f, 0.62f, 0.75f};     // light from above, for faces turned up
    glm::vec3 ambientGround{0.35f, 0.32f, 0.30f};  // light bounced from the street, for faces turned down
    bool shadows = true;
    float shadowDistance = 45.0f;  // units around the camera's focus that get shadows

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
