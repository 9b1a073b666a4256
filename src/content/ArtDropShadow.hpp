#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Material.hpp"

namespace content {

class ArtFaller;

// A shadow on the road under whatever comes down onto this spot (fallers within `reach`): it
// grows and darkens as the thing nears the road, so where it will land shows while it falls.
// With `expectNext`, the hazard drops the next one that many seconds after the last one has gone,
// from `dropHeight`: meanwhile a faint shadow grows towards the one that thing will cast. Owned
// by its GameObject, which stands on the road; draws on a child with a material of its own.
class ArtDropShadow : public platform::Component {
public:
    float reach = 1.5f;     // units across from this spot
    float fromHeight = 10;  // units above the road: higher up, no shadow yet
    float size = 2.2f;      // units across, when the thing has come down
    float expectNext = 0;   // seconds; 0 when nothing is awaited
    float dropHeight = 0;   // units above the road the awaited one drops from

    // How far the wait for the next one has come, 0 to 1; -1 while nothing is awaited, and from
    // the frame it is due.
    float Awaited() const;
    // How dark the shadow is now, 0 (none) to 1 (the thing is on the road).
    float strength() const { return strength_; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    const ArtFaller* Lowest(glm::vec3& drawnAt) const;
    void Show(glm::vec3 at, float strength);

    platform::Ref<platform::GameObject> look_;
    std::shared_ptr<platform::Material> material_;
    double goneAt_ = -1;  // game time the last one within reach went; -1 before that
    double seenAt_ = -1;  // game time one was last seen; -1 while none is
    float strength_ = 0;
};

}  // namespace content
