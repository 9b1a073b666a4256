/*
 * Walks the events in order and runs game code in the middle of the walk, so what held before a
 * hook call is checked again after it. Deliver takes the two sides in turn, DeliverSide picks the
 * objects that hear the event, and CallObject runs the hooks on one object's components.
 */
#include "platform/physics/ContactDelivery.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace platform::physics_detail {

bool ContactDelivery::StillThere(const Ref<Collider>& collider) {
    // A null proxy_ means the collider was disabled since the step. One that was disabled and
    // enabled again passes, as registering sets it anew.
    const Collider* c = collider.get();
    return c && c->proxy_ && !c->gameObject().isDestroyPending();
}

void ContactDelivery::Deliver(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& event : events) {
        if (!StillThere(event.first) || !StillThere(event.second)) continue;
        DeliverSide(event, event.first, event.second, true);
        // Handlers on the first side may have removed either collider.
        if (!StillThere(event.first) || !StillThere(event.second)) continue;
        DeliverSide(event, event.second, event.first, false);
    }
}

void ContactDelivery::DeliverSide(const ContactEvent& event, const Ref<Collider>& self,
                                  const Ref<Collider>& other, bool selfIsFirst) {
    GameObject& own = self->gameObject();
    if (!CallObject(own, event, self, other, selfIsFirst)) return;
    Rigidbody* body = self->attachedRigidbody();
    // A body on the collider's own object has already heard the event in the first call and would
    // otherwise hear it twice.
    if (body && &body->gameObject() != &own && !body->gameObject().isDestroyPending()) {
        CallObject(body->gameObject(), event, self, other, selfIsFirst);
    }
}

bool ContactDelivery::CallObject(GameObject& target, const ContactEvent& event, const Ref<Collider>& self,
                                 const Ref<Collider>& other, bool selfIsFirst) {
    // Handlers may add components: index the live list, and skip the ones added meanwhile.
    const std::size_t count = target.components().size();
    // The second bound covers a list that a handler made shorter.
    for (std::size_t i = 0; i < count && i < target.components().size(); ++i) {
        if (!StillThere(self) || !StillThere(other)) return false;
        // Only a body's object above the collider gets here: if the collider's own object were
        // going, StillThere would have failed already.
        if (target.isDestroyPending()) return true;
        Component* component = target.components()[i].get();
        if (!component->isActiveAndEnabled()) continue;
        Collider& otherCollider = *other;
        switch (event.type) {
            case ContactEventType::TriggerEnter:
                component->OnTriggerEnter(otherCollider);
                break;
            case ContactEventType::TriggerExit:
                component->OnTriggerExit(otherCollider);
                break;
            case ContactEventType::CollisionEnter: {
                Collision collision;
                collision.gameObject = &otherCollider.gameObject();
                collision.collider = &otherCollider;
                collision.rigidbody = otherCollider.attachedRigidbody();
                const glm::vec3 own = selfIsFirst ? event.firstVelocity : event.secondVelocity;
                const glm::vec3 theirs = selfIsFirst ? event.secondVelocity : event.firstVelocity;
                // If the first collider falls at (0, -3, 0) onto a static one, its side gets (0,
                // 3, 0) and the static side gets (0, -3, 0). The normal is flipped for the second
                // side in the same way.
                collision.relativeVelocity = theirs - own;
                collision.point = event.point;
                collision.normal = selfIsFirst ? event.normal : -event.normal;
                component->OnCollisionEnter(collision);
                break;
            }
        }
    }
    return true;
}

}  // namespace platform::physics_detail
