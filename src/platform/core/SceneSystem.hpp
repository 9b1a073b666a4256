#pragma once

namespace platform {

// An engine facility that takes part in the frame (physics, input, rendering). Owned by the
// Scene; called in the order the systems were added.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep(float /*step seconds*/) {}  // after every OnFixedUpdate of that step
    virtual void SampleInput() {}
    virtual void Render() {}
};

}  // namespace platform
