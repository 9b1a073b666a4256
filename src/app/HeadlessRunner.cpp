#include "app/HeadlessRunner.hpp"

#include "platform/core/Time.hpp"

namespace app {

RunSummary HeadlessRunner::Run(platform::Scene& scene) const {
    RunSummary summary;
    // Stop at the first frame that reaches the requested time (float steps may land a hair short).
    const double end = options_.seconds - 1e-3 * options_.dt;
    while (platform::Time::unscaledTime() < end) {  // paused time counts
        scene.Tick(options_.dt);
        ++summary.frames;
    }
    summary.gameSeconds = platform::Time::time();
    summary.physicsSteps = scene.physicsStepCount();
    return summary;
}

}  // namespace app
