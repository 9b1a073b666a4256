/*
 * Builds the list of level and outfit records that more than one test runs through the codec,
 * chosen for limits: extreme integers, many entries, non-ASCII ids and long strings. Outfit is
 * also used alone to build expected values.
 */
#pragma once
#include <climits>
#include <string>
#include <vector>

#include "persistence/CharactorData.hpp"
#include "persistence/Player_Data.hpp"

namespace testing_support {

// The records that the save tests and the peer test go through, both ways.
struct SaveRecordCase {
    std::string name;
    // Says which of the two records below counts; the other is only a filler.
    bool isLevel = true;
    game::Player_Data level{0};
    game::CharactorData outfit;
};

inline game::CharactorData Outfit(const std::vector<std::string>& owned, const std::string& selected) {
    game::CharactorData record;
    // A new record already owns "default", so the dictionary is emptied first and holds exactly
    // the given ids in the given order.
    record.ownedCharactors = {};
    for (const std::string& id : owned) record.ownedCharactors.Add(id, id);
    record.currentCharactorId = selected;
    return record;
}

inline std::vector<SaveRecordCase> SaveRecordTable() {
    std::vector<SaveRecordCase> cases;
    for (int level : {0, 1, -17, INT_MIN, INT_MAX})
        cases.push_back({"level " + std::to_string(level), true, game::Player_Data(level), {}});
    auto outfit = [&](const std::string& name, const game::CharactorData& record) {
        cases.push_back({name, false, game::Player_Data(0), record});
    };
    outfit("fresh", game::CharactorData());
    outfit("two owned", Outfit({"default", "red"}, "red"));
    std::vector<std::string> many;
    for (int i = 0; i < 200; ++i) many.push_back(i == 0 ? "default" : "char_" + std::to_string(i));
    outfit("200 owned", Outfit(many, "char_199"));
    outfit("non-ASCII", Outfit({"default", "Zoë", "Łukasz", "東京", "🚶"}, "東京"));
    const std::string longId(300, 'x');
    // NRBF counts a string's length in bytes, seven bits to a length byte, so anything over 127
    // needs a second one. This id has 131 characters but 132 bytes.
    const std::string longAccented = std::string("é") + std::string(130, 'a');  // 132 bytes
    outfit("over 127 bytes", Outfit({"default", longId, longAccented}, longAccented));
    // The codec must keep a selection that is not among the owned ids, just as it is.
    outfit("selected not owned", Outfit({"default"}, "blue"));
    outfit("empty selected", Outfit({"default"}, ""));
    return cases;
}

}  // namespace testing_support
