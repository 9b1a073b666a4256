// The judge of scripts/crash-campaign, reading data folders with the game's own decoders:
//   crash_check kill BEFORE AFTER KEEP   the outcome of one kill (see CrashVerdict)
//   crash_check restart KILLED AFTER     the outcome of the next start on the killed folder
//   crash_check describe FOLDER          what the saves hold, as the BinaryFormatter reader prints it
// A verdict is one line: "<ok|torn|lost> <temporary files> <reason>".
#include <cstdio>
#include <string>

#include "CrashVerdict.hpp"
#include "SavedState.hpp"

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "kill" && argc == 5) {
        std::puts(crash::CrashVerdict::AfterKill(argv[2], argv[3], argv[4]).Line().c_str());
    } else if (command == "restart" && argc == 4) {
        std::puts(crash::CrashVerdict::AfterRestart(argv[2], argv[3]).Line().c_str());
    } else if (command == "describe" && argc == 3) {
        std::fputs(crash::SavedState::Read(argv[2]).Describe().c_str(), stdout);
    } else {
        std::fputs("usage: crash_check kill BEFORE AFTER KEEP | restart KILLED AFTER | describe FOLDER\n",
                   stderr);
        return 2;
    }
    return 0;
}
