#pragma once
#include <cstdint>

#include "platform/core/Component.hpp"

namespace game {

// Marks an object made by an object pool; its presence is the mark, `reference` is unused.
// Lives as long as the object it marks.
class spawn_ref : public platform::Component {
public:
    std::int32_t reference = 0;
};

}  // namespace game
