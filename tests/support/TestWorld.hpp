#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "support/RunUntil.hpp"

namespace testing_support {

// A scene stepped on a fixed frame step, with the clock set and the log captured, so timed
// behaviour is asserted on game time, to the frame.
class TestWorld {
public:
    explicit TestWorld(float dt = 1.0f / 60.0f, long long unixNow = 1766400000);
    ~TestWorld();

    platform::Scene& scene() { return *scene_; }
    float dt() const { return dt_; }

    void Step(int frames = 1);
    // Steps until game time has reached `seconds` more (within the wait tolerance).
    void Run(double seconds);
    // Steps until the predicate holds or `limit` seconds pass; true when it held.
    template <class Predicate>
    bool RunUntil(Predicate done, double limit) {
        return testing_support::RunUntil([this] { Step(); }, std::move(done), limit);
    }

    // Captured log lines, as their text only.
    std::vector<std::string> LogTexts() const;
    bool Logged(const std::string& text) const;
    // Game time of the first entry with this text; -1 when absent.
    double LoggedAt(const std::string& text) const;

private:
    float dt_;
    std::unique_ptr<platform::Scene> scene_;
};

}  // namespace testing_support
