/*
 * Gives each object an id of slot and generation, and tells whether an id is alive by comparing
 * its generation with the one in the table. Construction takes a slot through Renew and
 * destruction returns it through Retire.
 */
#include "platform/core/Object.hpp"

#include <vector>

namespace platform {
namespace {

// Slot 0 is a sentinel, so a default ObjectId is never alive.
struct LivenessTable {
    std::vector<std::uint32_t> generations{0};
    std::vector<std::uint32_t> freeSlots;
};

LivenessTable& Table() {
    // Built on first use, so objects created during static initialisation find it ready.
    static LivenessTable table;
    return table;
}

}  // namespace

Object::Object() { Renew(); }

Object::~Object() { Retire(); }

void Object::Renew() {
    auto& table = Table();
    if (table.freeSlots.empty()) {
        id_ = {static_cast<std::uint32_t>(table.generations.size()), 1};
        table.generations.push_back(1);
        return;
    }
    id_.index = table.freeSlots.back();
    table.freeSlots.pop_back();
    // If slot 5 was freed at generation 1 it now holds 2: the new id is {5, 2} and the old {5, 1}
    // stays dead.
    id_.generation = table.generations[id_.index];
}

void Object::Retire() {
    // Makes a second Retire do nothing, as when a recycled object is destroyed; otherwise the slot
    // would be listed twice and shared by two objects.
    if (id_.generation == 0) return;
    auto& table = Table();
    auto& generation = table.generations[id_.index];
    ++generation;
    if (generation == 0) generation = 1;  // wrapped: skip the never-live value
    table.freeSlots.push_back(id_.index);
    id_ = {};
}

bool Object::IsAlive(ObjectId id) {
    const auto& generations = Table().generations;
    return id.generation != 0 && id.index < generations.size() && generations[id.index] == id.generation;
}

}  // namespace platform
