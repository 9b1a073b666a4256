#pragma once
#include <cstdint>

namespace game {

// What a trigger zone reports about another body.
enum class TrigStatus : std::int32_t { enter = 0, exit = 1 };

}  // namespace game
