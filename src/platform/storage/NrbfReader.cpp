/*
 * Turns raw bytes into integers and strings by moving one cursor, `pos_`, forward. Each read goes
 * through Need before it touches the bytes, so `pos_` never passes the end and the subtraction
 * behind left() cannot wrap. A failure passes through Fail, whose false result the callers hand
 * straight back.
 */
#include "platform/storage/NrbfReader.hpp"

#include <cstring>

#include "platform/storage/Utf8.hpp"

namespace platform {

// Later failures keep the first message, so callers up the stack may call this again without
// hiding the cause.
bool NrbfReader::Fail(const std::string& what) {
    if (error_.empty()) error_ = "byte " + std::to_string(pos_) + ": " + what;
    return false;
}

bool NrbfReader::Need(std::size_t count) {
    if (count > left()) return Fail("truncated (needs " + std::to_string(count) + " more bytes)");
    return true;
}

bool NrbfReader::U8(std::uint8_t& out) {
    if (!Need(1)) return false;
    out = bytes_[pos_++];
    return true;
}

bool NrbfReader::U64(std::uint64_t& out, int size) {
    if (!Need(static_cast<std::size_t>(size))) return false;
    std::uint64_t value = 0;
    // Runs from the last byte down so the first ends up lowest: 10 27 00 00 with size 4 gives
    // 0x2710, or 10000. `size` must not exceed 8, or high bytes are shifted out.
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes_[pos_ + static_cast<std::size_t>(i)];
    pos_ += static_cast<std::size_t>(size);
    out = value;
    return true;
}

bool NrbfReader::I32(std::int32_t& out) {
    std::uint64_t raw = 0;
    if (!U64(raw, 4)) return false;
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
    return true;
}

bool NrbfReader::String(std::string& out, std::size_t maxLength) {
    const std::size_t start = pos_;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        std::uint8_t byte = 0;
        if (!U8(byte)) return false;
        // The fifth byte supplies bits 28 and up. Capping it at 7 keeps the length within 31 bits
        // and also rejects a continuation bit, so the loop ends here at the latest.
        if (i == 4 && byte > 0x07) {
            pos_ = start;
            return Fail("string length prefix too long");
        }
        // Low groups come first: AC 02 gives 0x2C + (2 << 7) = 300.
        length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) break;
    }
    if (length > maxLength) {
        // Rewinds so the reported offset is the start of the string, not the end of its prefix.
        pos_ = start;
        return Fail("string of " + std::to_string(length) + " bytes is over the limit of " +
                    std::to_string(maxLength));
    }
    if (!Need(length)) return false;
    if (!Utf8::IsValid(bytes_.data() + pos_, length)) return Fail("string is not valid UTF-8");
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return true;
}

bool NrbfReader::Utf8Char(std::string& out) {
    if (!Need(1)) return false;
    const int length = Utf8::SequenceLength(bytes_[pos_]);
    if (length == 0) return Fail("bad UTF-8 character");
    // The lead byte sets the length, so this check must come before IsValid looks at the remaining
    // bytes.
    if (!Need(static_cast<std::size_t>(length))) return false;
    if (!Utf8::IsValid(bytes_.data() + pos_, static_cast<std::size_t>(length)))
        return Fail("bad UTF-8 character");
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<std::size_t>(length));
    pos_ += static_cast<std::size_t>(length);
    return true;
}

}  // namespace platform
