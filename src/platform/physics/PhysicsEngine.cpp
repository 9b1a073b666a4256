#include "platform/physics/PhysicsEngine.hpp"

#include <algorithm>
#include <new>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BodyBuilder.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/ContactDelivery.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/ShapeBuilder.hpp"
#include "platform/physics/WorldPose.hpp"

namespace platform::physics_detail {
namespace {

constexpr float kPoseTolerance = 1e-5f;  // smaller changes of a member's offset keep the body

bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(kPoseTolerance)));
}

bool Near(const RigidPose& a, const RigidPose& b) {
    return Near(a.position, b.position) && std::abs(glm::dot(a.rotation, b.rotation)) > 1.0f - kPoseTolerance;
}

template <class List, class T>
void SwapRemove(List& list, T& item) {
    const std::size_t at = item.index;
    if (at + 1 != list.size()) {
        std::swap(list[at], list.back());
        list[at]->index = at;
    }
    list.pop_back();
}

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.parent(); o; o = o->parent()) ++depth;
    return depth;
}

}  // namespace

PhysicsEngine::PhysicsEngine() { bullet_.dispatcher().SendTriggersTo(&triggers_); }

PhysicsEngine::~PhysicsEngine() {
    bullet_.dispatcher().SendTriggersTo(nullptr);
    // The scene disables every component before it drops its systems, so nothing is registered
    // by now; components are not touched here in any case, as they may be gone.
    for (BodyProxy* proxy : bodies_) {
        if (proxy->body && proxy->body->isInWorld()) bullet_.world().removeRigidBody(proxy->body.get());
    }
}

// ---- registration ----

void PhysicsEngine::Register(Collider& collider) {
    if (!collider.record_) {
        if (spareColliders_.empty()) {
            collider.record_ = std::make_unique<ColliderProxy>();
        } else {
            // Another collider's: its Bullet object and shape stay, the rest starts afresh.
            collider.record_ = std::move(spareColliders_.back());
            spareColliders_.pop_back();
            auto shape = std::move(collider.record_->shape);
            auto object = std::move(collider.record_->object);
            *collider.record_ = ColliderProxy{};
            collider.record_->shape = std::move(shape);
            collider.record_->object = std::move(object);
        }
        collider.record_->collider = &collider;
        collider.record_->home = this;
    }
    // A record coming back keeps its shape and Bullet object; the rest starts afresh.
    ColliderProxy& proxy = *collider.record_;
    proxy.serial = ++nextSerial_;
    proxy.index = colliders_.size();
    proxy.owner = nullptr;
    proxy.needsOwner = true;
    proxy.forceRefresh = true;
    proxy.listed = false;
    proxy.staticAwake = false;
    collider.proxy_ = &proxy;
    Changed(proxy);
    colliders_.push_back(&proxy);
}

void PhysicsEngine::Keep(std::unique_ptr<ColliderProxy> record) {
    record->collider = nullptr;
    spareColliders_.push_back(std::move(record));
}

void PhysicsEngine::Keep(std::unique_ptr<BodyProxy> record) {
    record->rigidbody = nullptr;
    spareBodies_.push_back(std::move(record));
}

void PhysicsEngine::Changed(ColliderProxy& proxy) {
    if (proxy.listed) return;
    proxy.listed = true;
    changed_.push_back(&proxy);
}

void PhysicsEngine::Unregister(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    RemoveOwnObject(*proxy);
    LeaveOwner(*proxy);
    tracker_.Forget(*proxy);
    if (proxy->listed) std::erase(changed_, proxy);
    proxy->listed = false;
    collider.proxy_ = nullptr;
    SwapRemove(colliders_, *proxy);
}

void PhysicsEngine::Register(Rigidbody& body) {
    if (!body.record_) {
        if (spareBodies_.empty()) {
            body.record_ = std::make_unique<BodyProxy>();
        } else {
            // Another body's storage, and nothing more of it.
            body.record_ = std::move(spareBodies_.back());
            spareBodies_.pop_back();
            body.record_->Renew();
        }
        body.record_->rigidbody = &body;
        body.record_->home = this;
    }
    // A record coming back keeps its Bullet body and compound, rebuilt at the next sync.
    BodyProxy& proxy = *body.record_;
    proxy.index = bodies_.size();
    proxy.members.clear();
    proxy.solids.clear();
    proxy.direct = nullptr;
    proxy.dirty = true;
    proxy.moved = false;
    body.proxy_ = &proxy;
    bodies_.push_back(&proxy);
    bodyAdded_ = true;
    bodiesRearranged_ = true;
    // Colliders below may now belong to this body.
    below_.clear();
    body.gameObject().GetComponentsInChildren(below_);
    for (Collider* collider : below_) {
        if (!collider->proxy_) continue;
        collider->proxy_->needsOwner = true;
        Changed(*collider->proxy_);
    }
}

