/*
 * Keeps the definitions in one vector where a sound's position is its id; nothing is removed, so
 * ids stay valid, and names are found by linear scan.
 */
#include "platform/audio/SoundBank.hpp"

#include <cassert>

namespace platform {

SoundId SoundBank::Add(SoundDef def) {
    assert(!Find(def.name) && "two sounds with one name");
    defs_.push_back(std::move(def));
    return static_cast<SoundId>(defs_.size() - 1);
}

std::optional<SoundId> SoundBank::Find(std::string_view name) const {
    for (std::size_t i = 0; i < defs_.size(); ++i) {
        if (defs_[i].name == name) return static_cast<SoundId>(i);
    }
    return std::nullopt;
}

}  // namespace platform
