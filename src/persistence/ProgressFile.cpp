/*
 * Packs three blocks of bytes into one checksummed image and unpacks them again, without touching
 * the disk or interpreting the blocks. The kParts table drives both directions, so the names,
 * order and count that Encode writes are the ones Decode insists on. After the magic come version
 * and part count, then name length, name, size and bytes for each part, and last a CRC over
 * everything before it. Decode settles magic, total size and checksum before a Reader walks the
 * fields in between.
 */
#include "persistence/ProgressFile.hpp"

#include <algorithm>
#include <array>

#include "persistence/DataManager.hpp"
#include "platform/storage/Crc32.hpp"
#include "platform/storage/Prefs.hpp"

namespace game {

using platform::Status;

namespace {

// The order here is the order in the file: Decode compares names by position and does not search,
// so reordering or adding an entry makes existing files unreadable.
constexpr std::array<ProgressFile::Part, 3> kParts = {
    {{DataManager::kLevelFileName, &ProgressFile::Contents::level},
     {DataManager::kOutfitFileName, &ProgressFile::Contents::outfit},
     {platform::Prefs::kFileName, &ProgressFile::Contents::prefs}}};

// Least significant byte first on any machine: 0x01020304 goes out as 04 03 02 01, and Reader::U32
// puts it together the same way.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Reads the file front to back; every read says whether the bytes were there.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool U8(std::uint8_t& value) {
        if (left() < 1) return false;
        value = bytes_[at_++];
        return true;
    }
    bool U32(std::uint32_t& value) {
        if (left() < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes_[at_++]) << (8 * i);
        return true;
    }
    bool Bytes(std::size_t count, std::span<const std::uint8_t>& out) {
        if (left() < count) return false;
        out = bytes_.subspan(at_, count);
        at_ += count;
        return true;
    }
    // The reads move at_ only after checking that the bytes are there, so it stays within bytes_
    // and this subtraction cannot wrap.
    std::size_t left() const { return bytes_.size() - at_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

Status Damaged(const std::string& what) { return Status::Error("damaged (" + what + ")"); }

}  // namespace

std::span<const ProgressFile::Part> ProgressFile::Parts() { return kParts; }

std::vector<std::uint8_t> ProgressFile::Encode(const Contents& contents) {
    std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
    PutU32(out, kVersion);
    PutU32(out, static_cast<std::uint32_t>(kParts.size()));
    for (const Part& part : kParts) {
        const std::string_view name(part.fileName);
        const std::vector<std::uint8_t>& bytes = contents.*part.bytes;
        out.push_back(static_cast<std::uint8_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        PutU32(out, static_cast<std::uint32_t>(bytes.size()));
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    // The checksum is computed before PutU32 appends anything, so it does not cover its own four
    // bytes.
    PutU32(out, platform::Crc32::Of(out));
    return out;
}

platform::Result<ProgressFile::Contents> ProgressFile::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < sizeof kMagic || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()))
        return Status::Error("not a Jaywalk progress file");
    if (bytes.size() > kMaxBytes)
        return Status::Error("too large for a progress file (more than " + std::to_string(kMaxBytes) +
                             " bytes)");
    // The checksum first: whatever the rest says, a changed byte must not be read as progress.
    Reader end(bytes.subspan(bytes.size() < 4 ? 0 : bytes.size() - 4));
    std::uint32_t crc = 0;
    // The length test also guards the next Reader, whose length would wrap for a file shorter than
    // magic plus checksum.
    if (bytes.size() < sizeof kMagic + 4 || !end.U32(crc) ||
        crc != platform::Crc32::Of(bytes.first(bytes.size() - 4)))
        return Status::Error("damaged or cut short (its checksum does not match)");

    Reader in(bytes.subspan(sizeof kMagic, bytes.size() - sizeof kMagic - 4));
    std::uint32_t version = 0, count = 0;
    if (!in.U32(version)) return Damaged("no version");
    if (version != kVersion)
        return Status::Error("from a newer Jaywalk (a progress file of version " + std::to_string(version) +
                             "; this one reads version " + std::to_string(kVersion) + ")");
    if (!in.U32(count) || count != kParts.size()) return Damaged("it does not hold the three parts");
    // Filled part by part but returned only after the last test, so an error hands the caller no
    // half-read progress.
    Contents contents;
    for (const Part& part : kParts) {
        std::uint8_t nameSize = 0;
        std::uint32_t size = 0;
        std::span<const std::uint8_t> name, body;
        if (!in.U8(nameSize) || !in.Bytes(nameSize, name) ||
            std::string_view(reinterpret_cast<const char*>(name.data()), name.size()) != part.fileName)
            return Damaged(std::string("no ") + part.fileName + " where it belongs");
        // A part of size 0 passes and comes back as an empty vector.
        if (!in.U32(size) || size > kMaxPartBytes || !in.Bytes(size, body))
            return Damaged(std::string(part.fileName) + " is cut short or too large");
        (contents.*part.bytes).assign(body.begin(), body.end());
    }
    if (in.left() != 0) return Damaged("bytes after the last part");
    return contents;
}

}  // namespace game
