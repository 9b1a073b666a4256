/*
 * Smooths the drawn motion of physics bodies between steps. FixedStep rebuilds a record per body
 * with its previous and current pose; Prepare turns those still valid into world-space corrections
 * for the body and its descendants, and DrawnMatrix applies them. DrawnPosition works from the
 * records directly. Records and corrections are both sorted by object address, which the binary
 * searches rely on.
 */
#include "platform/render/RenderPoses.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace platform {
namespace {

template <class List>
auto LowerBound(List& list, const GameObject* key) {
    return std::lower_bound(list.begin(), list.end(), key,
                            [](const auto& entry, const GameObject* k) { return entry.first < k; });
}

}  // namespace

RenderPoses& RenderPoses::Of(Scene& scene) {
    if (auto* poses = scene.GetSystem<RenderPoses>()) return *poses;
    return scene.AddSystem<RenderPoses>(scene);
}

RenderPoses::Record* RenderPoses::Find(const GameObject* key) {
    auto it = std::lower_bound(records_.begin(), records_.end(), key,
                               [](const Record& r, const GameObject* k) { return r.key < k; });
    // A slot reused by a new object is not the old body.
    return it != records_.end() && it->key == key && it->object.get() == key ? &*it : nullptr;
}

const RenderPoses::Record* RenderPoses::Find(const GameObject* key) const {
    return const_cast<RenderPoses*>(this)->Find(key);
}

// Builds into `next_` because Find must still see the last step's sorted records. A new body, or
// one that moved more than kJump, keeps equal from and to poses and so is not blended.
void RenderPoses::FixedStep(float) {
    const PhysicsWorld* world = scene_.GetSystem<PhysicsWorld>();
    if (!world) return;
    world->Bodies(bodies_);
    next_.clear();
    for (Rigidbody* body : bodies_) {
        GameObject& object = body->gameObject();
        Record record;
        record.key = &object;
        record.object = &object;
        record.toPosition = record.fromPosition = object.transform().position();
        record.toRotation = record.fromRotation = object.transform().rotation();
        if (const Record* last = Find(&object);
            last && glm::distance(last->toPosition, record.toPosition) <= kJump) {
            record.fromPosition = last->toPosition;
            record.fromRotation = last->toRotation;
        }
        next_.push_back(record);
    }
    std::sort(next_.begin(), next_.end(), [](const Record& a, const Record& b) { return a.key < b.key; });
    records_.swap(next_);
}

// The comparison is exact, as the recorded pose is a plain copy: any later change to the transform
// ends the blending.
bool RenderPoses::Offset(const Record& record, glm::mat4& offset) const {
    const GameObject* object = record.object.get();
    if (!object || !object->activeInHierarchy()) return false;
    const Transform& t = object->transform();
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    if (position != record.toPosition || rotation != record.toRotation) return false;  // moved since
    if (record.fromPosition == record.toPosition && record.fromRotation == record.toRotation) return false;
    const float along = scene_.physicsFraction();
    const glm::vec3 drawnAt = glm::mix(record.fromPosition, record.toPosition, along);
    const glm::quat drawnTurn = glm::slerp(record.fromRotation, record.toRotation, along);
    // Moves the body to the origin, turns it by the difference in rotation, then places it at the
    // blended position. Going from x = 0 to x = 1 with `along` 0.25 and no turn, the offset is
    // -0.75, so a child at x = 3 is drawn at 2.25.
    offset = glm::translate(glm::mat4(1.0f), drawnAt) * glm::mat4_cast(drawnTurn * glm::inverse(rotation)) *
             glm::translate(glm::mat4(1.0f), -position);
    return true;
}

// Descendants take the same offset because it acts in world space, whatever their local
// transforms. The walk stops at a child with its own record, so no object is corrected twice.
void RenderPoses::Cover(const GameObject& object, const glm::mat4& offset) {
    corrections_.emplace_back(&object, offset);
    for (const GameObject* child : object.children()) {
        if (!Find(child)) Cover(*child, offset);  // a body below has poses of its own
    }
}

// Bodies at rest or inactive also reach the second branch, where resetting both poses does no
// harm.
void RenderPoses::Prepare() {
    corrections_.clear();
    for (Record& record : records_) {
        glm::mat4 offset;
        if (Offset(record, offset)) {
            Cover(*record.object.get(), offset);
        } else if (const GameObject* object = record.object.get()) {
            // Put elsewhere by game code: the next step moves on from there, not from the old pose.
            record.toPosition = record.fromPosition = object->transform().position();
            record.toRotation = record.fromRotation = object->transform().rotation();
        }
    }
    std::sort(corrections_.begin(), corrections_.end(),
              [](const Correction& a, const Correction& b) { return a.first < b.first; });
}

// Objects without a correction keep their real matrix. The offset multiplies from the left, since
// it applies after local-to-world.
glm::mat4 RenderPoses::DrawnMatrix(const GameObject& object) const {
    const glm::mat4 real = object.transform().localToWorld();
    auto it = LowerBound(corrections_, &object);
    return it != corrections_.end() && it->first == &object ? it->second * real : real;
}

// The nearest recorded object, starting with this one, decides alone, matching where Cover stops.
glm::vec3 RenderPoses::DrawnPosition(const GameObject& object) const {
    const glm::vec3 real = object.transform().position();
    for (const GameObject* o = &object; o; o = o->parent()) {
        const Record* record = Find(o);
        if (!record) continue;
        glm::mat4 offset;
        return Offset(*record, offset) ? glm::vec3(offset * glm::vec4(real, 1.0f)) : real;
    }
    return real;
}

}  // namespace platform
