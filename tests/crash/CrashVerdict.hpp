#pragma once
#include <string>

#include "SavedState.hpp"

namespace crash {

// The outcome of one kill, from the data folder as the game left it, the folder as it was before
// that run, and the last copy of each file that a finished save put in place (the kill shim's
// keep folder). Torn: a save or prefs.json that is there but does not read, or a copy kept aside
// as damaged. Lost: a file that is not the last one saved (older, or gone), a level that went
// back, a character no longer owned, a purse lower than before without a newly owned character
// to pay for.
class CrashVerdict {
public:
    enum class Outcome { ok, torn, lost };

    static CrashVerdict AfterKill(const std::string& before, const std::string& after,
                                  const std::string& keep);
    // After the next start on the killed folder: it reads back at least what was there, and the
    // temporary files are gone (those still there are stale).
    static CrashVerdict AfterRestart(const std::string& killed, const std::string& after);

    // "<outcome> <temporary files> <reason>", the line scripts/crash-campaign reads.
    std::string Line() const;

    Outcome outcome = Outcome::ok;
    int temps = 0;
    std::string reason;

private:
    void Torn(const SavedState& state);
    void Progress(const SavedState& before, const SavedState& after);
    void Lost(std::string why);
};

}  // namespace crash
