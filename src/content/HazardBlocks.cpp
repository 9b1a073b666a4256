/*
 * Holds the hazard rows in one table, built on first use, and turns them into entries for the
 * level builder, passing on template and frequency while waitAt stays behind in the table.
 */
#include "content/HazardBlocks.hpp"

#include "content/StreetHazardBlocks.hpp"
#include "content/TrafficBlocks.hpp"
#include "content/WorkerBlocks.hpp"

namespace content {

const std::vector<HazardBlock>& HazardBlocks::Table() {
    static const std::vector<HazardBlock> table{
        {&TrafficBlocks::Crossing, 1, 9},       {&TrafficBlocks::CarLane, 1, 6},
        {&TrafficBlocks::Crash, 1, 8},          {&StreetHazardBlocks::Signs, 1, 8},
        {&TrafficBlocks::Construction, 1, 10},  {&StreetHazardBlocks::Hydrant, 1, 7},
        {&StreetHazardBlocks::DrainPipe, 1, 7}, {&WorkerBlocks::Hammer, 1, 9},
        {&WorkerBlocks::TreeCutter, 1, 8},      {&WorkerBlocks::Fighter, 1, 8},
        {&StreetHazardBlocks::Debris, 1, 8},    {&TrafficBlocks::Reverse, 1, 10},
    };
    return table;
}

std::vector<game::Block> HazardBlocks::List() {
    std::vector<game::Block> blocks;
    // The entry stores the template's address, so each row's function must return a reference to
    // one that outlives the list.
    for (const HazardBlock& row : Table()) blocks.push_back({&row.prefab(), row.frequency});
    return blocks;
}

}  // namespace content
