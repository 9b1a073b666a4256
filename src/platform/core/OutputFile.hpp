#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/Status.hpp"

namespace platform {

// A file the program hands out (a state dump, a screenshot), made whole in memory first and then
// written in one go, every step checked: a device that refuses the bytes (a full disk, /dev/full)
// is an error, never a short file reported as written. Not atomic: the path may be a device or a
// pipe, where a temporary file beside it cannot be. Stateless.
class OutputFile {
public:
    static Status Write(const std::string& path, std::span<const std::uint8_t> bytes);
    static Status Write(const std::string& path, const std::string& text);
};

}  // namespace platform
