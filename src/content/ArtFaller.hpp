#pragma once
#include <vector>

#include "platform/core/Component.hpp"

namespace platform {
class Scene;
}

namespace content {

// Marks a drawn thing that comes down onto the road (a sign, a chunk of debris, the hammer's
// head) so the drop shadows below can find it. Owned by its GameObject; listed while enabled.
class ArtFaller : public platform::Component {
public:
    // The scene's enabled fallers, in no fixed order.
    static const std::vector<ArtFaller*>& All(platform::Scene& scene);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace content
