#pragma once

namespace platform::shaders {

// GLSL 3.30 core sources of the scene passes.
extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kShadowFragment;

}  // namespace platform::shaders
