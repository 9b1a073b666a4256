#pragma once
#include <cstddef>

namespace platform {

// Where a mix rendered on game time goes (a WAV file, a measurement). Stereo frames, -1..1.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void Write(const float* interleaved, std::size_t frames) = 0;
};

}  // namespace platform
