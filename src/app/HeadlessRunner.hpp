#pragma once
#include "app/AppOptions.hpp"
#include "platform/core/Scene.hpp"

namespace app {

struct RunSummary {
    long frames = 0;
    double gameSeconds = 0;
    long physicsSteps = 0;
};

// Ticks a scene on the fixed frame step until the requested game time has passed.
class HeadlessRunner {
public:
    explicit HeadlessRunner(const AppOptions& options) : options_(options) {}
    RunSummary Run(platform::Scene& scene) const;

private:
    const AppOptions& options_;
};

}  // namespace app
