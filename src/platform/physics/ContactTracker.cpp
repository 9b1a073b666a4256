/*
 * Turns the state after a physics step into events for pairs that began or ceased to touch.
 * Collect fills current_ with one sorted entry per pair; Compare merges it with active_, the
 * previous step's set, and swaps the two, so Collect has to run before Compare in each step. Pairs
 * are keyed by registration serials, which keeps the order of events independent of Bullet's
 * manifold order.
 */
#include "platform/physics/ContactTracker.hpp"

#include <algorithm>

#include "platform/physics/Collider.hpp"

namespace platform::physics_detail {
namespace {

bool IsCompound(const btCollisionObject* object) {
    return object->getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE;
}

bool HasBody(const ColliderProxy& p) { return p.owner != nullptr; }
bool IsDynamic(const ColliderProxy& p) { return p.owner && !p.owner->kinematic; }

}  // namespace

void ContactTracker::Collect(btCollisionDispatcher& dispatcher,
                             const std::vector<TriggerOverlaps::Touch>& triggers) {
    current_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) AddManifold(*dispatcher.getManifoldByIndexInternal(i));
    for (const TriggerOverlaps::Touch& touch : triggers) AddPair(touch.first, touch.second, {}, {});
    std::sort(current_.begin(), current_.end());
    // A compound can yield the same pair once per contact point. Sorting has put those side by
    // side, so all but one go; the point and normal that stay are whichever came first.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
                   current_.end());
}

// Searches active_, so the answer dates from the last Compare. The arguments may come in either
// order, and a solid contact never matches, as the key asks for the trigger kind.
bool ContactTracker::Touching(const ColliderProxy& a, const ColliderProxy& b) const {
    Pair key;
    key.a = std::min(a.serial, b.serial);
    key.b = std::max(a.serial, b.serial);
    key.kind = Kind::Trigger;
    return std::binary_search(active_.begin(), active_.end(), key);
}

void ContactTracker::AddManifold(const btPersistentManifold& manifold) {
    const int count = manifold.getNumContacts();
    // Bullet can keep a manifold while only the bounding boxes overlap, with no points in it.
    if (count == 0) return;
    // Only a compound's points can name different colliders; elsewhere the first point serves.
    const bool perPoint = IsCompound(manifold.getBody0()) || IsCompound(manifold.getBody1());
    for (int i = 0; i < (perPoint ? count : 1); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        ColliderProxy* x = ResolveCollider(manifold.getBody0(), point.m_index0);
        ColliderProxy* y = ResolveCollider(manifold.getBody1(), point.m_index1);
        if (!x || !y || x == y) continue;
        const glm::vec3 at = (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f;
        AddPair(x, y, at, ToGlm(point.m_normalWorldOnB));
    }
}

void ContactTracker::AddPair(ColliderProxy* x, ColliderProxy* y, glm::vec3 point, glm::vec3 normalFromYToX) {
    // The pair filter already holds these rules; kinds may have changed since it cached a pair.
    Pair pair;
    pair.kind = (x->trigger || y->trigger) ? Kind::Trigger : Kind::Collision;
    if (pair.kind == Kind::Trigger && !HasBody(*x) && !HasBody(*y)) return;
    if (pair.kind == Kind::Collision && !IsDynamic(*x) && !IsDynamic(*y)) return;
    if (x->owner && x->owner == y->owner) return;
    // With serials 7 for x and 3 for y, the two swap so that 3 comes first, and the normal flips
    // to keep pointing from second towards first.
    if (x->serial > y->serial) {
        std::swap(x, y);
        normalFromYToX = -normalFromYToX;
    }
    pair.a = x->serial;
    pair.b = y->serial;
    pair.first = x;
    pair.second = y;
    pair.point = point;
    pair.normal = normalFromYToX;
    current_.push_back(pair);
}

ContactEvent ContactTracker::MakeEvent(ContactEventType type, const Pair& pair) {
    ContactEvent event;
    event.type = type;
    event.first = pair.first->collider;
    event.second = pair.second->collider;
    event.point = pair.point;
    event.normal = pair.normal;
    // The velocity from before the step, since the solver has already changed the current one.
    // Without a body it stays zero.
    if (pair.first->owner) event.firstVelocity = pair.first->owner->preStepVelocity;
    if (pair.second->owner) event.secondVelocity = pair.second->owner->preStepVelocity;
    return event;
}

void ContactTracker::Compare(std::vector<ContactEvent>& out) {
    enters_.clear();
    collisions_.clear();
    std::size_t i = 0, j = 0;
    // Both lists are sorted, so one pass suffices. With 1-2 and 1-5 active and 1-5 and 3-4
    // current, 1-2 ends, 1-5 goes on without an event and 3-4 begins. A pair whose kind changed
    // counts as two different entries.
    while (i < active_.size() || j < current_.size()) {
        const bool takeOld = j == current_.size() || (i < active_.size() && active_[i] < current_[j]);
        const bool takeNew = i == active_.size() || (j < current_.size() && current_[j] < active_[i]);
        if (takeOld) {
            // The end of a solid contact is dropped without an event.
            if (active_[i].kind == Kind::Trigger)
                out.push_back(MakeEvent(ContactEventType::TriggerExit, active_[i]));
            ++i;
        } else if (takeNew) {
            const Pair& pair = current_[j];
            if (pair.kind == Kind::Trigger) {
                enters_.push_back(MakeEvent(ContactEventType::TriggerEnter, pair));
            } else {
                collisions_.push_back(MakeEvent(ContactEventType::CollisionEnter, pair));
            }
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    // Exits went straight into out; the enters were held back so that they follow every exit.
    out.insert(out.end(), enters_.begin(), enters_.end());
    out.insert(out.end(), collisions_.begin(), collisions_.end());
    std::swap(active_, current_);
}

// Pairs hold raw proxy pointers that MakeEvent would follow for an exit, so they must go when the
// collider does. Erasing keeps the order that the search and the merge rely on.
void ContactTracker::Forget(const ColliderProxy& proxy) {
    auto involves = [&](const Pair& p) { return p.first == &proxy || p.second == &proxy; };
    std::erase_if(active_, involves);
    std::erase_if(current_, involves);
}

}  // namespace platform::physics_detail
