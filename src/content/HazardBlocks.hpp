#pragma once
#include <vector>

#include "level/Block.hpp"
#include "platform/core/Prefab.hpp"

namespace content {

// One street block with a hazard: its template (named for the state dump and the tests), how
// often the level builder draws it, and where a careful player waits in it.
struct HazardBlock {
    const platform::Prefab& (*prefab)();
    float frequency;
    float waitAt;  // z in the block: past the zones that arm its hazard, before anything reaches
};

// Every street block with a hazard, one row each: a new hazard block is a row here and its own
// files. Each block is 20 to 30 units long, its PuzzlePiece.next at its far end, and leaves a
// gap a careful player can walk through. The order is the order the level builder draws from,
// so it is part of what makes a seed's street the same street.
class HazardBlocks {
public:
    static const std::vector<HazardBlock>& Table();
    // The rows as entries for the level builder's list (appended to the plain blocks).
    static std::vector<game::Block> List();
};

}  // namespace content
