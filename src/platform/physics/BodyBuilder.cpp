/*
 * Makes a Bullet body out of a Rigidbody and the colliders that belong to it. Rebuild takes the
 * old body out of the world, gathers the solid members into a compound around their centre of
 * mass, picks the shape, constructs the body, configures it and adds it again. The order matters:
 * BuildCompound fills in the solids, the centre and the direct shape that the later steps read.
 * Detach marks the record dirty, and only the end of Rebuild clears that here.
 */
#include "platform/physics/BodyBuilder.hpp"

#include <algorithm>
#include <new>

#include "platform/core/GameObject.hpp"
#include "platform/physics/BulletScene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/WorldPose.hpp"

namespace platform::physics_detail {
namespace {

// Bullet treats a mass of zero as a body that forces cannot move, so a dynamic body gets at least
// this much.
constexpr float kMinMass = 0.001f;      // kilograms
constexpr float kSleepLinear = 0.05f;   // units per second below which a body may rest
constexpr float kSleepAngular = 0.05f;  // radians per second below which a body may rest

// A frozen axis gets 0 and a free one 1. With only Y frozen the result is (1, 0, 1), which turns a
// velocity of (3, -2, 5) into (3, 0, 5).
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
    // The test lets Detach be called again on a body already taken out. The body object itself is
    // kept, so Rebuild can reuse its storage.
    if (proxy.body && proxy.body->isInWorld()) scene.Remove(*proxy.body);
    proxy.dirty = true;
}

void BodyBuilder::BuildCompound(BodyProxy& proxy) {
    // The body turns about the volume-weighted centre of its solid shapes.
    glm::vec3 weighted(0.0f);
    float volume = 0.0f;
    proxy.solids.clear();
    proxy.hasTriggers = false;
    for (ColliderProxy* member : proxy.members) {
        proxy.hasTriggers = proxy.hasTriggers || member->trigger;
        // A trigger counts for hasTriggers but adds neither shape nor mass to the body.
        if (member->trigger || !member->shape) continue;
        weighted += member->offset.Apply(member->shapeCenter) * member->volume;
        volume += member->volume;
        proxy.solids.push_back(member);
    }
    // Volumes 1 and 3 centred at x = 0 and x = 4 give (0 + 12) / 4 = 3. Without any volume the
    // centre stays at the object's origin, which also avoids dividing by zero.
    proxy.centerOfMass = volume > 0.0f ? weighted / volume : glm::vec3(0.0f);
    proxy.hasSolid = !proxy.solids.empty();
    if (!proxy.compound) {
        // The false turns off the compound's own bounds tree; the number is the room reserved for
        // children.
        proxy.compound = std::make_unique<btCompoundShape>(
            false, static_cast<int>(std::max<std::size_t>(proxy.solids.size(), 1)));
    }
    btCompoundShape& compound = *proxy.compound;
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    proxy.direct = nullptr;
    // The compound was emptied above, so child i is always solids[i].
    for (ColliderProxy* member : proxy.solids) {
        // Bullet takes a body's origin as its centre of mass, so children are placed relative to
        // it: a collider at x = 4 with the centre at 3 goes to x = 1.
        const RigidPose child{member->offset.position - proxy.centerOfMass, member->offset.rotation};
        compound.addChildShape(ToBt(child), member->shape.get());
        // A lone shape centred on the body needs no compound around it.
        const bool centred = glm::length(child.position) < 1e-6f && std::abs(child.rotation.w) > 1.0f - 1e-7f;
        // A quaternion and its negative are the same rotation, which is why the test above takes
        // the absolute value of w.
        if (proxy.solids.size() == 1 && centred) proxy.direct = member;
    }
    // Taking children out leaves the bounds as wide as they were, and the inertia follows them.
    compound.recalculateLocalAabb();
    if (!proxy.emptyShape) proxy.emptyShape = std::make_unique<btEmptyShape>();
}

void BodyBuilder::Rebuild(BulletScene& scene, BodyProxy& proxy) {
    // Must come first: the steps below change the compound and destroy the old body, which the
    // world must not be holding then.
    Detach(scene, proxy);
    BuildCompound(proxy);
    Rigidbody& rb = *proxy.rigidbody;
    proxy.kinematic = rb.isKinematic();
    const float mass = proxy.kinematic ? 0.0f : std::max(rb.mass(), kMinMass);
    btCollisionShape* shape = proxy.direct     ? proxy.direct->shape.get()
                              : proxy.hasSolid ? static_cast<btCollisionShape*>(proxy.compound.get())
                                               : static_cast<btCollisionShape*>(proxy.emptyShape.get());
    proxy.breaking = BreakingDistance(*shape);
    btVector3 inertia(0, 0, 0);
    if (!proxy.kinematic) {
        if (proxy.hasSolid) {
            shape->calculateLocalInertia(mass, inertia);
        } else {
            // A cube of edge 1 has m(1 + 1) / 12 on each axis, so mass 3 gives 0.5. Left at zero,
            // Bullet would never let torques turn the body.
            inertia = btVector3(1, 1, 1) * (mass / 6.0f);  // a unit cube's
        }
    }
    // There is no motion state, so the body takes its first pose from m_startWorldTransform.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_friction = 0.0f;  // set per material in Configure
    info.m_restitution = 0.0f;
    info.m_linearDamping = rb.linearDamping();
    info.m_angularDamping = rb.angularDamping();
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    const RigidPose pose = WorldPose(rb.gameObject()) * RigidPose{proxy.centerOfMass, {1, 0, 0, 0}};
    info.m_startWorldTransform = ToBt(pose);
    if (proxy.body) {
        // Made again in its own storage: a body coming back from a pool costs no allocation.
        proxy.body->~btRigidBody();
        new (proxy.body.get()) btRigidBody(info);
    } else {
        proxy.body = std::make_unique<btRigidBody>(info);
    }
    // Before Add, because Bullet reads the kinematic and gravity flags while it adds a body.
    Configure(proxy);
    scene.Add(*proxy.body, Filter(proxy));
    // After Add, because adding a body can overwrite its gravity with the world's.
    if (!proxy.kinematic)
        proxy.body->setGravity(ToBt(rb.useGravity() ? PhysicsWorld::gravity() : glm::vec3(0.0f)));
    proxy.dirty = false;
    proxy.moved = false;
}

LayerFilter BodyBuilder::Filter(const BodyProxy& proxy) {
    LayerFilter filter{0, 0};
    for (const ColliderProxy* member : proxy.solids) {
        // Bits are merged: solids on layer bits 1 and 4 give 5. A body without solids keeps 0 for
        // both.
        filter.layer |= member->layer;
        filter.mask |= member->mask;
    }
    return filter;
}

void BodyBuilder::Configure(BodyProxy& proxy) {
    Rigidbody& rb = *proxy.rigidbody;
    btRigidBody& body = *proxy.body;
    body.setUserIndex(static_cast<int>(ProxyKind::Body));
    // Code that gets the body from Bullet finds its record through this pointer, so the record
    // must not move while the body is in use.
    body.setUserPointer(&proxy);
    // Bits are only added, since Rebuild hands over a newly constructed body with no flags left
    // from the last build.
    int flags = body.getCollisionFlags();
    if (proxy.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // This flag also makes BulletScene::Remove skip waking the bodies around it.
    if (!proxy.hasSolid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Solids of one body with different materials: each contact point asks for its own.
    const bool mixed = std::any_of(proxy.solids.begin(), proxy.solids.end(), [&](const ColliderProxy* m) {
        return !(m->material == proxy.solids.front()->material);
    });
    if (mixed) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    body.setCollisionFlags(flags);
    // When materials are mixed, the first solid's values are only the starting point;
    // PerColliderMaterial replaces them at each contact whose two colliders it can resolve.
    const PhysicsMaterial material =
        proxy.hasSolid ? proxy.solids.front()->material : DefaultPhysicsMaterial();
    body.setFriction(material.friction);
    body.setRestitution(material.restitution);
    if (proxy.kinematic) body.setActivationState(DISABLE_DEACTIVATION);
    if (!rb.useGravity()) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setLinearFactor(ToBt(LinearFactors(rb.constraints())));
    body.setAngularFactor(ToBt(AngularFactors(rb.constraints())));
    if (!proxy.kinematic) {
        // A newly constructed body is at rest, so the Rigidbody's velocities are handed over, less
        // their frozen axes.
        body.setLinearVelocity(ToBt(MaskLinear(rb.velocity(), rb.constraints())));
        body.setAngularVelocity(ToBt(MaskAngular(rb.angularVelocity(), rb.constraints())));
    }
    if (!proxy.kinematic && proxy.hasSolid && rb.sweptCollision()) {
        // Sweeps a sphere when it moves more than half its smallest size in one step.
        btVector3 low, high;
        proxy.body->getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        // A shape with bounds of 2 x 1 x 0.4 gives a threshold of 0.2 and a sphere radius of 0.08.
        const btVector3 size = high - low;
        const float smallest = std::min({size.x(), size.y(), size.z()});
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.2f);
    }
}

}  // namespace platform::physics_detail
