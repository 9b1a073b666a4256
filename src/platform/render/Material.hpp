#pragma once
#include <glm/glm.hpp>
#include <string>
#include <utility>

namespace platform {

// How a surface looks: a base colour (multiplied with the mesh's vertex colours; alpha below 1
// blends it over what is behind) and an emission added after lighting, so lamps and signs glow
// in the shade. Shared by content through shared_ptr; a change shows on every renderer using it.
class Material {
public:
    explicit Material(std::string name = "material", glm::vec4 color = glm::vec4(1.0f),
                      glm::vec3 emission = glm::vec3(0.0f))
        : name(std::move(name)), color(color), emission(emission) {}

    std::string name;
    glm::vec4 color;     // linear RGBA, 0..1
    glm::vec3 emission;  // linear RGB added to the lit colour
    bool transparent() const { return color.a < 0.999f; }
};

}  // namespace platform
