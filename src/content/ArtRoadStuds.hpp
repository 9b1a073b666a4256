#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class MeshRenderer;
}

namespace content {

// A row of amber lights set in the road across a lane where something crosses: dark while the
// lane is clear, flashing while its cue says something is coming (`warning`). Owned by its
// GameObject (on the road, the row along its local x); draws on a child.
class ArtRoadStuds : public platform::Component {
public:
    explicit ArtRoadStuds(float width = 11) : width_(width) {}

    static constexpr float kFlashesPerSecond = 3;

    bool warning = false;  // set by the cue every frame
    // Whether the lights are on in this frame (they flash while warning).
    bool lit() const { return lit_; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    float width_;
    platform::Ref<platform::MeshRenderer> row_;
    bool lit_ = false;
    double warnedAt_ = -1;  // game time the warning began; -1 while none
};

}  // namespace content
