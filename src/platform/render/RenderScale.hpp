#pragma once

namespace platform {

// How much of a frame's resolution the device can draw in time: all of it while frames keep
// up, less in steps while they do not, never less than `minimum`. It goes by the time between
// frames, which holds what the GPU took as well as the game. A change waits for a steady spell
// of frames, and a finer step that did not hold is tried again only after twice as long, so the
// picture settles instead of flickering between two sizes. Owned by whoever draws the frames.
class RenderScale {
public:
    struct Settings {
        float minimum = 0.5f;           // share of the pixels along each side, at least
        float step = 0.125f;            // share taken or given back at a change
        double slowFrame = 1.0 / 40.0;  // seconds: frames slower than this on average ask for less
        double fastFrame = 1.0 / 50.0;  // seconds: frames faster than this on average may have more
        double spell = 1.0;             // seconds of frames each decision looks at
        double retry = 4.0;             // seconds at a scale before a finer one is tried
        double longestRetry = 64.0;     // seconds: the wait stops doubling here
        double stall = 0.25;            // seconds: a longer frame (a stall, a hidden page) is not counted
    };
    static Settings DefaultSettings() { return {}; }

    explicit RenderScale(Settings settings = DefaultSettings());

    // A frame came `seconds` after the one before.
    void Frame(double seconds);
    float scale() const { return scale_; }

private:
    void Change(float to, bool finer);

    Settings settings_;
    float scale_ = 1.0f;
    double spellTime_ = 0;  // the frames of the spell under way
    int spellFrames_ = 0;
    double sinceChange_ = 0;  // seconds of frames at this scale
    double retry_;            // seconds at this scale before a finer one is tried
    bool lastWasFiner_ = false;
};

}  // namespace platform
