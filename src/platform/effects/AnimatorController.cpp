/*
 * Collects parameters, states and transitions through chained calls and turns state names into
 * list indices on the way. A mistake does not break the chain: it goes into errors_, and Validate
 * returns the first one, or else checks the finished transitions. A state must therefore be added
 * before a transition names it, while parameter names in conditions are looked up only by Validate
 * and may be declared later.
 */
#include "platform/effects/AnimatorController.hpp"

namespace platform {

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    // A duplicate is still stored, but lookups find the first entry and the noted error makes
    // Validate fail. The test comes before the name is moved away.
    if (FindParameter(name) >= 0) errors_.push_back("parameter '" + name + "' is declared twice");
    parameters_.push_back({std::move(name), AnimatorParameterType::Trigger, false});
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    if (FindParameter(name) >= 0) errors_.push_back("parameter '" + name + "' is declared twice");
    parameters_.push_back({std::move(name), AnimatorParameterType::Bool, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, float lengthSeconds, bool loop) {
    if (FindState(name) >= 0) errors_.push_back("state '" + name + "' is declared twice");
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!(lengthSeconds > 0)) errors_.push_back("state '" + name + "' needs a length above 0 s");
    states_.push_back({std::move(name), lengthSeconds, loop});
    // Only the first state gets here with -1; later ones leave the default alone, even one chosen
    // by SetDefaultState.
    if (defaultState_ < 0) defaultState_ = 0;
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view name) {
    const int index = RequireState(name);
    // An unknown name keeps the earlier default, and RequireState has noted the error.
    if (index >= 0) defaultState_ = index;
    return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                                      std::vector<AnimatorCondition> conditions,
                                                      float blendSeconds, std::optional<float> exitTime) {
    AnimatorTransition t;
    t.from = RequireState(from);
    t.to = RequireState(to);
    t.conditions = std::move(conditions);
    t.blendSeconds = blendSeconds;
    t.exitTime = exitTime;
    // Stored even when a name was missing, with kMissing as the index; the error already noted
    // keeps Validate from passing.
    transitions_.push_back(std::move(t));
    return *this;
}

AnimatorController& AnimatorController::AddAnyStateTransition(std::string_view to,
                                                              std::vector<AnimatorCondition> conditions,
                                                              float blendSeconds, bool canTransitionToSelf) {
    AnimatorTransition t;
    t.from = AnimatorTransition::kAnyState;
    t.to = RequireState(to);
    t.conditions = std::move(conditions);
    t.blendSeconds = blendSeconds;
    t.canTransitionToSelf = canTransitionToSelf;
    transitions_.push_back(std::move(t));
    return *this;
}

int AnimatorController::RequireState(std::string_view name) {
    const int index = FindState(name);
    if (index >= 0) return index;
    errors_.push_back("state '" + std::string(name) + "' is used before it is added");
    // FindState's -1 must not be handed on: as a source index it would read as kAnyState.
    return AnimatorTransition::kMissing;
}

namespace {

std::string DescribeTransition(const AnimatorController& c, const AnimatorTransition& t) {
    auto stateName = [&](int i) -> std::string {
        if (i == AnimatorTransition::kAnyState) return "any state";
        // Keeps kMissing and other indices outside the list from being used to read states().
        if (i < 0 || i >= static_cast<int>(c.states().size())) return "?";
        return "'" + c.states()[i].name + "'";
    };
    return "transition from " + stateName(t.from) + " to " + stateName(t.to);
}

std::string CheckCondition(const AnimatorController& c, const AnimatorTransition& t,
                           const AnimatorCondition& condition) {
    // An empty result means the condition is sound. The index has to be checked before the
    // parameter's type is read, since -1 stands for an undeclared name.
    const int p = c.FindParameter(condition.parameter);
    if (p < 0) {
        return DescribeTransition(c, t) + " tests parameter '" + condition.parameter +
               "', which is not declared";
    }
    if (c.parameters()[p].type == AnimatorParameterType::Trigger &&
        condition.mode == AnimatorCondition::Mode::IfNot) {
        return DescribeTransition(c, t) + " tests trigger '" + condition.parameter +
               "' for being unset; triggers can only be tested for being set";
    }
    return {};
}

std::string CheckTransition(const AnimatorController& c, const AnimatorTransition& t) {
    // RequireState notes an error whenever it returns kMissing, so Validate has stopped before
    // such a transition could slip through here.
    if (t.to == AnimatorTransition::kMissing || t.from == AnimatorTransition::kMissing)
        return {};  // reported already
    if (t.conditions.empty() && !t.exitTime) {
        return DescribeTransition(c, t) +
               " has neither a condition nor an exit time, so it would fire every frame";
    }
    if (t.blendSeconds < 0) return DescribeTransition(c, t) + " has a negative blend time";
    if (t.exitTime && *t.exitTime < 0) return DescribeTransition(c, t) + " has a negative exit time";
    for (const AnimatorCondition& condition : t.conditions) {
        if (std::string error = CheckCondition(c, t, condition); !error.empty()) return error;
    }
    return {};
}

}  // namespace

Status AnimatorController::Validate() const {
    // Errors noted while building come first, in call order; after them the first faulty
    // transition decides. A controller with no states and no transitions is sound and keeps a
    // default state of -1.
    if (!errors_.empty()) return Status::Error(errors_.front());
    if (states_.empty() && !transitions_.empty()) return Status::Error("transitions without any state");
    for (const AnimatorTransition& t : transitions_) {
        if (std::string error = CheckTransition(*this, t); !error.empty()) return Status::Error(error);
    }
    return Status::Ok();
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        // The first match wins, so indices already handed out stay right when a duplicate is
        // appended.
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace platform
