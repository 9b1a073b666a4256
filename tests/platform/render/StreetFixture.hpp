#pragma once
#include <memory>

#include "platform/core/Scene.hpp"

namespace render_test {

// A small street scene for drawing tests: ground, kerbs, a row of houses in a few colours, a
// lamp, a camera behind and above, the sun. Returns the number of mesh/material pairs used.
int BuildStreet(platform::Scene& scene, int houses = 12);

}  // namespace render_test
