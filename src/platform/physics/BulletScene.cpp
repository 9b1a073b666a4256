/*
 * Wraps a Bullet world: it installs the rules for combining materials, adds objects with their
 * layer filters, removes them and advances the simulation. Contacts use the materials of whole
 * bodies, unless a body is flagged for per-collider materials. Removing a solid object first wakes
 * the bodies around it.
 */
#include "platform/physics/BulletScene.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/BlockPool.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/PhysicsProxies.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace platform::physics_detail {
namespace {

// Two materials meet with the geometric mean of their frictions and the larger restitution.
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Frictions 0.4 and 0.9 give sqrt(0.36) = 0.6, and a 0 on either side makes the contact
    // frictionless.
    return std::sqrt(a->getFriction() * b->getFriction());
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}

const PhysicsMaterial* MaterialOf(const btCollisionObjectWrapper* side, int index) {
    const ColliderProxy* proxy = ResolveCollider(side->getCollisionObject(), index);
    return proxy ? &proxy->material : nullptr;
}

// For bodies whose solids differ in material (flagged so): the point's own colliders decide.
bool PerColliderMaterial(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                         const btCollisionObjectWrapper* b, int, int indexB) {
    const PhysicsMaterial* first = MaterialOf(a, indexA);
    const PhysicsMaterial* second = MaterialOf(b, indexB);
    // With no collider found on one side, the point keeps the values already combined from the two
    // bodies.
    if (!first || !second) return false;
    point.m_combinedFriction = std::sqrt(first->friction * second->friction);
    point.m_combinedRestitution = std::max(first->restitution, second->restitution);
    return true;
}

// These are Bullet globals shared by all worlds in the process; each new scene writes the same
// functions again.
void UseMaterialRules() {
    gCalculateCombinedFrictionCallback = &CombinedFriction;
    gCalculateCombinedRestitutionCallback = &CombinedRestitution;
    gContactAddedCallback = &PerColliderMaterial;
}

// Keeps the bit pattern, so a mask with all 32 bits set becomes -1 and still matches every layer
// bit.
int Bits(std::uint32_t v) { return static_cast<int>(v); }

void* BulletAllocate(std::size_t bytes) { return BlockPool::AllocateSized(bytes); }
void BulletFree(void* block) { BlockPool::FreeSized(block); }

}  // namespace

BulletHeap::BulletHeap() {
    // The static runs this once, however many heaps are made. A block must be freed by the
    // allocator that made it, so the hooks have to be in place before Bullet allocates.
    static const bool installed = [] {
        btAlignedAllocSetCustom(&BulletAllocate, &BulletFree);
        return true;
    }();
    (void)installed;
}

void SteppedWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        // Sleeping bodies have not moved, so their bounds still hold. Kinematic bodies are skipped
        // too: this pass does not follow one that is moved.
        if (body->isActive() && !body->isKinematicObject()) updateSingleAabb(body);
    }
}

BulletScene::BulletScene() {
    UseMaterialRules();
    world_.setGravity(ToBt(PhysicsWorld::gravity()));
    world_.setForceUpdateAllAabbs(false);
    // The world keeps only this pointer, so filter_ must outlive its use there.
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
}

BulletScene::~BulletScene() {
    // Proxies remove their objects first; anything left is only unlinked here.
    auto& objects = world_.getCollisionObjectArray();
    while (objects.size() > 0) world_.removeCollisionObject(objects[objects.size() - 1]);
}

void BulletScene::Add(btRigidBody& body, LayerFilter filter) {
    world_.addRigidBody(&body, Bits(filter.layer), Bits(filter.mask));
}

void BulletScene::Add(btCollisionObject& object, LayerFilter filter) {
    world_.addCollisionObject(&object, Bits(filter.layer), Bits(filter.mask));
}

// A sleeping body would not notice its support vanish and would hang in the air, so the dynamic
// bodies nearby are activated.
void BulletScene::WakeAround(const btCollisionObject& object) {
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
            if (body && !body->isStaticOrKinematicObject()) body->activate(true);
            return true;
        }
    } waker;
    // A support whose top is at y = 1 searches up to 1.05, and so finds a body whose bounds begin
    // at 1.02.
    const btVector3 slack(0.05f, 0.05f, 0.05f);  // bodies resting on it sit just outside its bounds
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    broadphase_.aabbTest(low - slack, high + slack, waker);
}

void BulletScene::Remove(btCollisionObject& object) {
    // Runs while the object's shape and transform can still be read for its bounds. An object
    // without contact response held nothing up, so it wakes nobody.
    if (object.hasContactResponse()) WakeAround(object);
    if (auto* body = btRigidBody::upcast(&object)) {
        world_.removeRigidBody(body);
    } else {
        world_.removeCollisionObject(&object);
    }
}

// With 0 substeps Bullet takes the whole time as a single step, without splitting it or carrying a
// remainder over, so the caller decides the step size.
void BulletScene::Step(float seconds) { world_.stepSimulation(seconds, 0, seconds); }

}  // namespace platform::physics_detail
