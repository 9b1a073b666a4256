#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace game {
class ObjPooler;
}

namespace content {

class ArtRoadStuds;

// Warns of walkers on a crossing: while any walker its pool has sent out is on its way from the
// kerb to the far side of the road (local x below `kClearX` of this object, moving along +x),
// the studs flash. A walker sets off out of sight, so the warning comes as it is sent. Owned by
// its GameObject, which stands on the walkers' line; holds the pool and the studs weakly.
class ArtWalkerCue : public platform::Component {
public:
    platform::Ref<game::ObjPooler> pool;
    platform::Ref<ArtRoadStuds> studs;

    static constexpr float kClearX = 1.5f;  // past this a walker has cleared the centre line

    bool Warning() const;
    void OnUpdate() override;
};

}  // namespace content
