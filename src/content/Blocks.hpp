#pragma once
#include <vector>

#include "level/Block.hpp"
#include "platform/core/Prefab.hpp"

namespace content {

// The plain street blocks: stretches of road without traffic, one of them crossed by an
// "enemy" box that slides back and forth. Each starts at its own origin and ends at its
// PuzzlePiece.next, further along +z. The templates live for the program.
class Blocks {
public:
    static const platform::Prefab& Plain();      // "plain": 20 units of empty road
    static const platform::Prefab& Crosswalk();  // "crosswalk": 24 units with zebra stripes
    static const platform::Prefab& Slider();     // "slider": 26 units, an "enemy" box sliding across

    // The three as entries of the builder's list.
    static std::vector<game::Block> PlainBlocks();
};

}  // namespace content
