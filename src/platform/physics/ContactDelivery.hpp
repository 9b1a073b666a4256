#pragma once
// Internal to the physics module: hands collected notifications to components.
#include <vector>

#include "platform/physics/ContactEvent.hpp"

namespace platform {
class GameObject;
}  // namespace platform

namespace platform::physics_detail {

// Calls the trigger and collision hooks of both objects of each event, first collider's side
// first; where a collider sits below its body, the body's object hears it too. Handlers may
// deactivate or destroy anything: an event whose collider has left the world, or whose object is
// being destroyed, goes no further, and only live components are called. Stateless.
class ContactDelivery {
public:
    static void Deliver(const std::vector<ContactEvent>& events);

private:
    static bool StillThere(const Ref<Collider>& collider);
    static void DeliverSide(const ContactEvent& event, const Ref<Collider>& self, const Ref<Collider>& other,
                            bool selfIsFirst);
    // False when the event must stop (a collider has gone).
    static bool CallObject(GameObject& target, const ContactEvent& event, const Ref<Collider>& self,
                           const Ref<Collider>& other, bool selfIsFirst);
};

}  // namespace platform::physics_detail
