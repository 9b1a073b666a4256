#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"

namespace game {

// The one file that carries a player's progress from a data folder to another (the README tells
// its layout): the level file, the outfit file and prefs.json, each as the game saves it, after
// a magic number and a version, closed by a CRC-32 of everything before it, so a file cut short,
// a flipped bit or a file of another kind is told apart from progress. Only the container is
// checked here, not the parts (ProgressTransfer does that). Stateless.
class ProgressFile {
public:
    struct Contents {
        std::vector<std::uint8_t> level;   // Data.fun
        std::vector<std::uint8_t> outfit;  // Char.fun
        std::vector<std::uint8_t> prefs;   // prefs.json
    };

    // A part in the order it stands, named as its file in a data folder.
    struct Part {
        const char* fileName;
        std::vector<std::uint8_t> Contents::*bytes;
    };
    static std::span<const Part> Parts();

    static constexpr std::uint8_t kMagic[8] = {'J', 'W', 'P', 'R', 'O', 'G', '\r', '\n'};
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::size_t kMaxPartBytes = 1 << 20;  // as the game reads each file
    static constexpr std::size_t kMaxBytes = 3 * kMaxPartBytes + 256;
    static constexpr const char* kExtension = ".jaywalk";

    static std::vector<std::uint8_t> Encode(const Contents& contents);
    // The parts, or what is wrong with the file: not a progress file, damaged or cut short, or
    // of a version this game cannot read (a few words first, then what exactly in brackets).
    static platform::Result<Contents> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace game
