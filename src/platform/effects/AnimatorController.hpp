#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Status.hpp"

namespace platform {

enum class AnimatorParameterType { Trigger, Bool };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool defaultValue = false;  // bools only
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds of one run of the state's clip (normalised time)
    bool loop = true;     // the clip repeats while the state lasts
};

// A condition on one parameter: `If` holds for a set trigger or a true bool, `IfNot` for a
// false bool.
struct AnimatorCondition {
    enum class Mode { If, IfNot };
    std::string parameter;
    Mode mode = Mode::If;

    static AnimatorCondition If(std::string parameter) { return {std::move(parameter), Mode::If}; }
    static AnimatorCondition IfNot(std::string parameter) { return {std::move(parameter), Mode::IfNot}; }
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    static constexpr int kMissing = -2;  // named a state that does not exist (Validate says which)

    int from = kAnyState;                       // index of the source state, or any state
    int to = 0;                                 // index of the target state
    std::vector<AnimatorCondition> conditions;  // all must hold
    std::optional<float> exitTime;              // seconds in the source state before it may fire
    float blendSeconds = 0.0f;                  // seconds over which the target's weight rises from 0 to 1
    bool canTransitionToSelf = false;           // any-state transitions only: may re-enter the current state
};

// The shared description of an animation controller: parameters, named states and the
// transitions between them. Built by the scene data, then shared (read-only) by every Animator
// that uses it. The first state added is the default state unless another is named.
//
// A trigger stays set until a transition that tests it fires or it is reset. So with an
// any-state transition that may not re-enter its own state, a trigger set while already in
// that state stays pending and fires a later transition: allow the self-transition (or reset
// the trigger) when that is not wanted.
class AnimatorController {
public:
    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddState(std::string name, float lengthSeconds = 1.0f, bool loop = true);
    AnimatorController& SetDefaultState(std::string_view name);

    // Transitions are tried in the order added, any-state ones first. Names must already exist.
    AnimatorController& AddTransition(std::string_view from, std::string_view to,
                                      std::vector<AnimatorCondition> conditions, float blendSeconds = 0,
                                      std::optional<float> exitTime = std::nullopt);
    AnimatorController& AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions,
                                              float blendSeconds = 0, bool canTransitionToSelf = false);

    // Ok when sound; otherwise what is wrong, naming the state or parameter.
    Status Validate() const;

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

    int FindState(std::string_view name) const;      // -1 when absent
    int FindParameter(std::string_view name) const;  // -1 when absent

private:
    int RequireState(std::string_view name);

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = -1;
    std::vector<std::string> errors_;  // names used before they were declared
};

}  // namespace platform
