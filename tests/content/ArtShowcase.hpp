#pragma once
#include <string>

namespace platform {
class Scene;
}

namespace art_test {

// Builds a sunny street of the art kit with one of everything on it into `scene`, seen from
// the camera named by `shot` ("street", "props", "people").
void BuildShowcase(platform::Scene& scene, const std::string& shot);

}  // namespace art_test
