#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "persistence/CharactorData.hpp"
#include "persistence/Player_Data.hpp"
#include "platform/core/Result.hpp"

namespace game {

// The two save records as MS-NRBF streams, laid out as .NET's BinaryFormatter writes them:
// class "Player_Data" with the Int32 member "level"; class "CharactorData" with
// "ownedCharactors" (a Dictionary<string, string>) and "currentCharactorId" (a string).
// Decoding never trusts the bytes: anything that is not the record is an error with a reason.
// Stateless.
class SaveCodec {
public:
    // The library the records are written under; readers go by class name only.
    static constexpr const char* kLibrary =
        "Jaywalk.Saves, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    static std::vector<std::uint8_t> EncodeLevel(const Player_Data& record,
                                                 const std::string& library = kLibrary);
    static std::vector<std::uint8_t> EncodeOutfit(const CharactorData& record,
                                                  const std::string& library = kLibrary);

    static platform::Result<Player_Data> DecodeLevel(std::span<const std::uint8_t> bytes);
    static platform::Result<CharactorData> DecodeOutfit(std::span<const std::uint8_t> bytes);
};

}  // namespace game
