#pragma once
#include <cstddef>

namespace platform {

// DejaVu Sans Bold, compiled in at build time (see cmake/EmbedFile.cmake).
extern const unsigned char kEmbeddedFont[];
extern const std::size_t kEmbeddedFontSize;

}  // namespace platform
