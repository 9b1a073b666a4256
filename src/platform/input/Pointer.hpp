#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/SceneSystem.hpp"

namespace platform {

class Scene;
class WidgetRouter;
class WidgetFocus;

// The primary pointer (the first finger, the left mouse button) as game code sees it during a
// frame. One per scene, owned by it (Pointer::Of). Positions are canvas units (see Canvas).
//
// Two ways to hold it:
//   - Press/Release at a point: a finger or the mouse. The press goes to the widgets (the button
//     under it is held pressed; releasing over it clicks it) and each release is a tap.
//   - Hold/Lift: held without touching any widget (the space bar, a script's hold/release).
// It is held while either is down, except that a press on a button or on a panel that blocks
// taps is the widgets' and holds nothing else (a finger on the pause button, or on a message,
// does not walk). The state changes only in the input phase of the frame (before OnUpdate):
// events the window queues between frames are applied then, in order, and calls of the
// immediate methods during that phase (a script being played) land in the same frame.
class Pointer : public SceneSystem {
public:
    explicit Pointer(Scene& scene);
    static Pointer& Of(Scene& scene);  // made on first use

    bool held() const { return (down_ && !onWidgets_) || holding_; }
    glm::vec2 position() const { return position_; }
    // The pointer became held / stopped being held during this frame's input phase (so a press
    // and release within one frame still show).
    bool pressedThisFrame() const { return pressedThisFrame_; }
    bool releasedThisFrame() const { return releasedThisFrame_; }
    // Where presses were released this frame, oldest first.
    const std::vector<glm::vec2>& taps() const { return taps_; }

    // From the window: applied at the next input phase.
    void QueuePress(glm::vec2 canvasPoint) { Queue(Kind::press, canvasPoint); }
    void QueueMove(glm::vec2 canvasPoint) { Queue(Kind::move, canvasPoint); }
    void QueueRelease(glm::vec2 canvasPoint) { Queue(Kind::release, canvasPoint); }
    void QueueHold() { Queue(Kind::hold, position_); }
    void QueueLift() { Queue(Kind::lift, position_); }

    // Applied at once. A press while already pressed only moves; a release or lift of a
    // pointer that is not down does nothing.
    void Press(glm::vec2 canvasPoint);
    void Move(glm::vec2 canvasPoint) { position_ = canvasPoint; }
    void Release(glm::vec2 canvasPoint);
    void Hold();
    void Lift();

    // Starts the frame: clears this frame's taps and flags, then applies the queued events.
    void SampleInput() override;

private:
    enum class Kind { press, move, release, hold, lift };
    struct Pending {
        Kind kind;
        glm::vec2 point;
    };
    void Queue(Kind kind, glm::vec2 point) { queue_.push_back({kind, point}); }
    void Apply(const Pending& event);
    void SetState(bool down, bool holding, bool onWidgets);

    WidgetRouter& router_;
    WidgetFocus& focus_;
    bool down_ = false;       // pressed at a point
    bool onWidgets_ = false;  // that press went to a button or a blocking panel
    bool holding_ = false;    // held without a point
    glm::vec2 position_;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    std::vector<glm::vec2> taps_;
    std::vector<Pending> queue_;
    std::vector<Pending> applying_;
};

}  // namespace platform
