#pragma once

namespace app {

// What a finished run reports on standard error.
struct RunSummary {
    long frames = 0;
    double gameSeconds = 0;
    long physicsSteps = 0;
};

}  // namespace app
