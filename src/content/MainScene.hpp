#pragma once
#include "platform/core/Scene.hpp"

namespace content {

// The main scene: everything the game needs at start-up, built as one template.
class MainScene {
public:
    static const platform::Prefab& Template();
    static platform::GameObject& Load(platform::Scene& scene);
};

}  // namespace content
