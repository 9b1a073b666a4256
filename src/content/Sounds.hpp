#pragma once
#include <memory>

#include "platform/audio/SoundBank.hpp"

namespace content {

// The game's sound bank: one sound per cue name (game::cue), with its length, level and how far
// it carries. Made once and shared; its samples are synthesised only when an output loads it.
class Sounds {
public:
    static std::shared_ptr<const platform::SoundBank> Bank();
};

}  // namespace content
