#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/core/Status.hpp"

namespace platform {

// Writes RGBA pixels (top row first) as a PNG file: encoded in memory, then written with every
// step checked (OutputFile). No GL.
class PngFile {
public:
    static Result<std::vector<std::uint8_t>> Encode(int width, int height,
                                                    const std::vector<std::uint8_t>& rgba);
    // An error when the pixels do not match the size or the file cannot be written.
    static Status Write(const std::string& path, int width, int height,
                        const std::vector<std::uint8_t>& rgba);
};

}  // namespace platform