void PhysicsEngine::Unregister(Rigidbody& body) {
    BodyProxy* proxy = body.proxy_;
    if (!proxy) return;
    if (proxy->body && proxy->body->isInWorld()) bullet_.Remove(*proxy->body);
    for (ColliderProxy* member : proxy->members) {
        RemoveOwnObject(*member);  // its pair decisions named the old owner
        member->owner = nullptr;
        member->needsOwner = true;
        member->forceRefresh = true;
        Changed(*member);
    }
    proxy->members.clear();
    proxy->solids.clear();
    if (proxy->compound) {
        // Its members' shapes may go while the record waits.
        btCompoundShape& compound = *proxy->compound;
        while (compound.getNumChildShapes() > 0)
            compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    }
    body.proxy_ = nullptr;
    SwapRemove(bodies_, *proxy);
    bodiesRearranged_ = true;
}

// ---- ownership ----

BodyProxy* PhysicsEngine::FindOwner(const Collider& collider) const {
    for (const GameObject* o = &collider.gameObject(); o; o = o->parent()) {
        for (const auto& component : o->components()) {
            const auto* rb = ComponentAs<Rigidbody>(component.get());
            if (rb && rb->proxy_) return rb->proxy_;
        }
    }
    return nullptr;
}

void PhysicsEngine::ResolveOwner(ColliderProxy& proxy) {
    proxy.needsOwner = false;
    BodyProxy* owner = FindOwner(*proxy.collider);
    if (owner == proxy.owner) return;
    RemoveOwnObject(proxy);
    LeaveOwner(proxy);
    proxy.owner = owner;
    if (owner) {
        owner->members.push_back(&proxy);
        owner->dirty = true;
    }
    proxy.forceRefresh = true;
}

void PhysicsEngine::LeaveOwner(ColliderProxy& proxy) {
    BodyProxy* owner = proxy.owner;
    if (!owner) return;
    std::erase(owner->members, &proxy);
    // The compound points at this shape: take the body out before the shape can go.
    if (!proxy.trigger && proxy.shape) BodyBuilder::Detach(bullet_, *owner);
    owner->dirty = true;
    proxy.owner = nullptr;
}

void PhysicsEngine::RemoveOwnObject(ColliderProxy& proxy) {
    // The object is kept for when the collider comes back.
    if (proxy.object && proxy.object->getBroadphaseHandle()) bullet_.Remove(*proxy.object);
    if (proxy.staticAwake) std::erase(awakeStatics_, &proxy);
    proxy.staticAwake = false;
}

// ---- pushing game changes into Bullet ----

void PhysicsEngine::Sync(bool full) {
    NoticeBodyMoves();
    if (full) {
        for (std::size_t i = 0; i < colliders_.size(); ++i) {
            if (NeedsRefresh(*colliders_[i])) RefreshCollider(*colliders_[i]);
        }
    } else {
        for (std::size_t i = 0; i < changed_.size(); ++i) RefreshCollider(*changed_[i]);
    }
    for (ColliderProxy* proxy : changed_) proxy->listed = false;
    changed_.clear();
    bodyAdded_ = false;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (NeedsRefresh(*bodies_[i])) RefreshBody(*bodies_[i]);
    }
}

bool PhysicsEngine::NeedsRefresh(const ColliderProxy& proxy) {
    const Collider& collider = *proxy.collider;
    const Transform& t = collider.transform();
    return proxy.needsOwner || proxy.forceRefresh || t.version() != proxy.version ||
           t.lineage() != proxy.lineage || collider.isTrigger() != proxy.trigger ||
           collider.shapeVersion_ != proxy.shapeVersion || collider.settingsVersion_ != proxy.settingsVersion;
}

bool PhysicsEngine::NeedsRefresh(const BodyProxy& proxy) {
    // A body left alone since the last step keeps what it has.
    const Rigidbody& rb = *proxy.rigidbody;
    if (!proxy.body || proxy.dirty || proxy.moved || proxy.triggersMoved) return true;
    if (proxy.settingsVersion != rb.settingsVersion_ || rb.velocityWritten_ || rb.angularVelocityWritten_)
        return true;
    return proxy.hasTriggers && !proxy.kinematic && proxy.body->isActive();
}

