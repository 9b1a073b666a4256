/*
 * Links collider records to the body record found nearest above them and keeps both ends of the
 * link in step: the collider's owner and the body's member list. Join always leaves the old body
 * first, while Release cuts all links of a body at once.
 */
#include "platform/physics/BodyMembers.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/physics/BodyBuilder.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace platform::physics_detail {
BodyProxy* BodyMembers::BodyOn(const GameObject& object) {
    for (const auto& component : object.components()) {
        const auto* rb = ComponentAs<Rigidbody>(component.get());
        // A Rigidbody without a record is passed over, so FindOwner goes on to the parent.
        if (rb && rb->proxy_) return rb->proxy_;
    }
    return nullptr;
}

BodyProxy* BodyMembers::FindOwner(const Collider& collider) {
    for (const GameObject* o = &collider.gameObject(); o; o = o->parent()) {
        if (BodyProxy* body = BodyOn(*o)) return body;
    }
    return nullptr;
}

void BodyMembers::Join(ColliderProxy& proxy, BodyProxy* owner) {
    Leave(proxy);
    proxy.owner = owner;
    if (owner) {
        owner->members.push_back(&proxy);
        owner->dirty = true;
    }
    proxy.forceRefresh = true;
}

void BodyMembers::Leave(ColliderProxy& proxy) {
    BodyProxy* owner = proxy.owner;
    if (!owner) return;
    std::erase(owner->members, &proxy);
    // The compound points at this shape: take the body out before the shape can go.
    if (!proxy.trigger && proxy.shape) BodyBuilder::Detach(bullet_, *owner);
    // Set for a trigger too: its leaving can change hasTriggers, which BuildCompound works out.
    owner->dirty = true;
    proxy.owner = nullptr;
}

void BodyMembers::Release(BodyProxy& body) {
    // Leave is not used here, as it would erase from the list being walked.
    for (ColliderProxy* member : body.members) {
        member->owner = nullptr;
        member->needsOwner = true;
        member->forceRefresh = true;
    }
    body.members.clear();
    body.solids.clear();
    if (body.compound) {
        btCompoundShape& compound = *body.compound;
        while (compound.getNumChildShapes() > 0)
            compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    }
}

void BodyMembers::MarkNested(const std::vector<BodyProxy*>& bodies) {
    for (BodyProxy* proxy : bodies) {
        proxy->underBody = false;
        // Starts at the parent, so a body does not count as being under itself.
        for (const GameObject* o = proxy->rigidbody->gameObject().parent(); o && !proxy->underBody;
             o = o->parent())
            proxy->underBody = BodyOn(*o) != nullptr;
    }
}

}  // namespace platform::physics_detail
