#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "level/Block.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"

namespace game {

// Builds the street of a level from seeded random blocks ending in the finish, under one "Env"
// container that is a child of this object; Reset destroys it. Owned by its object; the
// templates belong to the scene data.
class MapCreator : public platform::Component {
public:
    const platform::Prefab* win_Prefab = nullptr;
    std::vector<Block> blocks;
    glm::vec3 offset{0, 0, 7.5f};  // kept with the data; the build does not use it
    glm::vec3 currentNext{0};
    platform::Ref<platform::GameObject> environment;                   // "Env"
    std::vector<platform::Ref<platform::GameObject>> generatedBlocks;  // unused

    void create(int level);
    void Reset();
};

}  // namespace game
