#include "platform/physics/BodyBuilder.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/physics/BulletScene.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/TransformStamp.hpp"

namespace platform::physics_detail {
namespace {

constexpr float kMinMass = 0.001f;        // kilograms
constexpr float kFriction = 0.775f;       // Bullet multiplies both sides: 0.6 for two defaults
constexpr float kAngularDamping = 0.05f;  // fraction of spin lost per second
constexpr float kSleepLinear = 0.05f;     // units per second below which a body may rest
constexpr float kSleepAngular = 0.05f;    // radians per second below which a body may rest

glm::vec3 Factors(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
                  RigidbodyConstraints z) {
    return {HasAll(set, x) ? 0.0f : 1.0f, HasAll(set, y) ? 0.0f : 1.0f, HasAll(set, z) ? 0.0f : 1.0f};
}

glm::vec3 LinearFactors(RigidbodyConstraints c) {
    using R = RigidbodyConstraints;
    return Factors(c, R::FreezePositionX, R::FreezePositionY, R::FreezePositionZ);
}

glm::vec3 AngularFactors(RigidbodyConstraints c) {
    using R = RigidbodyConstraints;
    return Factors(c, R::FreezeRotationX, R::FreezeRotationY, R::FreezeRotationZ);
}

}  // namespace

glm::vec3 BodyBuilder::MaskLinear(glm::vec3 velocity, RigidbodyConstraints constraints) {
    return velocity * LinearFactors(constraints);
}

glm::vec3 BodyBuilder::MaskAngular(glm::vec3 velocity, RigidbodyConstraints constraints) {
    return velocity * AngularFactors(constraints);
}

void BodyBuilder::Detach(BulletScene& scene, BodyProxy& proxy) {
    if (proxy.body && proxy.body->isInWorld()) scene.Remove(*proxy.body);
    proxy.dirty = true;
}

void BodyBuilder::BuildCompound(BodyProxy& proxy) {
    // The body turns about the volume-weighted centre of its solid shapes.
    glm::vec3 weighted(0.0f);
    float volume = 0.0f;
    int solids = 0;
    for (const ColliderProxy* member : proxy.members) {
        if (member->trigger || !member->shape) continue;
        weighted += member->offset.Apply(member->shapeCenter) * member->volume;
        volume += member->volume;
        ++solids;
    }
    proxy.centerOfMass = volume > 0.0f ? weighted / volume : glm::vec3(0.0f);
    proxy.hasSolid = solids > 0;
    proxy.compound = std::make_unique<btCompoundShape>(false, std::max(solids, 1));
    proxy.direct = nullptr;
    for (ColliderProxy* member : proxy.members) {
        if (member->trigger || !member->shape) continue;
        const RigidPose child{member->offset.position - proxy.centerOfMass, member->offset.rotation};
        member->shape->setUserPointer(member);
        proxy.compound->addChildShape(ToBt(child), member->shape.get());
        // A lone shape centred on the body needs no compound around it.
        const bool centred = glm::length(child.position) < 1e-6f && std::abs(child.rotation.w) > 1.0f - 1e-7f;
        if (solids == 1 && centred) proxy.direct = member;
    }
    if (!proxy.emptyShape) proxy.emptyShape = std::make_unique<btEmptyShape>();
}

void BodyBuilder::Rebuild(BulletScene& scene, BodyProxy& proxy) {
    Detach(scene, proxy);
    proxy.body.reset();
    BuildCompound(proxy);
    Rigidbody& rb = *proxy.rigidbody;
    proxy.kinematic = rb.isKinematic();
    const float mass = proxy.kinematic ? 0.0f : std::max(rb.mass(), kMinMass);
    btCollisionShape* shape = proxy.direct     ? proxy.direct->shape.get()
                              : proxy.hasSolid ? static_cast<btCollisionShape*>(proxy.compound.get())
                                               : static_cast<btCollisionShape*>(proxy.emptyShape.get());
    btVector3 inertia(0, 0, 0);
    if (!proxy.kinematic) {
        if (proxy.hasSolid) {
            shape->calculateLocalInertia(mass, inertia);
        } else {
            inertia = btVector3(1, 1, 1) * (mass / 6.0f);  // a unit cube's
        }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_friction = kFriction;
    info.m_restitution = 0.0f;
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = kAngularDamping;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    const RigidPose pose =
        TransformStamp::WorldPose(rb.gameObject()) * RigidPose{proxy.centerOfMass, {1, 0, 0, 0}};
    info.m_startWorldTransform = ToBt(pose);
    proxy.body = std::make_unique<btRigidBody>(info);
    Configure(proxy);
    scene.Add(*proxy.body);
    if (!proxy.kinematic)
        proxy.body->setGravity(ToBt(rb.useGravity() ? PhysicsWorld::gravity() : glm::vec3(0.0f)));
    proxy.dirty = false;
    proxy.moved = false;
}

void BodyBuilder::Configure(BodyProxy& proxy) {
    Rigidbody& rb = *proxy.rigidbody;
    btRigidBody& body = *proxy.body;
    body.setUserIndex(static_cast<int>(ProxyKind::Body));
    body.setUserPointer(&proxy);
    int flags = body.getCollisionFlags();
    if (proxy.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!proxy.hasSolid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    if (proxy.kinematic) body.setActivationState(DISABLE_DEACTIVATION);
    if (!rb.useGravity()) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setLinearFactor(ToBt(LinearFactors(rb.constraints())));
    body.setAngularFactor(ToBt(AngularFactors(rb.constraints())));
    if (!proxy.kinematic) {
        body.setLinearVelocity(ToBt(MaskLinear(rb.velocity(), rb.constraints())));
        body.setAngularVelocity(ToBt(MaskAngular(rb.angularVelocity(), rb.constraints())));
    }
    if (!proxy.kinematic && proxy.hasSolid) {
        // Fast small bodies sweep a sphere so they do not pass through thin colliders.
        btVector3 low, high;
        proxy.body->getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 size = high - low;
        const float smallest = std::min({size.x(), size.y(), size.z()});
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.2f);
    }
}

}  // namespace platform::physics_detail
