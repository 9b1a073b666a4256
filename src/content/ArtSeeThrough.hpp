#pragma once
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Camera;
class Material;
class MeshRenderer;
}  // namespace platform

namespace content {

class ArtCameraFollow;

// Fades its object's look while it stands in the camera's way: between the playing camera and
// the player, or so near the camera that it fills much of the frame (a gantry's beam the camera
// passes under, a hammer head thrown up past it); brings it back once clear. The look keeps its shared
// material while opaque (and so batches as before); faded, it is drawn with a see-through copy of it, made
// once. Owned by its GameObject, which carries the MeshRenderer; finds the camera that follows the player as
// it starts (none: it never fades).
class ArtSeeThrough : public platform::Component {
public:
    static constexpr float kFaded = 0.3f;        // opacity while in the way
    static constexpr float kCover = 0.12f;       // share of a phone's frame that is in the way
    static constexpr float kFadeSeconds = 0.2f;  // from opaque to faded, and back

    // Units: only this top slice of the look's bounds can be in the way (a gantry's beam: its
    // posts stand clear and the opening below is open); 0 for the whole box.
    float topSlice = 0;

    float opacity() const { return opacity_; }
    // Whether the look is in the way now.
    bool InTheWay() const;

    void OnStart() override;
    void OnUpdate() override;

private:
    platform::Ref<platform::MeshRenderer> look_;
    platform::Ref<ArtCameraFollow> follow_;
    platform::Ref<platform::Camera> camera_;
    std::shared_ptr<platform::Material> opaque_;
    std::shared_ptr<platform::Material> faded_;
    float opacity_ = 1;
};

}  // namespace content
