#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Status.hpp"

namespace platform {

// Writes RGBA pixels (top row first) as a PNG file. No GL.
class PngFile {
public:
    // An error when the pixels do not match the size or the file cannot be written.
    static Status Write(const std::string& path, int width, int height,
                        const std::vector<std::uint8_t>& rgba);
};

}  // namespace platform
