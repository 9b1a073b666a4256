#include "platform/physics/BulletScene.hpp"

#include "platform/physics/BulletMath.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace platform::physics_detail {

BulletScene::BulletScene() {
    world_.setGravity(ToBt(PhysicsWorld::gravity()));
    world_.setForceUpdateAllAabbs(false);  // resting statics keep their bounds
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
}

BulletScene::~BulletScene() {
    // Proxies remove their objects first; anything left is only unlinked here.
    auto& objects = world_.getCollisionObjectArray();
    while (objects.size() > 0) world_.removeCollisionObject(objects[objects.size() - 1]);
}

void BulletScene::Add(btRigidBody& body) { world_.addRigidBody(&body, 1, -1); }

void BulletScene::Add(btCollisionObject& object) { world_.addCollisionObject(&object, 1, -1); }

void BulletScene::WakeAround(const btCollisionObject& object) {
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
            if (body && !body->isStaticOrKinematicObject()) body->activate(true);
            return true;
        }
    } waker;
    const btVector3 slack(0.05f, 0.05f, 0.05f);  // bodies resting on it sit just outside its bounds
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    broadphase_.aabbTest(low - slack, high + slack, waker);
}

void BulletScene::Remove(btCollisionObject& object) {
    if (object.hasContactResponse()) WakeAround(object);
    if (auto* body = btRigidBody::upcast(&object)) {
        world_.removeRigidBody(body);
    } else {
        world_.removeCollisionObject(&object);
    }
}

void BulletScene::Step(float seconds) { world_.stepSimulation(seconds, 0, seconds); }

}  // namespace platform::physics_detail
