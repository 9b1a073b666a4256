#pragma once
#include <string>
#include <vector>

namespace app {

// One level played by the autoplayer.
struct LevelRow {
    int level = 0;
    int blocks = 0;
    bool won = false;
    double gameSeconds = 0;  // from the tap on play to the win or the loss
    int contacts = 0;        // fatal contacts (revived or not)
    int revives = 0;
    double coins = 0;  // in the purse once the level's reward was collected
};

// The autoplayer's record of a session, printed as a table with a closing line of totals.
class LevelTable {
public:
    void Add(const LevelRow& row) { rows_.push_back(row); }
    const std::vector<LevelRow>& rows() const { return rows_; }
    std::string Text() const;

private:
    std::vector<LevelRow> rows_;
};

}  // namespace app
