#pragma once
#include <optional>
#include <string>
#include <vector>

namespace crash {

// What a data folder holds, read the way the game reads it but without its recovery (nothing is
// moved aside or rewritten): the level, the purse, the owned and selected characters, and the
// temporary and kept-aside files beside them. A file that is there but does not decode or parse
// is named in `torn`.
struct SavedState {
    std::optional<int> level;
    std::optional<float> coins;
    std::vector<std::string> owned;
    std::string selected;
    bool hasOutfit = false;
    int temps = 0;
    int aside = 0;
    std::vector<std::string> torn;

    static SavedState Read(const std::string& folder);

    // "level N" and "outfit SELECTED OWNED,OWNED", one line each, for what the files hold: the
    // same lines the BinaryFormatter reader prints, so the two can be compared as text.
    std::string Describe() const;
    // One line for the log of the campaign: level, purse, owned.
    std::string Summary() const;
    bool Owns(const std::string& id) const;
};

}  // namespace crash
