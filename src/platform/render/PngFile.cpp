/*
 * Encodes RGBA pixels to PNG bytes in memory with stb, then hands them to OutputFile, so an
 * encoding error is returned before any file is touched.
 */
#include "platform/render/PngFile.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "platform/core/OutputFile.hpp"

namespace platform {

namespace {

// stb may call this several times for one picture, so each piece goes after the last.
void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* from = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size);
}

}  // namespace

Result<std::vector<std::uint8_t>> PngFile::Encode(int width, int height,
                                                  const std::vector<std::uint8_t>& rgba) {
    // Widening before multiplying keeps large sizes from overflowing int. A 2 by 3 picture needs
    // exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return Status::Error("the picture's pixels do not match its size");
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(&Append, &png, width, height, 4, rgba.data(), width * 4))
        return Status::Error("the picture cannot be encoded as a PNG");
    return png;
}

Status PngFile::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    const Result<std::vector<std::uint8_t>> png = Encode(width, height, rgba);
    if (!png) return png.status();
    return OutputFile::Write(path, *png);
}

}  // namespace platform
