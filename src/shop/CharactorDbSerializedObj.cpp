/*
 * Checks the catalogue entry by entry and stops at the first problem, so one message comes back
 * even when several entries are wrong.
 */
#include "shop/CharactorDbSerializedObj.hpp"

#include <cmath>
#include <set>

namespace game {

namespace {

// The index counts from 0, so entry 1 is the second character.
std::string EntryName(std::size_t index, const std::string& id) {
    return "catalogue entry " + std::to_string(index) + " (\"" + id + "\")";
}

}  // namespace

platform::Status CharactorDbSerializedObj::Validate() const {
    if (charactors.size() < 2) {
        return platform::Status::Error("the catalogue holds " + std::to_string(charactors.size()) +
                                       " characters; the shop needs at least 2");
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < charactors.size(); ++i) {
        const Charactor& entry = charactors[i];
        // Tested first, because the later messages name the entry by its ID.
        if (entry.ID.empty())
            return platform::Status::Error("catalogue entry " + std::to_string(i) + " has no ID");
        // The insert fails on a repeated ID, and the filled set also serves the "default" lookup
        // after the loop.
        if (!seen.insert(entry.ID).second)
            return platform::Status::Error(EntryName(i, entry.ID) + " repeats an earlier ID");
        // A negative price would pay coins into the purse on "buying".
        if (!std::isfinite(entry.price) || entry.price < 0) {
            return platform::Status::Error(EntryName(i, entry.ID) +
                                           " has a price that is not a number of coins of 0 or more");
        }
        if (!entry.mesh || !entry.mat)
            return platform::Status::Error(EntryName(i, entry.ID) + " has no mesh or no material");
    }
    // PlayerController::Dress falls back to this entry when the saved character is not in the
    // catalogue.
    if (seen.count("default") == 0)
        return platform::Status::Error("the catalogue has no \"default\" character");
    return platform::Status::Ok();
}

}  // namespace game
