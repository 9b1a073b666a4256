/*
 * Keeps a record of unlocked outfits: adding one that is already owned changes nothing, and
 * neither adding nor selecting does the other's work, so wearing a new outfit takes both calls.
 */
#include "persistence/CharactorData.hpp"

#include "platform/core/Log.hpp"

namespace game {

CharactorData::CharactorData() : currentCharactorId("default") { ownedCharactors.Add("default", "default"); }

void CharactorData::addRecentlyPurchased(const std::string& id) {
    if (!isCharactorOwned(id)) ownedCharactors.Add(id, id);
}

void CharactorData::setSelectedCharactor(const std::string& id) { currentCharactorId = id; }

bool CharactorData::isCharactorOwned(const std::string& id) const {
    const bool owned = ownedCharactors.ContainsKey(id);
    platform::Log::Info(owned ? "True" : "False");
    return owned;
}

}  // namespace game