void PhysicsEngine::SyncForQuery() {
    const long frame = Time::frameCount();
    if (changed_.empty() && !bodyAdded_ && frame == queriedFrame_ && steps_ == queriedStep_) return;
    Sync(false);
    queriedFrame_ = frame;
    queriedStep_ = steps_;
}

void PhysicsEngine::NoticeBodyMoves() {
    for (BodyProxy* proxy : bodies_) {
        const Transform& t = proxy->rigidbody->transform();
        if (t.lineage() != proxy->lineage) {
            proxy->lineage = t.lineage();
            bodiesRearranged_ = true;
        }
        const std::uint32_t version = t.version();
        if (version == proxy->version) continue;
        proxy->version = version;
        proxy->moved = true;
        // Queries that skip unmoved colliders still see its members.
        for (ColliderProxy* member : proxy->members) Changed(*member);
    }
}

void PhysicsEngine::RefreshCollider(ColliderProxy& proxy) {
    const Collider& collider = *proxy.collider;
    const Transform& t = collider.transform();
    if (proxy.needsOwner || t.lineage() != proxy.lineage) {
        proxy.lineage = t.lineage();  // reparented, perhaps under another body
        ResolveOwner(proxy);
    }
    const bool kindChanged = collider.isTrigger() != proxy.trigger;
    const bool reshaped = collider.shapeVersion_ != proxy.shapeVersion;
    const bool resettled = collider.settingsVersion_ != proxy.settingsVersion;
    const bool forced = proxy.forceRefresh;
    if (!forced && !kindChanged && !reshaped && !resettled && t.version() == proxy.version) return;
    proxy.forceRefresh = false;
    proxy.version = t.version();

    const glm::vec3 scale = t.lossyScale();
    if (kindChanged || resettled || forced) {
        // Bullet keeps its pair decisions: an object whose kind or layers change goes out and in.
        if (kindChanged || resettled) {
            RemoveOwnObject(proxy);
            if (proxy.owner && proxy.shape) BodyBuilder::Detach(bullet_, *proxy.owner);
        }
        TakeSettings(proxy);
    }
    const bool rescaled = !Near(scale, proxy.scale);
    if (reshaped || rescaled || !proxy.shapeBuilt) RebuildShape(proxy, scale);
    proxy.shapeVersion = collider.shapeVersion_;
    // A collider keeps its offset on its body when only the body moved.
    if (proxy.owner) {
        const std::uint64_t path = PathStamp(collider.gameObject(), proxy.owner->rigidbody->gameObject());
        const bool samePath = path == proxy.path;
        proxy.path = path;
        if (samePath && !forced && !kindChanged && !reshaped && !rescaled && !resettled) return;
    }

    const RigidPose frame{t.TransformPoint(ShapeBuilder::FrameOrigin(collider)), t.rotation()};
    const RigidPose offset =
        proxy.owner ? WorldPose(proxy.owner->rigidbody->gameObject()).Inverse() * frame : frame;
    const bool offsetChanged = !Near(offset, proxy.offset);
    proxy.offset = offset;
    if (proxy.owner && !proxy.trigger) {
        if (offsetChanged || kindChanged) proxy.owner->dirty = true;
        return;
    }
    PlaceCollider(proxy);
}

void PhysicsEngine::TakeSettings(ColliderProxy& proxy) {
    const Collider& collider = *proxy.collider;
    proxy.trigger = collider.isTrigger();
    proxy.layer = collider.layer();
    proxy.mask = collider.mask();
    proxy.material = collider.material();
    proxy.settingsVersion = collider.settingsVersion_;
}

void PhysicsEngine::RebuildShape(ColliderProxy& proxy, glm::vec3 scale) {
    SharedShape built = ShapeBuilder::Build(*proxy.collider, scale, shapes_);
    if (!built.shape && !proxy.shapeBuilt) {
        Log::Warning("Collider on \"" + proxy.collider->gameObject().name() +
                     "\" has no points; it takes no part in physics until it gets some");
    }
    proxy.scale = scale;
    proxy.shapeBuilt = true;
    if (built.shape == proxy.shape) return;
    // Bullet points at the old shape: out of the world before it can go.
    RemoveOwnObject(proxy);
    if (proxy.owner && !proxy.trigger && proxy.shape) BodyBuilder::Detach(bullet_, *proxy.owner);
    proxy.shape = std::move(built.shape);
    proxy.shapeCenter = built.boundsCenter;
    proxy.volume = built.volume;
    if (proxy.owner && !proxy.trigger) proxy.owner->dirty = true;
}

