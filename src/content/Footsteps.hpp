#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Animator;
}

namespace content {

// A footstep each time a foot of the walk clip comes down, so steps keep time with the legs
// whatever the frame rate; heard from the object's position. Owned by its object (the model).
class Footsteps : public platform::Component {
public:
    platform::Ref<platform::Animator> animator;
    const char* walkState = "Walk";
    float cycle = 0.8f;      // seconds of one stride of both legs
    float firstStep = 0.2f;  // seconds into the clip when the first foot lands

    void OnUpdate() override;

private:
    long transition_ = -1;  // the animator's transition count when the walk began
    int steps_ = 0;         // steps heard since then
};

}  // namespace content
