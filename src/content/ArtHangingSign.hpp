#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class MeshRenderer;
}

namespace content {

class ArtDropShadow;

// The next sign, seen before it falls: while the drop shadow below awaits the next sign, this
// look comes down out of the gantry to the place the sign will drop from, and swings there until
// the real one takes its place. Owned by its GameObject (at that place), which carries the look.
class ArtHangingSign : public platform::Component {
public:
    platform::Ref<ArtDropShadow> shadow;

    static constexpr float kLowered = 0.6f;  // units it comes down, out of the gantry's beam

    void OnStart() override;
    void OnUpdate() override;

private:
    platform::Ref<platform::MeshRenderer> look_;
    glm::vec3 rest_{0.0f};  // local position it hangs at
};

}  // namespace content
