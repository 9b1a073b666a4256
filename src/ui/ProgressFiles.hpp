#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace game {

// The settings' EXPORT and IMPORT, where the platform lets the player take and hand over files
// (platform::PlayerFiles): EXPORT offers the progress file of the data folder; IMPORT asks for
// one, checks every part of it, and then either says why it is refused (nothing changes) or has
// the game start again on it. Every outcome is told in a pop-up. Owned by its object.
class ProgressFiles : public platform::Component {
public:
    static constexpr const char* kFileName = "jaywalk-progress.jaywalk";

    void Export();
    void Import();

    // What a refusal says first, for a pop-up's line: "damaged or cut short (...)" gives
    // "DAMAGED OR CUT SHORT".
    static std::string Headline(const std::string& why);

private:
    void Picked(const std::vector<std::uint8_t>& bytes);
};

}  // namespace game
