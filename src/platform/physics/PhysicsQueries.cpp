/*
 * Asks Bullet for the nearest ray hit, the nearest sphere sweep hit or the overlaps of a shape.
 * Each query puts a callback object on the stack and hands it to Bullet, which calls
 * needsCollision to drop whole objects and then addSingleResult for the candidates left.
 * ResolveCollider turns a Bullet object and child index into a ColliderProxy, and the callback
 * keeps the nearest one or gathers them. FillHit or the end of Overlap then translates proxies
 * into colliders for the caller.
 */
#include "platform/physics/PhysicsQueries.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletScene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsProxies.hpp"

namespace platform::physics_detail {
namespace {

constexpr float kFarthest = 1e5f;  // world units: longer queries are cut here

// Whether a query looks at this Bullet object at all.
bool Considers(const btCollisionObject* object, bool includeTriggers) {
    if (!object) return false;
    switch (static_cast<ProxyKind>(object->getUserIndex())) {
        case ProxyKind::Body:
            return static_cast<const BodyProxy*>(object->getUserPointer())->hasSolid;
        case ProxyKind::Collider:
            return includeTriggers || !static_cast<const ColliderProxy*>(object->getUserPointer())->trigger;
        case ProxyKind::None:
            break;
    }
    return false;
}

// The proxy is null when ResolveCollider cannot tell which child of a compound was hit; such a hit
// is dropped rather than credited to the wrong collider.
bool Accepts(const ColliderProxy* proxy, bool includeTriggers) {
    return proxy && (includeTriggers || !proxy->trigger);
}

struct NearestRay final : btCollisionWorld::RayResultCallback {
    bool includeTriggers = false;
    ColliderProxy* proxy = nullptr;
    btVector3 normal{0, 0, 0};

