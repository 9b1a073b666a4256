/*
 * Looks keys up by a linear scan, which Add runs first to refuse duplicates; a pointer from Find
 * may dangle after Add.
 */
#include "platform/storage/StringDictionary.hpp"

namespace platform {

bool StringDictionary::Add(std::string key, std::string value) {
    if (ContainsKey(key)) return false;
    pairs_.emplace_back(std::move(key), std::move(value));
    return true;
}

const std::string* StringDictionary::Find(std::string_view key) const {
    for (const Pair& pair : pairs_) {
        if (pair.first == key) return &pair.second;
    }
    return nullptr;
}

}  // namespace platform
