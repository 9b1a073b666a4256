#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

// A bounds-checked cursor over the bytes of one stream. Every read returns false (and leaves
// the value untouched) when the bytes run out or the data is malformed; error() says why and
// where. Borrows the bytes; they must outlive it.
class NrbfReader {
public:
    explicit NrbfReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return pos_; }
    std::size_t left() const { return bytes_.size() - pos_; }
    bool atEnd() const { return pos_ == bytes_.size(); }
    const std::string& error() const { return error_; }
    // Records the first failure only, with the offset where it was found.
    bool Fail(const std::string& what);

    bool U8(std::uint8_t& out);
    bool I32(std::int32_t& out);
    bool U64(std::uint64_t& out, int size);  // little-endian, `size` bytes
    // A LengthPrefixedString: 7-bit varint length, then that many bytes of valid UTF-8.
    bool String(std::string& out, std::size_t maxLength);
    // One UTF-8 encoded character (the Char primitive).
    bool Utf8Char(std::string& out);

private:
    bool Need(std::size_t count);

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace platform
