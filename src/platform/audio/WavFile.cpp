/*
 * Converts float samples to 16 bits and streams them to disk behind a 44-byte header. Create
 * writes that header with a data size of zero, Write appends and counts frames, and Close goes
 * back to fill in the real size. A short write sets failed_ and a block too large for the format
 * sets full_; both stop later writes, but of the two only failed_ makes Close report an error.
 */
#include "platform/audio/WavFile.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/core/Log.hpp"

namespace platform {

namespace {

constexpr std::uint32_t kHeaderBytes = 44;
// Leaves room for the header, so the 32-bit size fields cannot overflow.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - kHeaderBytes;

void Put16(unsigned char* at, std::uint16_t v) {
    at[0] = static_cast<unsigned char>(v & 0xFF);
    at[1] = static_cast<unsigned char>(v >> 8);
}

void Put32(unsigned char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

Result<std::unique_ptr<WavFile>> WavFile::Create(const std::string& path, int rate, int channels) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return Status::Error("cannot write " + path + ": " + std::strerror(errno));
    std::unique_ptr<WavFile> wav(new WavFile(file, path, rate, channels));
    // Also leaves the file position at byte 44, where the first samples go.
    if (!wav->WriteHeader(0)) return Status::Error("cannot write " + path + ": " + std::strerror(errno));
    return wav;
}

WavFile::WavFile(std::FILE* file, std::string path, int rate, int channels)
    : file_(file), path_(std::move(path)), rate_(rate), channels_(channels) {}

WavFile::~WavFile() { Close(); }

bool WavFile::WriteHeader(std::uint32_t dataBytes) {
    unsigned char h[kHeaderBytes];
    const auto blockAlign = static_cast<std::uint16_t>(channels_ * 2);
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // integer PCM
    Put16(h + 22, static_cast<std::uint16_t>(channels_));
    Put32(h + 24, static_cast<std::uint32_t>(rate_));
    Put32(h + 28, static_cast<std::uint32_t>(rate_) * blockAlign);
    Put16(h + 32, blockAlign);
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
    return std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h, 1, kHeaderBytes, file_) == kHeaderBytes;
}

void WavFile::Write(const float* interleaved, std::size_t frames) {
    if (!file_ || failed_ || full_) return;
    const std::uint64_t bytesPerFrame = static_cast<std::uint64_t>(channels_) * 2;
    // Checked before anything is written, so a block goes in whole or not at all.
    if ((frames_ + frames) * bytesPerFrame > kMaxDataBytes) {
        full_ = true;
        Log::Warning("--audio-out: " + path_ +
                     " is full (a WAV file holds at most 4 GiB); the rest of the run is not in it");
        return;
    }
    const std::size_t count = frames * static_cast<std::size_t>(channels_);
    scratch_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Clamping first keeps the result in 16-bit range: 1.5 becomes 32767 and -1 becomes
        // -32767.
        const float s = std::clamp(interleaved[i], -1.0f, 1.0f);
        scratch_[i] = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
    }
    // The format is little-endian, as is every machine the game builds for.
    if (std::fwrite(scratch_.data(), sizeof(std::int16_t), count, file_) != count) failed_ = true;
    frames_ += frames;
}

Status WavFile::Close() {
    if (!file_) return Status::Ok();
    const auto dataBytes = static_cast<std::uint32_t>(frames_ * static_cast<std::uint64_t>(channels_) * 2);
    // After a failed write the header keeps its zero size, but the file is still closed below.
    bool ok = !failed_ && WriteHeader(dataBytes);
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (!ok) return Status::Error("cannot write " + path_);
    return Status::Ok();
}

}  // namespace platform
