#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace game {

// On every block template: `next` marks, inside the block, where the next piece starts.
// Owned by the block's root object.
class PuzzlePiece : public platform::Component {
public:
    platform::Ref<platform::GameObject> next;
};

}  // namespace game
