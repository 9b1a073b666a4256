#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/SceneSystem.hpp"

namespace platform {

class Rigidbody;
class Scene;

// Where moving bodies are drawn. Bodies move once per physics step (50 times a second) while
// frames come at any rate, so drawing them where they stand makes motion judder. After every step
// this records each body's world pose; a frame draws a body, and everything below it, at its pose
// blended between the last two steps by how far game time has run past the last one (so at most
// one step behind). Game code keeps reading the real pose. A body that game code has put
// elsewhere since the last step (a teleport, a move every frame), or one that jumped farther than
// `kJump` in a step, is drawn where it is. Owned by the Scene as a system; holds bodies weakly.
class RenderPoses final : public SceneSystem {
public:
    static constexpr SystemSlot kSlot = SystemSlot::kPoses;
    // The scene's store, made on first use after the physics world, so it records after each step.
    static RenderPoses& Of(Scene& scene);
    explicit RenderPoses(Scene& scene) : scene_(scene) {}

    static constexpr float kJump = 2.0f;  // units in one step: more is a teleport, not motion

    void FixedStep(float step) override;

    // Works out this frame's drawn poses; the renderer calls it before it collects what to draw.
    void Prepare();
    // The world matrix the object is drawn with this frame (as of the last Prepare).
    glm::mat4 DrawnMatrix(const GameObject& object) const;
    // The object's drawn world position, worked out now: for a camera that follows it.
    glm::vec3 DrawnPosition(const GameObject& object) const;

private:
    struct Record {
        const GameObject* key = nullptr;
        Ref<GameObject> object;
        glm::vec3 fromPosition{0.0f}, toPosition{0.0f};
        glm::quat fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};
    };
    using Correction = std::pair<const GameObject*, glm::mat4>;

    Record* Find(const GameObject* key);
    const Record* Find(const GameObject* key) const;
    // World-space move from where the body stands to where it is drawn; false when drawn in place.
    bool Offset(const Record& record, glm::mat4& offset) const;
    void Cover(const GameObject& object, const glm::mat4& offset);

    Scene& scene_;
    std::vector<Record> records_;  // by key
    std::vector<Record> next_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Correction> corrections_;  // by object: everything drawn out of place this frame
};

}  // namespace platform
