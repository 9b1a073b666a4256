#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/SoundDef.hpp"

namespace platform {

using SoundId = std::uint16_t;

// Every sound the game can play, by name, in the order added. Read-only once built, shared by
// whoever plays from it.
class SoundBank {
public:
    // A name that is already there is a programmer error.
    SoundId Add(SoundDef def);

    std::optional<SoundId> Find(std::string_view name) const;
    const SoundDef& at(SoundId id) const { return defs_[id]; }
    std::size_t size() const { return defs_.size(); }
    const std::vector<SoundDef>& defs() const { return defs_; }

private:
    std::vector<SoundDef> defs_;
};

}  // namespace platform
