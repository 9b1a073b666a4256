#pragma once
#include <array>
#include <glm/glm.hpp>

#include "platform/core/Prefab.hpp"

namespace content {

// Street blocks with hazards of the street furniture: falling signs, a leaking hydrant, a drain
// pipe and falling debris. The templates live for the program.
class StreetHazardBlocks {
public:
    static const platform::Prefab& Signs();      // "signs": a sign falls onto the road, 22 long
    static const platform::Prefab& Hydrant();    // "hydrant": a jet across the road, 20 long
    static const platform::Prefab& DrainPipe();  // "drainpipe": a stream onto the road, 20 long
    static const platform::Prefab& Debris();     // "debris": chunks from a scaffold, 24 long

    // What the hazards drop: drawn only, the hazard adds body and hull.
    static const platform::Prefab& Sign(int face);  // 0 or 1
    static const platform::Prefab& Chunk();

    static constexpr std::array<glm::vec4, 2> kSignFaces{glm::vec4(0.85f, 0.2f, 0.15f, 1),
                                                         glm::vec4(0.15f, 0.4f, 0.85f, 1)};
};

}  // namespace content
