#pragma once
#include <cstddef>

#include "platform/audio/AlOutput.hpp"
#include "platform/audio/AudioSink.hpp"

namespace testing_support {

// Whether OpenAL can mix on game time into memory here (OpenAL Soft's loopback device). The
// browser build's OpenAL plays in real time only, so the tests that listen to a mix skip there.
inline bool OfflineMixingExists() {
    struct Nowhere final : platform::AudioSink {
        void Write(const float*, std::size_t) override {}
    };
    static const bool exists = [] {
        Nowhere sink;
        return platform::AlOutput::OpenLoopback(sink, 1).ok();
    }();
    return exists;
}

}  // namespace testing_support
