#pragma once
#include <string>
#include <vector>

#include "platform/core/Status.hpp"
#include "shop/Charactor.hpp"

namespace game {

// The catalogue: the characters in the order the shop pages through them. Plain data made by
// the catalogue content; the shop keeps its own copy.
struct CharactorDbSerializedObj {
    std::vector<Charactor> charactors;

    // Ok when the catalogue can be used: at least two entries (the shop opens on the second),
    // every ID present and unique, one entry "default" (what a fresh outfit record wears).
    // Otherwise a message naming the offending entry, for the start-up to stop on.
    platform::Status Validate() const;
};

}  // namespace game
