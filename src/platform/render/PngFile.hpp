#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes RGBA pixels (top row first) as a PNG file. No GL.
class PngFile {
public:
    // False with `error` set when the pixels do not match the size or the file cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                      std::string& error);
};

}  // namespace platform
