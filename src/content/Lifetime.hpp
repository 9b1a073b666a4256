#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace content {

// Removes its object a fixed time after it came into the scene. On the templates of bodies that
// a hazard drops into the street (signs, debris): their hazard removes them in the normal course,
// but one still lying when the street is taken away would otherwise stay on the road for good,
// deadly, in the street of every later level. Owned by its object.
class Lifetime : public platform::Component {
public:
    explicit Lifetime(float seconds) : seconds_(seconds) {}
    void OnStart() override { StartRoutine(Expire()); }

private:
    platform::Routine Expire();
    float seconds_;
};

}  // namespace content
