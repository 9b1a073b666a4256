/*
 * Loads a 16-bit PCM WAV into interleaved float samples and measures loudness over stretches of
 * time. Read checks the fixed 44-byte header before it decodes a sample, so the measuring methods
 * work from a rate and channel count that came with the data. Those methods turn seconds into
 * frame indices through Frame, and Onsets builds on RmsDb, block by block. Nothing changes a clip
 * after construction.
 */
#include "support/WavClip.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

namespace {

// Little-endian, whatever the host: the bytes 44 AC 00 00 give 44100. Each byte is widened before
// its shift so that the top one cannot land in the sign bit of an int.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Zero has no logarithm, so silence gets a floor of -200. Full scale 1.0 gives 0 and 0.5 gives
// about -6.
double Db(double level) { return level > 0 ? 20 * std::log10(level) : -200; }

}  // namespace

WavClip::WavClip(int rate, int channels, std::vector<float> samples)
    : rate_(rate), channels_(channels), samples_(std::move(samples)) {}

WavClip WavClip::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    // The size test comes first because the later checks index up to byte 43. A file that could
    // not be opened reads as empty and is rejected here too.
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVEfmt ", 8) != 0)
        throw std::runtime_error(path + " is not a WAV file");
    if (U16(&bytes[20]) != 1 || U16(&bytes[34]) != 16) throw std::runtime_error(path + " is not 16-bit PCM");
    if (std::memcmp(&bytes[36], "data", 4) != 0)
        throw std::runtime_error(path + " has no data chunk where expected");
    const int channels = U16(&bytes[22]);
    const auto rate = static_cast<int>(U32(&bytes[24]));
    const std::uint32_t dataBytes = U32(&bytes[40]);
    // The RIFF size leaves out its own 8 bytes, hence 36 rather than 44. Chunks after the data
    // make the sizes disagree and are refused.
    if (U32(&bytes[4]) != 36 + dataBytes || bytes.size() != 44 + static_cast<std::size_t>(dataBytes))
        throw std::runtime_error(path + ": the sizes in the header do not match the file");
    std::vector<float> samples(dataBytes / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto s = static_cast<std::int16_t>(U16(&bytes[44 + 2 * i]));
        samples[i] = static_cast<float>(s) / 32767.0f;
    }
    return WavClip(rate, channels, std::move(samples));
}

std::size_t WavClip::Frame(double seconds) const {
    // Negative times must stop here, before the cast to an unsigned type.
    if (seconds <= 0) return 0;
    // Clamping to the clip's length lets the default end of 1e9 seconds mean "to the end".
    return std::min(frames(), static_cast<std::size_t>(std::llround(seconds * rate_)));
}

double WavClip::RmsDb(double from, double to, int channel) const {
    const std::size_t a = Frame(from), b = Frame(to);
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t f = a; f < b; ++f) {
        for (int c = 0; c < channels_; ++c) {
            if (channel >= 0 && c != channel) continue;
            sum += static_cast<double>(at(f, c)) * at(f, c);
            ++count;
        }
    }
    return count ? Db(std::sqrt(sum / static_cast<double>(count))) : -200;
}

double WavClip::PeakDb(double from, double to, int channel) const {
    float peak = 0;
    for (std::size_t f = Frame(from); f < Frame(to); ++f) {
        for (int c = 0; c < channels_; ++c) {
            if (channel < 0 || c == channel) peak = std::max(peak, std::fabs(at(f, c)));
        }
    }
    return Db(peak);
}

std::vector<std::size_t> WavClip::Onsets(std::size_t block, double quietDb, double loudDb, double from,
                                         double to) const {
    std::vector<std::size_t> onsets;
    // Starting quiet makes a clip that is loud from its first block report an onset there.
    bool quiet = true;
    // A last stretch shorter than a block is not measured. The block must be above zero, as it is
    // also the step.
    for (std::size_t start = Frame(from); start + block <= Frame(to); start += block) {
        const double level =
            RmsDb(static_cast<double>(start) / rate_, static_cast<double>(start + block) / rate_);
        // Levels between the two thresholds change nothing, so a wavering sound counts once. With
        // quiet -50 and loud -30, blocks at -60, -20, -40, -20 give a single onset, at the second
        // block.
        if (quiet && level > loudDb) {
            onsets.push_back(start);
            quiet = false;
        } else if (!quiet && level < quietDb) {
            quiet = true;
        }
    }
    return onsets;
}

}  // namespace testing_support
