#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace platform {
class Animator;
class Rigidbody;
}  // namespace platform

namespace game {

// A tree cutter: in an endless cycle with random pauses, digs (the tree stands, put back where
// it stood before the first frame, kinematic) and then lets the tree fall under physics. Owned
// by its object; the tree is part of the same block.
class TreeCut : public platform::Component {
public:
    platform::Ref<platform::Animator> cutterAnim;  // triggers "dig" and "idle"
    platform::Ref<platform::GameObject> tree;
    glm::vec3 initialPos{0};  // world position, taken before the first frame
    glm::vec3 initialRot{0};  // world Euler degrees, taken before the first frame

    void StartWork();  // one more cutting cycle beside any that runs
    platform::Routine startCutting();

    void OnStart() override;

private:
    struct Placement {
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
    };
    Placement treeInitialTransform;
    platform::Ref<platform::Rigidbody> treeRb;
};

}  // namespace game
