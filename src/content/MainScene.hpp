#pragma once
#include <vector>

#include "level/Block.hpp"
#include "platform/core/Scene.hpp"

namespace content {

// The main scene: everything the game needs at start-up, built as one template.
class MainScene {
public:
    static const platform::Prefab& Template();
    static platform::GameObject& Load(platform::Scene& scene);
    // The builder's block list: the plain blocks, then the hazard blocks.
    static std::vector<game::Block> StreetBlocks();
};

}  // namespace content
