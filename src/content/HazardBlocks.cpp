#include "content/HazardBlocks.hpp"

#include "content/StreetHazardBlocks.hpp"
#include "content/TrafficBlocks.hpp"
#include "content/WorkerBlocks.hpp"

namespace content {

std::vector<game::Block> HazardBlocks::List() {
    return {
        {&TrafficBlocks::Crossing(), 1},     {&TrafficBlocks::CarLane(), 1},
        {&TrafficBlocks::Crash(), 1},        {&StreetHazardBlocks::Signs(), 1},
        {&TrafficBlocks::Construction(), 1}, {&StreetHazardBlocks::Hydrant(), 1},
        {&StreetHazardBlocks::DrainPipe(), 1}, {&WorkerBlocks::Hammer(), 1},
        {&WorkerBlocks::TreeCutter(), 1},    {&WorkerBlocks::Fighter(), 1},
        {&StreetHazardBlocks::Debris(), 1},  {&TrafficBlocks::Reverse(), 1},
    };
}

}  // namespace content
