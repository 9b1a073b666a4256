#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/effects/AnimatorController.hpp"
#include "platform/effects/AnimatorRecord.hpp"

namespace platform {

class EffectsSystem;

// An animation controller on an object: trigger and bool parameters set by name, and a small
// state machine that the parameters drive. The renderer poses the object from the current state,
// the time in it and the blend weight against the previous state. Shares its (read-only)
// AnimatorController with other animators; owned by its GameObject.
//
// Parameters set during a frame are looked at in the next frame's effects phase (see
// EffectsSystem): at most one transition fires per frame, any-state transitions first, then
// those of the current state in the order they were added. A trigger stays set until a
// transition that tests it fires (which clears every trigger it tests) or it is reset.
//
// Without a controller, or with one that declares no parameters, every name is accepted and
// kept, so game code can be tested on a bare Animator. With declared parameters, an unknown
// name or a call of the wrong kind is reported once as a warning and otherwise ignored.
class Animator final : public Component {
public:
    Animator() = default;
    // The controller is installed when the object is made (as SetController).
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Enters the controller's default state and sets every parameter to its default. A
    // controller that fails Validate() is refused with a warning naming the fault.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool GetTrigger(std::string_view name) const;  // still set, not yet used by a transition

    // Jumps to a state now, without a blend; false (and nothing changes) when it does not exist.
    bool Play(std::string_view state);

    // "" when the controller has no states.
    const std::string& currentState() const;
    const std::string& previousState() const;           // the state blended from; "" before any transition
    float timeInState() const { return timeInState_; }  // seconds since the current state began
    float previousStateTime() const;  // the previous state's clip time, running on during the blend
    float normalizedTime() const;     // timeInState / the state's length; wraps when it loops
    // 0 right after a transition, rising to 1 over the transition's blend time; 1 when settled.
    float blendWeight() const;
    long transitionCount() const { return transitionCount_; }  // grows on every state change

    // The most recent parameter calls, oldest first.
    const AnimatorRecord& record() const { return record_; }
    AnimatorRecord& record() { return record_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class EffectsSystem;
    struct Value {
        std::string name;
        AnimatorParameterType type;
        bool value;
    };

    void Advance(float dt);
    bool TryTransitions();
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Enter(const AnimatorTransition& t);
    Value* Find(std::string_view name, AnimatorParameterType type, const char* call);
    const Value* Find(std::string_view name) const;
    void WarnOnce(std::string_view name, const std::string& text);

    std::shared_ptr<const AnimatorController> initial_;  // from the constructor, until OnCreate
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<std::string> warned_;
    AnimatorRecord record_;
    EffectsSystem* system_ = nullptr;
    int state_ = -1;
    int previous_ = -1;
    float timeInState_ = 0;
    float previousTimeAtExit_ = 0;
    float blendSeconds_ = 0;
    long transitionCount_ = 0;
};

}  // namespace platform