void PhysicsEngine::PlaceCollider(ColliderProxy& proxy) {
    // Static colliders and triggers have Bullet objects of their own.
    if (!proxy.shape) return;
    if (!IsFinite(proxy.offset)) {
        Log::Warning("Collider on \"" + proxy.collider->gameObject().name() +
                     "\" has a pose that is not a number; it stays put");
        return;
    }
    if (!proxy.object) proxy.object = std::make_unique<btCollisionObject>();
    if (!proxy.object->getBroadphaseHandle()) {
        // Made again in its own storage: nothing of its last time in the world stays.
        proxy.object->~btCollisionObject();
        new (proxy.object.get()) btCollisionObject();
        proxy.object->setUserIndex(static_cast<int>(ProxyKind::Collider));
        proxy.object->setUserPointer(&proxy);
        // Kind, owner, shape, layers and material may all have changed since it was last in.
        btCollisionObject& object = *proxy.object;
        object.setCollisionShape(proxy.shape.get());
        proxy.breaking = BreakingDistance(*proxy.shape);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (proxy.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object.setCollisionFlags(flags);
        object.setFriction(proxy.material.friction);
        object.setRestitution(proxy.material.restitution);
        object.forceActivationState(proxy.owner ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        object.setWorldTransform(ToBt(proxy.offset));
        bullet_.Add(object, {proxy.layer, proxy.mask});
    }
    if (proxy.owner) {
        proxy.owner->triggersMoved = true;  // placed with its body, in PlaceTriggers
        return;
    }
    if (!proxy.trigger) bullet_.WakeAround(*proxy.object);  // bodies resting where it was
    proxy.object->setWorldTransform(ToBt(proxy.offset));
    bullet_.world().updateSingleAabb(proxy.object.get());
    if (!proxy.trigger) bullet_.WakeAround(*proxy.object);
    // A static collider takes part for one step after it moves, then rests again.
    proxy.object->forceActivationState(ACTIVE_TAG);
    if (!proxy.staticAwake) awakeStatics_.push_back(&proxy);
    proxy.staticAwake = true;
}

void PhysicsEngine::RefreshBody(BodyProxy& proxy) {
    Rigidbody& rb = *proxy.rigidbody;
    if (proxy.settingsVersion != rb.settingsVersion_) proxy.dirty = true;
    if ((proxy.dirty || proxy.moved) && !IsFinite(WorldPose(rb.gameObject()))) {
        // Bullet's trees cannot hold a NaN; the body waits where it was for a usable pose.
        Log::Warning("Rigidbody on \"" + rb.gameObject().name() +
                     "\" has a pose that is not a number; it stays put");
        proxy.moved = false;
        if (!proxy.body) return;
    } else if (proxy.dirty) {
        BodyBuilder::Rebuild(bullet_, proxy);
        proxy.settingsVersion = rb.settingsVersion_;
        proxy.triggersMoved = true;
        rb.velocityWritten_ = rb.angularVelocityWritten_ = false;
    } else if (proxy.moved) {
        btRigidBody& body = *proxy.body;
        const btTransform t = ToBt(WorldPose(rb.gameObject()) * RigidPose{proxy.centerOfMass, {1, 0, 0, 0}});
        body.setWorldTransform(t);
        if (!proxy.kinematic) {
            body.setInterpolationWorldTransform(t);  // a teleport, not a sweep
            body.activate(true);
        }
        bullet_.world().updateSingleAabb(&body);
        proxy.triggersMoved = true;
    }
    proxy.moved = false;
    btRigidBody& body = *proxy.body;
    if (!proxy.kinematic && rb.velocityWritten_) {
        body.setLinearVelocity(ToBt(BodyBuilder::MaskLinear(rb.velocity_, rb.constraints_)));
        body.activate(true);
    }
    if (!proxy.kinematic && rb.angularVelocityWritten_) {
        body.setAngularVelocity(ToBt(BodyBuilder::MaskAngular(rb.angularVelocity_, rb.constraints_)));
        body.activate(true);
    }
    rb.velocityWritten_ = rb.angularVelocityWritten_ = false;
    proxy.preStepVelocity = proxy.kinematic ? rb.velocity_ : ToGlm(body.getLinearVelocity());
    proxy.refreshed = true;
    // A dynamic body the solver moved carries its triggers along.
    if (proxy.hasTriggers && (proxy.triggersMoved || (!proxy.kinematic && body.isActive())))
        PlaceTriggers(proxy);
    proxy.triggersMoved = false;
}

void PhysicsEngine::PlaceTriggers(BodyProxy& proxy) {
    if (!proxy.body) return;
    const RigidPose bodyPose =
        ToPose(proxy.body->getWorldTransform()) * RigidPose{-proxy.centerOfMass, {1, 0, 0, 0}};
    for (ColliderProxy* member : proxy.members) {
        if (!member->trigger || !member->object || !member->object->getBroadphaseHandle()) continue;
        member->object->setWorldTransform(ToBt(bodyPose * member->offset));
        bullet_.world().updateSingleAabb(member->object.get());
    }
}

// ---- stepping ----

void PhysicsEngine::Step(float seconds) {
    Sync();
    bullet_.Step(seconds);
    ++steps_;
    SleepStatics();
    PullBodies();
    tracker_.Collect(bullet_.dispatcher(), triggers_.touches());
    triggers_.Clear();
    events_.clear();
    tracker_.Compare(events_);
    ContactDelivery::Deliver(events_);
}

void PhysicsEngine::SleepStatics() {
    for (ColliderProxy* proxy : awakeStatics_) {
        proxy->object->forceActivationState(ISLAND_SLEEPING);
        proxy->staticAwake = false;
    }
    awakeStatics_.clear();
}

void PhysicsEngine::FindNestedBodies() {
    bodiesRearranged_ = false;
    for (BodyProxy* proxy : bodies_) {
        proxy->underBody = false;
        for (const GameObject* o = proxy->rigidbody->gameObject().parent(); o && !proxy->underBody;
             o = o->parent()) {
            for (const auto& component : o->components()) {
                const auto* rb = ComponentAs<Rigidbody>(component.get());
                if (rb && rb->proxy_) proxy->underBody = true;
            }
        }
    }
}

void PhysicsEngine::PullBodies() {
    if (bodiesRearranged_) FindNestedBodies();
    pulls_.clear();
    bool nested = false;
    for (BodyProxy* proxy : bodies_) {
        if (!proxy->body) continue;  // enabled during the last delivery
        Rigidbody& rb = *proxy->rigidbody;
        const btRigidBody& body = *proxy->body;
        // A body the sync left alone went into the step as it came out of the last one.
        if (!proxy->refreshed) proxy->preStepVelocity = rb.velocity_;
        proxy->refreshed = false;
        rb.velocity_ = ToGlm(body.getLinearVelocity());  // a kinematic body's comes from its move
        rb.angularVelocity_ = ToGlm(body.getAngularVelocity());
        if (proxy->kinematic || !body.isActive()) continue;
        const int depth = proxy->underBody ? Depth(rb.gameObject()) : 0;
        nested = nested || proxy->underBody;
        const RigidPose pose =
            ToPose(body.getWorldTransform()) * RigidPose{-proxy->centerOfMass, {1, 0, 0, 0}};
        pulls_.push_back({proxy, pose, depth});
    }
    // Parents first, so a body below another is placed against its parent's new pose.
    if (nested) {
        std::sort(pulls_.begin(), pulls_.end(), [](const Pull& a, const Pull& b) {
            return a.depth != b.depth ? a.depth < b.depth : a.proxy->index < b.proxy->index;
        });
    }
    for (const Pull& pull : pulls_) {
        pull.proxy->rigidbody->transform().SetPositionAndRotation(pull.pose.position, pull.pose.rotation);
    }
    // Versions after every write: a body or member moved by this pass is not a game move.
    for (const Pull& pull : pulls_) {
        BodyProxy& proxy = *pull.proxy;
        proxy.version = proxy.rigidbody->transform().version();
        for (ColliderProxy* member : proxy.members) member->version = member->collider->transform().version();
    }
}

bool PhysicsEngine::IsSleeping(const Rigidbody& body) {
    const BodyProxy* proxy = body.proxy_;
    return proxy && proxy->body && !proxy->kinematic && !proxy->body->isActive();
}

}  // namespace platform::physics_detail
