#pragma once
#include "hazards/TrigStatus.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Animator;
class PathFollower;
}  // namespace platform

namespace game {

class Trigger;

// A street fighter walked along a path by a path follower; when the player enters or leaves his
// zone he stops where he is and fights. Owned by his object.
class Gangster : public platform::Component {
public:
    platform::Ref<Trigger> trigger1;
    platform::Ref<platform::PathFollower> waypoints;
    platform::Ref<platform::Animator> anim;  // triggers "walking", "idle", "fight"

    void OntriggerTripped(TrigStatus s, platform::GameObject& obj);
    void AnimReset();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
