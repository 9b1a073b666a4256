#pragma once
#include <string>

#include "platform/storage/StringDictionary.hpp"

namespace game {

// The outfit record: the owned characters (each identifier maps to itself, in the order they
// were unlocked) and the selected one. A plain value; whoever loads it owns it.
class CharactorData {
public:
    // A fresh record: owns "default" and has it selected.
    CharactorData();

    platform::StringDictionary ownedCharactors;
    std::string currentCharactorId;

    void addRecentlyPurchased(const std::string& id);
    void setSelectedCharactor(const std::string& id);
    // Logs "True" or "False" with the answer.
    bool isCharactorOwned(const std::string& id) const;

    bool operator==(const CharactorData&) const = default;
};

}  // namespace game
