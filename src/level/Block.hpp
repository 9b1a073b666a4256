#pragma once
#include "platform/core/Prefab.hpp"

namespace game {

// One entry of the builder's block list (scene data). The choice is uniform: `frequency` is
// kept with the data but not weighed.
struct Block {
    const platform::Prefab* prefab = nullptr;  // a street block carrying a PuzzlePiece
    float frequency = 1;
};

}  // namespace game
