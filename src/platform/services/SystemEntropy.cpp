/*
 * Makes random bytes and spells them as hex, taking them from /dev/urandom or, when that gives too
 * few, from std::random_device.
 */
#include "platform/services/SystemEntropy.hpp"

#include <cstdint>
#include <fstream>
#include <random>
#include <vector>

namespace platform {
namespace {

bool ReadUrandom(std::vector<unsigned char>& out) {
    std::ifstream in("/dev/urandom", std::ios::binary);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A device that did not open or came up short gives a smaller count, and HexString then
    // replaces all the bytes.
    return in.gcount() == static_cast<std::streamsize>(out.size());
}

}  // namespace

std::string SystemEntropy::HexString(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    if (!ReadUrandom(raw)) {
        // No /dev/urandom (a sandbox): the library's device source is the next best.
        std::random_device device;
        for (unsigned char& b : raw) b = static_cast<unsigned char>(device() & 0xFFu);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes * 2);
    for (unsigned char b : raw) {
        // The high half goes first: 0xAF gives "af".
        hex.push_back(kHex[b >> 4]);
        hex.push_back(kHex[b & 0xFu]);
    }
    return hex;
}

}  // namespace platform
