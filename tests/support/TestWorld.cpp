/*
 * Wraps one scene in a set clock, a fixed random seed and a captured log, then advances it tick by
 * tick. Clock and log are reached through static calls, so worlds alive together would disturb
 * each other.
 */
#include "support/TestWorld.hpp"

namespace testing_support {

TestWorld::TestWorld(float dt, long long unixNow) : dt_(dt) {
    platform::Log::SetStdout(false);
    platform::Log::CaptureToMemory(true);
    platform::Log::ClearCaptured();
    scene_ = std::make_unique<platform::Scene>();
    platform::Clock::Set(unixNow);
    platform::Random::InitState(0);
}

TestWorld::~TestWorld() {
    // The scene goes first, while the set clock and log capture still apply to its teardown.
    scene_.reset();
    platform::Clock::UseSystemClock();
    platform::Log::CaptureToMemory(false);
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) scene_->Tick(dt_);
}

void TestWorld::Run(double seconds) {
    // The thousandth-of-a-frame tolerance stops rounding from adding a step when 60 ticks of 1/60
    // sum to just under 1.
    const double end = platform::Time::time() + seconds;
    while (platform::Time::time() + 1e-3 * dt_ < end) Step();
}

std::vector<std::string> TestWorld::LogTexts() const {
    std::vector<std::string> texts;
    for (const auto& entry : platform::Log::Captured()) texts.push_back(entry.text);
    return texts;
}

bool TestWorld::Logged(const std::string& text) const { return LoggedAt(text) >= 0; }

double TestWorld::LoggedAt(const std::string& text) const {
    for (const auto& entry : platform::Log::Captured()) {
        if (entry.text == text) return entry.time;
    }
    return -1;
}

}  // namespace testing_support
