/*
 * Decides whether text can be printed as one line, by decoding it as UTF-8 and stopping at the
 * first control character or malformed byte. Check turns that position into a finding, and
 * CheckLog applies Check to the log entries captured since ListenToLog.
 */
#include "harness/OutputLine.hpp"

#include <cstdint>

#include "platform/core/Log.hpp"

namespace fuzzing {
namespace {

// The code point at the start of `text` and its length; length 0 when no valid UTF-8 starts
// there (stray continuation, overlong form, surrogate, past U+10FFFF, cut short).
std::size_t NextCodePoint(std::string_view text, std::uint32_t& code) {
    const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // The text must not be empty; RawControlAt calls this just while bytes remain.
    const std::uint8_t lead = at(0);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = 0;
    // C0 and C1 could start only overlong forms, and F5 upwards only values past U+10FFFF, so they
    // keep length 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (length == 0 || text.size() < length) return 0;
    // Strips the length marker from the lead byte: the mask is 0x1F, 0x0F or 0x07 for 2, 3 or 4
    // bytes. E2 80 A8 starts as 2, becomes 0x80, then 0x2028.
    code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((at(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (at(i) & 0x3F);
    }
    // Indexed by length. E0 80 80 decodes to 0, below the 0x800 that three bytes must reach, so it
    // is refused as overlong.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool IsControl(std::uint32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

// Works byte by byte, so the finding is plain ASCII even for malformed text: a newline shows as
// <0A>.
std::string Shown(std::string_view line) {
    std::string shown;
    for (const char c : line) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            shown += "<";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 15];
            shown += ">";
        }
    }
    return shown;
}

}  // namespace

std::optional<std::size_t> OutputLine::RawControlAt(std::string_view line) {
    for (std::size_t at = 0; at < line.size();) {
        std::uint32_t code = 0;
        const std::size_t length = NextCodePoint(line.substr(at), code);
        if (length == 0 || IsControl(code)) return at;
        at += length;
    }
    return std::nullopt;
}

std::string OutputLine::Check(std::string_view line, std::string_view source) {
    const auto at = RawControlAt(line);
    if (!at) return {};
    return std::string(source) + " holds a raw control character at byte " + std::to_string(*at) + ": " +
           Shown(line);
}

// Clearing comes last, so CheckLog sees no entries from before this call.
void OutputLine::ListenToLog() {
    platform::Log::SetStdout(false);
    platform::Log::CaptureToMemory(true);
    platform::Log::ClearCaptured();
}

std::string OutputLine::CheckLog() {
    for (const platform::LogEntry& entry : platform::Log::Captured()) {
        // Checks the formatted entry, so whatever Format adds around the message is covered too.
        if (std::string finding = Check(platform::Log::Format(entry), "a log line"); !finding.empty())
            return finding;
    }
    return {};
}

}  // namespace fuzzing
