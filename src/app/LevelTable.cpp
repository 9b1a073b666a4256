/*
 * Prints the rows in fixed-width columns and sums them in the same pass for the closing line.
 */
#include "app/LevelTable.hpp"

#include <cstdio>

namespace app {

namespace {

// A line longer than 199 characters is cut, not overrun, since snprintf is given the buffer's
// size.
std::string Format(const char* format, auto... values) {
    char line[200];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

}  // namespace

std::string LevelTable::Text() const {
    std::string text = "level  blocks  result   time (s)  contacts  revives     coins\n";
    int won = 0;
    int contacts = 0;
    int revives = 0;
    double seconds = 0;
    for (const LevelRow& row : rows_) {
        text += Format("%5d  %6d  %-6s  %9.2f  %8d  %7d  %8.0f\n", row.level, row.blocks,
                       row.won ? "won" : "lost", row.gameSeconds, row.contacts, row.revives, row.coins);
        won += row.won ? 1 : 0;
        contacts += row.contacts;
        revives += row.revives;
        seconds += row.gameSeconds;
    }
    // Coins are a balance, not a gain per level, so the last row is the total: 100 then 250 gives
    // 250.
    const double coins = rows_.empty() ? 0 : rows_.back().coins;
    text += Format(
        "total: %zu levels, %d won, %zu lost, %.2f s of play, %d contacts, %d revives, %.0f coins\n",
        rows_.size(), won, rows_.size() - static_cast<std::size_t>(won), seconds, contacts, revives, coins);
    return text;
}

}  // namespace app
