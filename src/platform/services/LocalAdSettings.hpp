#pragma once
#include <string>
#include <vector>

namespace platform {

// How the local advert service behaves (the --ads modes).
enum class AdServiceMode {
    ready,  // adverts load and run to the end, unless skipped
    none,   // nothing ever loads: no placement is ever ready
    skip,   // adverts load, run, and end as skipped
    fail,   // adverts load, run, and end as failed
};

struct LocalAdSettings {
    AdServiceMode mode = AdServiceMode::ready;
    double adSeconds = 3;    // game seconds an advert runs
    double loadSeconds = 1;  // game seconds from initialisation, or from the end of an advert of the
                             // placement, until the placement is ready
    std::vector<std::string> placements;  // the placement ids it serves; others are never ready
};

}  // namespace platform
