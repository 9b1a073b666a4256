#pragma once
#include <string>

#include "persistence/ProgressTransfer.hpp"

namespace app {

// --export FILE and --import FILE: the player's progress out of the data folder into one file,
// and into the folder from one (ProgressTransfer), under the data folder's lock as a game takes
// it, so neither runs while a game plays on the folder. Stateless.
class ProgressCommand {
public:
    // Exit statuses as the command line's: 0 done, 1 it could not be done (no progress to export,
    // a file that cannot be written), 2 the file to import is refused (nothing was changed), 3
    // another game holds the folder (nothing was changed).
    struct Outcome {
        int status = 0;
        std::string line;                       // what to tell the player, one line
        std::string why;                        // when not done: the reason alone
        game::ProgressTransfer::Summary moved;  // when done
    };

    static Outcome Export(const std::string& folder, const std::string& file);
    static Outcome Import(const std::string& folder, const std::string& file);
};

}  // namespace app
