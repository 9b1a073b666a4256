/*
 * Gives a test its own folder on disk, with helpers to build paths in it, list it and read or
 * write whole files. The constructor makes the folder and the destructor deletes it, so paths
 * taken from it are good only while the object lives.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it when this
// goes out of scope. Unique per test, so tests may run in parallel.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "jaywalk-test-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs a writable buffer, and path_ is taken
        // from the pattern only afterwards.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        // With an error code remove_all reports failure without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would share the path, and whichever was destroyed first would delete the other's
    // folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    // Names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A file that cannot be opened reads as empty.
    static std::vector<std::uint8_t> Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static void Write(const std::string& path, const std::string& text) {
        Write(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

private:
    std::string path_;
};

}  // namespace testing_support
