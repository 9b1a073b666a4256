#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace content {

// Removes its object once the street it came into has been taken away. On the templates of
// bodies that a hazard drops into the street (signs, debris): they stand at the top of the scene
// and their hazard removes them in the normal course, but one still lying on the road when the
// street went would otherwise stay there, deadly, in the street of every later level.
// Owned by its object.
class StreetBound : public platform::Component {
public:
    void OnCreate() override;  // remembers the street standing now, if any (even one going)
    void OnUpdate() override;  // that street gone: this object goes too

private:
    platform::Ref<platform::GameObject> street_;
    bool bound_ = false;
};

}  // namespace content
