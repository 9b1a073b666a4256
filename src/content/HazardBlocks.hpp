#pragma once
#include <vector>

#include "level/Block.hpp"

namespace content {

// Every street block with a hazard, as entries for the level builder's list (appended to the
// plain blocks by the main scene). One block per kind of hazard; each 20 to 30 units long, its
// PuzzlePiece.next at its far end, and each leaving a gap a careful player can walk through.
class HazardBlocks {
public:
    static std::vector<game::Block> List();
};

}  // namespace content
