#pragma once
#include <string>

#include "platform/core/Component.hpp"

namespace game {

// Marks a body that a hazard made itself ("fallingobj", "garbage"), so the hazard's own zone can
// tell it from other "enemy" bodies. Lives as long as the object it marks.
class RefId final : public platform::Component {
public:
    std::string Id;
};

}  // namespace game
