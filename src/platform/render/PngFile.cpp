/*
 * Checks the pixel count against the size, then has stb_image_write encode and save the file.
 */
#include "platform/render/PngFile.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace platform {

Status PngFile::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Four bytes per pixel: a 2 by 3 picture must bring exactly 24.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return Status::Error("the picture's pixels do not match its size");
    // Cleared so that a code left by an earlier call is not reported as the cause here.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
        return Status::Error("cannot write " + path +
                             (errno ? std::string(": ") + std::strerror(errno) : std::string()));
    return Status::Ok();
}

}  // namespace platform
