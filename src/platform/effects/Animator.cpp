/*
 * Runs a small state machine driven by named trigger and bool values. The setters log the call in
 * the record, then write the value; nothing moves until Advance adds the frame's step to the time
 * in the state and tries the transitions. Apart from SetController, only Enter changes the current
 * state, for Play as well. States are indices into the controller's list, -1 meaning none, so
 * SetController must drop both indices along with the old controller.
 */
#include "platform/effects/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/effects/EffectsSystem.hpp"

namespace platform {
namespace {

// The name getters return references, so the empty name has to outlive the call.
const std::string kNoState;
// Float frame steps must not make an exit time one frame late.
constexpr float kTimeTolerance = 1e-4f;

const char* TypeName(AnimatorParameterType type) {
    return type == AnimatorParameterType::Trigger ? "trigger" : "bool";
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : initial_(std::move(controller)) {}

void Animator::OnCreate() {
    // The pointer is moved into the parameter first, so the reset of initial_ inside SetController
    // does not drop the controller being installed.
    if (initial_) SetController(std::move(initial_));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Also drops a constructor controller still waiting for OnCreate, which would otherwise
    // replace the one set here.
    initial_.reset();
    values_.clear();
    warned_.clear();
    state_ = previous_ = -1;
    timeInState_ = previousTimeAtExit_ = blendSeconds_ = 0;
    // A null or refused controller leaves the animator bare: no state, no values, and Find
    // accepting every name.
    controller_.reset();
    if (!controller) return;
    if (const Status sound = controller->Validate(); !sound) {
        Log::Warning("Animator on '" + gameObject().name() + "': " + sound.message() +
                     "; its controller is not used");
        return;
    }
    controller_ = std::move(controller);
    for (const AnimatorParameter& p : controller_->parameters())
        values_.push_back({p.name, p.type, p.defaultValue});
    state_ = controller_->defaultState();
}

void Animator::OnEnable() {
    system_ = &EffectsSystem::Of(scene());
    system_->Add(*this);
}

void Animator::OnDisable() {
    if (system_) system_->Remove(*this);
}

void Animator::SetTrigger(std::string_view name) {
    record_.Add(Time::time(), AnimatorCall::Kind::SetTrigger, name, true);
    if (Value* v = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) v->value = true;
}

void Animator::ResetTrigger(std::string_view name) {
    record_.Add(Time::time(), AnimatorCall::Kind::ResetTrigger, name, false);
    if (Value* v = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->value = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    record_.Add(Time::time(), AnimatorCall::Kind::SetBool, name, value);
    if (Value* v = Find(name, AnimatorParameterType::Bool, "SetBool")) v->value = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Value* v = Find(name);
    return v && v->type == AnimatorParameterType::Bool && v->value;
}

bool Animator::GetTrigger(std::string_view name) const {
    const Value* v = Find(name);
    return v && v->type == AnimatorParameterType::Trigger && v->value;
}

const Animator::Value* Animator::Find(std::string_view name) const {
    for (const Value& v : values_) {
        if (v.name == name) return &v;
    }
    return nullptr;
}

Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type, const char* call) {
    Value* found = const_cast<Value*>(std::as_const(*this).Find(name));
    const bool declared = controller_ && !controller_->parameters().empty();
    if (!found && !declared) {
        // The first call fixes the type of a new name. The returned pointer holds only until
        // values_ grows again.
        values_.push_back({std::string(name), type, false});
        return &values_.back();
    }
    if (!found) {
        WarnOnce(name, std::string(call) + " on the animator of '" + gameObject().name() +
                           "': it has no parameter '" + std::string(name) + "'");
        return nullptr;
    }
    if (found->type != type) {
        WarnOnce(name, std::string(call) + " on the animator of '" + gameObject().name() + "': '" +
                           std::string(name) + "' is a " + TypeName(found->type) + ", not a " +
                           TypeName(type));
        return nullptr;
    }
    return found;
}

void Animator::WarnOnce(std::string_view name, const std::string& text) {
    // Keyed by the name alone, so a second kind of misuse of the same name stays silent until
    // SetController clears the list.
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
    warned_.emplace_back(name);
    Log::Warning(text);
}

bool Animator::Play(std::string_view state) {
    const int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0) return false;
    // Without conditions or blend time, Enter clears no triggers and blendWeight is 1 at once.
    AnimatorTransition jump;
    jump.to = index;
    Enter(jump);
    return true;
}

void Animator::Advance(float dt) {
    // A state index of 0 or more also means controller_ is set, which TryTransitions relies on.
    if (state_ < 0) return;
    timeInState_ += dt;
    TryTransitions();
}

bool Animator::TryTransitions() {
    const auto& transitions = controller_->transitions();
    for (const AnimatorTransition& t : transitions) {  // any state first
        if (t.from != AnimatorTransition::kAnyState) continue;
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t)) {
            // Returning at once keeps it to one transition per call; the rest of the loop would
            // otherwise test against the new state.
            Enter(t);
            return true;
        }
    }
    for (const AnimatorTransition& t : transitions) {
        if (t.from == state_ && ConditionsHold(t)) {
            Enter(t);
            return true;
        }
    }
    return false;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // With an exit time of 0.5, frame steps that add up to only 0.49995 still pass.
    if (t.exitTime && timeInState_ + kTimeTolerance < *t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const Value* v = Find(c.parameter);
        // A parameter without a value counts as false, so `If` fails and `IfNot` holds.
        const bool value = v && v->value;
        if (value != (c.mode == AnimatorCondition::Mode::If)) return false;
    }
    return true;
}

void Animator::Enter(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {  // a transition uses up its triggers
        Value* v = const_cast<Value*>(std::as_const(*this).Find(c.parameter));
        if (v && v->type == AnimatorParameterType::Trigger) v->value = false;
    }
    // The old state and its time are saved before being overwritten. A state left at 0.8 s reads
    // 0.9 in previousStateTime 0.1 s later.
    previous_ = state_;
    previousTimeAtExit_ = timeInState_;
    state_ = t.to;
    timeInState_ = 0;
    blendSeconds_ = t.blendSeconds;
    ++transitionCount_;
}

const std::string& Animator::currentState() const {
    return state_ >= 0 ? controller_->states()[state_].name : kNoState;
}

const std::string& Animator::previousState() const {
    return previous_ >= 0 ? controller_->states()[previous_].name : kNoState;
}

float Animator::previousStateTime() const { return previousTimeAtExit_ + timeInState_; }

float Animator::normalizedTime() const {
    if (state_ < 0) return 0;
    const AnimatorState& s = controller_->states()[state_];
    // Validate refuses lengths that are not above 0, so the divisor is positive. At 5 s in a 2 s
    // state n is 2.5, giving 0.5 when it loops and 1 when it does not.
    const float n = timeInState_ / s.length;
    return s.loop ? n - std::floor(n) : std::min(n, 1.0f);
}

float Animator::blendWeight() const {
    // Without a blend the target has full weight at once, and the division by 0 is avoided.
    // Otherwise 0.05 s into a 0.2 s blend gives 0.25.
    if (blendSeconds_ <= 0) return 1;
    return std::min(1.0f, timeInState_ / blendSeconds_);
}

}  // namespace platform
