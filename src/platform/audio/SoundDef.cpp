#include "platform/audio/SoundDef.hpp"

#include <cmath>

namespace platform {

std::size_t SoundDef::frames() const {
    const double count = std::llround(seconds * rate);
    return count > 0 ? static_cast<std::size_t>(count) : 1;
}

Pcm SoundDef::Render() const {
    Pcm pcm(rate, channels, frames());
    if (render) render(pcm);
    // A recipe that resized the buffer would break the length the player relies on.
    pcm.samples.resize(frames() * static_cast<std::size_t>(channels), 0.0f);
    return pcm;
}

}  // namespace platform
