#pragma once
#include <cstdint>
#include <span>

namespace platform {

// CRC-32 as zlib, PNG and gzip compute it (reflected polynomial 0xEDB88320, starting from and
// finishing with all ones): it catches every change of up to three bits and every burst of up
// to 32. Stateless.
class Crc32 {
public:
    static std::uint32_t Of(std::span<const std::uint8_t> bytes);
};

}  // namespace platform
