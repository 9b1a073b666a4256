#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSink.hpp"
#include "platform/core/Result.hpp"

namespace platform {

// A 16-bit PCM WAV file written as the mix comes: the header first with the sizes left open,
// the samples as they arrive, the sizes filled in by Close. Samples beyond full scale are
// clipped. Owns the open file; closing twice is harmless.
class WavFile final : public AudioSink {
public:
    static Result<std::unique_ptr<WavFile>> Create(const std::string& path, int rate, int channels);
    ~WavFile() override;
    WavFile(const WavFile&) = delete;
    WavFile& operator=(const WavFile&) = delete;

    void Write(const float* interleaved, std::size_t frames) override;
    // Completes the header; an error when anything could not be written.
    Status Close();

    const std::string& path() const { return path_; }

private:
    WavFile(std::FILE* file, std::string path, int rate, int channels);
    bool WriteHeader(std::uint32_t dataBytes);

    std::FILE* file_;
    std::string path_;
    int rate_;
    int channels_;
    std::uint64_t frames_ = 0;
    bool failed_ = false;
    bool full_ = false;  // the format's 4 GiB are used up
    std::vector<std::int16_t> scratch_;
};

}  // namespace platform
