#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <string>

namespace fuzzing {

// The one folder a harness may write in: a fresh folder under the system's temporary folder,
// removed with everything in it when this goes. Each harness keeps its own for the whole run,
// emptied between inputs as it needs, so whatever an input makes the game write lands there.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& relative) const { return path_ + "/" + relative; }
    // Removes everything in it.
    void Clear() const;
    void Write(const std::string& relative, std::span<const std::uint8_t> bytes) const;
    void Write(const std::string& relative, const std::string& text) const;
    // The whole file; empty when it cannot be read.
    std::string Read(const std::string& relative) const;
    // Every entry in it (relative path -> kind, size and modification time), to compare before
    // and after an input: anything written or made shows.
    std::map<std::string, std::string> Snapshot() const;
    // Every file in it with its bytes, and every folder as "/".
    std::map<std::string, std::string> Contents() const;

private:
    std::string path_;
};

}  // namespace fuzzing