    // Replaces Bullet's own group and mask test, so collision layers play no part in what a query
    // finds.
    bool needsCollision(btBroadphaseProxy* p) const override {
        return Considers(static_cast<const btCollisionObject*>(p->m_clientObject), includeTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a convex child of a compound, Bullet passes the child's index in m_triangleIndex.
        // With -1, ResolveCollider can still name the collider if the body has just one solid; for
        // a collider's own object the index is ignored.
        ColliderProxy* found = ResolveCollider(r.m_collisionObject,
                                               r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        // Returning the old fraction leaves the search range as it was. With hits at 0.6, 0.3 and
        // 0.45, the second replaces the first and the third is refused; an equal fraction replaces
        // the earlier hit.
        if (!Accepts(found, includeTriggers) || r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        proxy = found;
        // A normal is a direction, so only the object's rotation is applied, not its position.
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct NearestSweep final : btCollisionWorld::ConvexResultCallback {
    bool includeTriggers = false;
    ColliderProxy* proxy = nullptr;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* p) const override {
        return Considers(static_cast<const btCollisionObject*>(p->m_clientObject), includeTriggers);
    }
    // Keeps the nearest hit by the same rule as the ray, but also stores the contact point,
    // because the swept sphere touches away from the line its centre follows.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderProxy* found = ResolveCollider(r.m_hitCollisionObject,
                                               r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        if (!Accepts(found, includeTriggers) || r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        proxy = found;
        point = r.m_hitPointLocal;  // already in world space
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct Overlaps final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query = nullptr;
    bool includeTriggers = false;
    std::vector<ColliderProxy*> found;

    bool needsCollision(btBroadphaseProxy* p) const override {
        return Considers(static_cast<const btCollisionObject*>(p->m_clientObject), includeTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet can report points where the shapes are still a small gap apart; a positive
        // distance is such a gap, while zero counts as touching.
        if (point.getDistance() > 0) return 0;
        // The probe may come as either side of the pair, so the other side is found by comparing
        // with it.
        const btCollisionObjectWrapper* other = a->getCollisionObject() == query ? b : a;
        ColliderProxy* proxy = ResolveCollider(other->getCollisionObject(), other->m_index);
        // Called once per contact point, so the same collider can be pushed several times; Overlap
        // removes the repeats.
        if (Accepts(proxy, includeTriggers)) found.push_back(proxy);
        return 0;
    }
};

bool FillHit(ColliderProxy* proxy, glm::vec3 point, glm::vec3 normal, float distance, RaycastHit& hit) {
    if (!proxy) return false;
    hit.collider = proxy->collider;
    hit.rigidbody = proxy->collider->attachedRigidbody();
    hit.gameObject = &proxy->collider->gameObject();
    hit.point = point;
    // A zero normal is passed on as it is, since normalizing it would divide by zero and give NaN.
    hit.normal = glm::length(normal) > 0 ? glm::normalize(normal) : normal;
    hit.distance = distance;
    return true;
}

// A usable direction and length, or false.
bool Segment(glm::vec3 origin, glm::vec3 direction, float maxDistance, glm::vec3& unit, float& length) {
    if (!IsFinite(origin)) return false;
    const float size = glm::length(direction);
    // Written as !(x > 0) so that NaN is refused along with zero and negative values. An infinite
    // maxDistance passes and is cut to kFarthest below.
    if (!(size > 0) || !std::isfinite(size) || !(maxDistance > 0)) return false;
    // Direction (0, 3, 4) has size 5 and becomes (0, 0.6, 0.8), so the size of the direction never
    // changes the reach of the query.
    unit = direction / size;
    length = std::min(maxDistance, kFarthest);
    return true;
}

}  // namespace

bool PhysicsQueries::Raycast(BulletScene& scene, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                             RaycastHit& hit, bool includeTriggers) {
    glm::vec3 unit;
    float length;
    if (!Segment(origin, direction, maxDistance, unit, length)) return false;
    const glm::vec3 to = origin + unit * length;
    NearestRay nearest;
    nearest.includeTriggers = includeTriggers;
    scene.world().rayTest(ToBt(origin), ToBt(to), nearest);
    // Bullet gives the hit as a share of the segment: 0.25 of a length of 40 is a distance of 10.
    // On a miss the proxy stays null and hit is left untouched.
    const float distance = nearest.m_closestHitFraction * length;
    return nearest.proxy &&
           FillHit(nearest.proxy, origin + unit * distance, ToGlm(nearest.normal), distance, hit);
}

bool PhysicsQueries::SphereCast(BulletScene& scene, glm::vec3 origin, float radius, glm::vec3 direction,
                                float maxDistance, RaycastHit& hit, bool includeTriggers) {
    glm::vec3 unit;
    float length;
    if (!Segment(origin, direction, maxDistance, unit, length) || !(radius > 0)) return false;
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * length));
    NearestSweep nearest;
    nearest.includeTriggers = includeTriggers;
    scene.world().convexSweepTest(&sphere, from, to, nearest);
    // The distance is how far the centre travels, not how far away the point is: a sphere of
    // radius 1 moving straight at a wall 10 away reports about 9, with the point on the wall.
    return nearest.proxy && FillHit(nearest.proxy, ToGlm(nearest.point), ToGlm(nearest.normal),
                                    nearest.m_closestHitFraction * length, hit);
}

void PhysicsQueries::Overlap(BulletScene& scene, btCollisionShape& shape, glm::vec3 center,
                             glm::quat rotation, std::vector<Collider*>& out, bool includeTriggers) {
    out.clear();
    if (!IsFinite(center) || !IsFinite(rotation)) return;
    // The probe is never added to the world; it only borrows the caller's shape, which must
    // outlive the contact test.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(ToBt(glm::normalize(rotation)), ToBt(center)));
    Overlaps overlaps;
    overlaps.query = &probe;
    overlaps.includeTriggers = includeTriggers;
    scene.world().contactTest(&probe, overlaps);
    // Sorting by serial gives callers registration order instead of Bullet's, and puts repeats
    // side by side as std::unique needs: serials 7, 3, 7 become 3, 7, 7 and then 3, 7.
    auto bySerial = [](const ColliderProxy* a, const ColliderProxy* b) { return a->serial < b->serial; };
    std::sort(overlaps.found.begin(), overlaps.found.end(), bySerial);
    overlaps.found.erase(std::unique(overlaps.found.begin(), overlaps.found.end()), overlaps.found.end());
    for (ColliderProxy* proxy : overlaps.found) out.push_back(proxy->collider);
}

}  // namespace platform::physics_detail
