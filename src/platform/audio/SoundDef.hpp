#pragma once
#include <functional>
#include <string>

#include "platform/audio/AudioGroup.hpp"
#include "platform/audio/Pcm.hpp"

namespace platform {

// One named sound: how long it is, how it plays, and the recipe that makes its samples. The
// length is known without rendering, so a run that plays no audio never synthesises anything.
struct SoundDef {
    std::string name;  // short and stable: the state dump counts sounds by it
    AudioGroup group = AudioGroup::effects;
    double seconds = 0.1;  // the rendered length; a loop repeats exactly this much
    int rate = 44100;      // frames per second of the rendered samples
    int channels = 1;      // 1 can be placed in the world; 2 always plays as it is (music)
    bool loop = false;
    float gain = 1;               // 0..1, the sound's own level in its group
    float referenceDistance = 3;  // units: full loudness within this distance of the listener
    float maxDistance = 80;       // units: silent from here on
    // Seconds: a start this soon after the last start of this sound is dropped, so a sound that
    // many things make at once (falling debris) is heard now and then, not every time.
    double minGap = 0;
    std::function<void(Pcm&)> render;  // fills a silent buffer of exactly `seconds`

    std::size_t frames() const;
    Pcm Render() const;  // a buffer of the right size, filled by the recipe
};

}  // namespace platform
