#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A dictionary from text to text that keeps its pairs in the order they were added, as the
// save files store them. Keys are unique. Owns its strings; meant for a few hundred pairs.
class StringDictionary {
public:
    using Pair = std::pair<std::string, std::string>;

    // False (and no change) when the key is there already.
    bool Add(std::string key, std::string value);
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    // The value of a key; nullptr when absent.
    const std::string* Find(std::string_view key) const;
    std::size_t Count() const { return pairs_.size(); }

    const std::vector<Pair>& pairs() const { return pairs_; }
    auto begin() const { return pairs_.begin(); }
    auto end() const { return pairs_.end(); }

    bool operator==(const StringDictionary&) const = default;

private:
    std::vector<Pair> pairs_;
};

}  // namespace platform
