/*
 * RunOnBullet builds a Street, which fills one btDiscreteDynamicsWorld with a row of like blocks,
 * runs it for a set simulated time and prints the counts. Each 1/60 s frame runs the 0.02 s steps
 * that are due, then moves the movers and frees expired debris. A step fires the block timers,
 * places the player, lets Bullet simulate and turns new zone contacts into recycled cars, armed
 * debris and counts. The world holds raw pointers to objects owned here, and their user pointers
 * lead to Tags, so an object must leave the world before it dies.
 */
#pragma once
// The street workload on Bullet alone, with the settings the engine gives the same bodies
// (shapes and margins, friction combined as a geometric mean, no damping, the engine's sleep
// speeds, no swept collision, resting static objects asleep): what the work costs with no engine
// around it. Trigger entries are found as the engine finds them, from the step's contact
// manifolds.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "PeerStreetWorkload.hpp"

namespace peer_street {

namespace bare {

enum class Kind : int { Ground, Player, Mover, Car, Debris, Recycle, Pad, Toggle };

// What a Bullet object is, for the trigger pass.
struct Tag {
    Kind kind;
    int block = 0;
    int index = 0;  // a toggle's number, a debris cube's slot
};

// Two surfaces of 0.6 give 0.6, where Bullet's own product would give 0.36. A car's friction of 0
// makes the result 0, so the ground does not slow it.
inline btScalar GeometricFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return std::sqrt(a->getFriction() * b->getFriction());
}

inline btScalar LargerRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}

// Either side may look for the other's layers, as in the engine and the peer.
struct EitherMask final : btOverlapFilterCallback {
    // Bullet's default filter wants both masks to agree. Here one is enough: the ground has mask
    // 0, yet a car's mask picks it up, and a toggle zone of group 0 finds the player through its
    // own mask.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return (a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
               (b->m_collisionFilterGroup & a->m_collisionFilterMask);
    }
};

// The body's user pointer aims at the tag in here, so it must be set again whenever the cube moves
// within its vector. freeAt has a meaning only once armed is true.
struct DebrisCube {
    std::unique_ptr<btRigidBody> body;
    Tag tag;
    bool armed = false;
    double freeAt = 0;
};

// Bullet objects point at the tags in here, so a block must keep its address once built. pool
// lists cars that are out of the world but still owned by carsMade, and monitoring[t] tells
// whether zones[2 + t] is in the world.
struct BareBlock {
    float z0 = 0;
    Pcg32 rng{0};
    StepTimer cars, debris;
    StepTimer toggle[3];
    bool monitoring[3] = {true, true, true};
    std::unique_ptr<btCollisionObject> zones[5];  // recycle, pad, toggles
    Tag zoneTags[5];
    std::unique_ptr<btRigidBody> mover;
    Tag moverTag{Kind::Mover};
    std::vector<std::unique_ptr<btRigidBody>> carsMade;
    std::vector<Tag> carTags;
    std::vector<btRigidBody*> pool;
    std::vector<DebrisCube> cubes;
};

class Street {
public:
    Street(int blocks, double seconds)
        : seconds_(seconds),
          length_(kBlockLength * static_cast<float>(blocks)),
          groundShape_(btVector3(kHalfWidth, 0.5f, length_ * 0.5f)) {
        counts_.blocks = blocks;
        // Both callbacks are Bullet globals: they act on every world in the process and stay set
        // after this Street is gone.
        gCalculateCombinedFrictionCallback = &GeometricFriction;
        gCalculateCombinedRestitutionCallback = &LargerRestitution;
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(false);
        world_.getPairCache()->setOverlapFilterCallback(&filter_);
        ground_ = Static(groundShape_, {0, -0.5f, length_ * 0.5f}, kWorld, 0, &groundTag_, false);
        // Ground, player and movers count as bodies but not as rigid ones, and zones are not
        // counted, so 8 blocks start at 2 + 8 = 10 bodies.
        counts_.Added(false);
        player_ = Kinematic(playerShape_, {0, 0.91f, 0}, kPlayer, 0, &playerTag_);
        counts_.Added(false);
        blocks_.resize(static_cast<std::size_t>(blocks));
        for (int i = 0; i < blocks; ++i) BuildBlock(i);
    }
    // Empties the world before the members that own its objects are destroyed. Counting down keeps
    // the index valid while the array shrinks.
    ~Street() {
        for (int i = world_.getNumCollisionObjects(); i-- > 0;)
            world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
    }

    void Run() {
        const auto start = std::chrono::steady_clock::now();
        double accumulator = 0;
        double moverTime = 0;
        while (counts_.simTime < seconds_ - 1e-6) {
            accumulator += kFrame;
            time_ += kFrame;
            // Six frames make five steps: the first frame runs none and the next five run one
            // each. The sixth lands right on the step length, where the slack keeps rounding from
            // delaying the step.
            while (accumulator + 1e-3 * kPhysicsStep >= kPhysicsStep) {
                Step();
                accumulator -= kPhysicsStep;
            }
            moverTime += kFrame;
            for (BareBlock& block : blocks_) {
                btTransform t = block.mover->getWorldTransform();
                t.getOrigin().setX(MoverX(moverTime));
                block.mover->setWorldTransform(t);
                world_.updateSingleAabb(block.mover.get());
            }
            ExpireDebris();
            ++counts_.frames;
            counts_.simTime += kFrame;
        }
        counts_.playerZ = player_->getWorldTransform().getOrigin().z();
        const auto wall = std::chrono::steady_clock::now() - start;
        counts_.Print(std::chrono::duration_cast<std::chrono::milliseconds>(wall).count(), "bullet-bare", "");
    }

private:
    // The object is placed before it is added, because the world computes its broadphase box on
    // entry. A trigger still yields contact manifolds but pushes nothing, and that flag is how
    // Triggers recognises a zone.
    std::unique_ptr<btCollisionObject> Static(btCollisionShape& shape, btVector3 at, std::uint32_t layer,
                                              std::uint32_t mask, Tag* tag, bool trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        object->setFriction(0.6f);
        object->setUserPointer(tag);
        world_.addCollisionObject(object.get(), static_cast<int>(layer), static_cast<int>(mask));
        object->forceActivationState(ISLAND_SLEEPING);
        return object;
    }

    std::unique_ptr<btRigidBody> Kinematic(btCollisionShape& shape, btVector3 at, std::uint32_t layer,
                                           std::uint32_t mask, Tag* tag) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &shape);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Set before addRigidBody, which puts bodies of mass 0 to sleep but cannot override this
        // state. The player must stay awake because Bullet skips a pair when both sides sleep, and
        // the toggle zones do.
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setUserPointer(tag);
        world_.addRigidBody(body.get(), static_cast<int>(layer), static_cast<int>(mask));
        return body;
    }

    // Makes a body of mass 1 that is not yet in the world; the caller places it and then adds it.
    // Without the computed inertia, contacts could not turn it.
    std::unique_ptr<btRigidBody> Dynamic(btCollisionShape& shape, float friction, Tag* tag) {
        btVector3 inertia;
        shape.calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &shape, inertia);
        info.m_friction = friction;
        info.m_linearSleepingThreshold = 0.05f;
        info.m_angularSleepingThreshold = 0.05f;
        auto body = std::make_unique<btRigidBody>(info);
        body->setUserPointer(tag);
        return body;
    }

    void BuildBlock(int i) {
        BareBlock& b = blocks_[static_cast<std::size_t>(i)];
        b.z0 = kBlockLength * static_cast<float>(i);
        // Each block has its own seed, so its toggle times do not depend on how many blocks run.
        // They do depend on the order of draws: three here, then one at each toggle.
        b.rng = Pcg32(1000 + static_cast<std::uint64_t>(i));
        b.zoneTags[0] = {Kind::Recycle, i};
        b.zones[0] = Static(recycleShape_, {5.5f, 0.5f, b.z0 + kCarZ}, 0, kCar, &b.zoneTags[0], true);
        b.zoneTags[1] = {Kind::Pad, i};
        b.zones[1] = Static(padShape_, {kDebrisX, 0.5f, b.z0 + kDebrisZ}, 0, kDebris, &b.zoneTags[1], true);
        b.moverTag.block = i;
        b.mover = Kinematic(moverShape_, {0, 0.51f, b.z0 + kMoverZ}, kMover, 0, &b.moverTag);
        counts_.Added(false);
        for (int t = 0; t < 3; ++t) {
            b.zoneTags[2 + t] = {Kind::Toggle, i, t};
            b.zones[2 + t] =
                Static(toggleShape_, {0, 1, b.z0 + kToggleZ[t]}, 0, kPlayer, &b.zoneTags[2 + t], true);
            b.toggle[t].repeat = false;
            b.toggle[t].Start(b.rng.Range(kToggleMin, kToggleMax));
        }
        // Car bodies keep pointers to these elements, so the vector must not grow past its
        // reserve.
        b.carTags.reserve(256);
        b.cars.Start(kCarPeriod);
        b.debris.Start(kDebrisPeriod);
    }

    // Spawns come first so that new bodies take part in this step, and Triggers comes last because
    // it reads the manifolds the simulation has just filled.
    void Step() {
        ++counts_.physicsSteps;
        for (int i = 0; i < static_cast<int>(blocks_.size()); ++i) StepBlock(i);
        walk_ += kPhysicsStep;
        btTransform t = player_->getWorldTransform();
        // The walk wraps at the street's end: on one block of 20 units, 7 s at speed 3 gives 21
        // and so z = 1.
        t.setOrigin({0, 0.91f, static_cast<float>(std::fmod(kPlayerSpeed * walk_, length_))});
        player_->setWorldTransform(t);
        world_.updateSingleAabb(player_.get());
        // With a substep limit of 0 Bullet runs exactly one step of the given length; the leftover
        // time is kept by Run's accumulator instead.
        world_.stepSimulation(kPhysicsStep, 0, kPhysicsStep);
        Triggers();
    }

    void StepBlock(int i) {
        BareBlock& b = blocks_[static_cast<std::size_t>(i)];
        if (b.cars.Step()) SpawnCar(b, i);
        if (b.debris.Step()) SpawnDebris(b, i);
        for (int t = 0; t < 3; ++t) {
            if (!b.toggle[t].Step()) continue;
            b.monitoring[t] = !b.monitoring[t];
            btCollisionObject& zone = *b.zones[2 + t];
            if (b.monitoring[t]) {
                // Same group and mask as in BuildBlock. The zone's old pairs are gone by now, so a
                // player already inside counts as a new entry.
                world_.addCollisionObject(&zone, 0, static_cast<int>(kPlayer));
                zone.forceActivationState(ISLAND_SLEEPING);
            } else {
                world_.removeCollisionObject(&zone);
                std::erase_if(touching_,
                              [&](const std::pair<const void*, const void*>& p) { return p.first == &zone; });
            }
            ++counts_.toggles;
            b.toggle[t].Start(b.rng.Range(kToggleMin, kToggleMax));
        }
    }

    void SpawnCar(BareBlock& b, int i) {
        btRigidBody* car;
        // A car's nose goes from x = -4 to the recycle zone at 5 in about 1.3 s at speed 7, less
        // than the 1.5 s between spawns, so the pool can usually supply the next car.
        if (!b.pool.empty()) {
            car = b.pool.back();
            b.pool.pop_back();
        } else {
            b.carTags.push_back({Kind::Car, i});
            b.carsMade.push_back(Dynamic(carShape_, 0.0f, &b.carTags.back()));
            car = b.carsMade.back().get();
            ++counts_.carsCreated;
        }
        const btTransform at(btQuaternion::getIdentity(), {kCarSpawnX, kCarSpawnY, b.z0 + kCarZ});
        // A pooled car still has the place and motion it had when recycled, so both are reset
        // before the world takes it back.
        car->setWorldTransform(at);
        car->setInterpolationWorldTransform(at);
        car->setLinearVelocity({kCarSpeed, 0, 0});
        car->setAngularVelocity({0, 0, 0});
        world_.addRigidBody(car, static_cast<int>(kCar), static_cast<int>(kWorld | kCar));
        car->activate(true);
        ++counts_.carsSpawned;
        counts_.Added(true);
    }

    void SpawnDebris(BareBlock& b, int i) {
        DebrisCube cube;
        cube.tag = {Kind::Debris, i};
        cube.body = Dynamic(debrisShape_, 0.6f, nullptr);
        const btTransform at(btQuaternion::getIdentity(), {kDebrisX, kDebrisY, b.z0 + kDebrisZ});
        cube.body->setWorldTransform(at);
        cube.body->setInterpolationWorldTransform(at);
        cube.body->setLinearVelocity({0, kDebrisFall, 0});
        cube.body->setAngularVelocity({kDebrisSpin, 0, 0});
        world_.addRigidBody(cube.body.get(), static_cast<int>(kDebris), static_cast<int>(kWorld | kDebris));
        b.cubes.push_back(std::move(cube));
        for (DebrisCube& c : b.cubes) c.body->setUserPointer(&c.tag);  // the list may have moved
        ++counts_.debrisSpawned;
        counts_.Added(true);
    }

    // Zone overlaps from this step's manifolds; entries are the pairs not there the step before.
    void Triggers() {
        current_.clear();
        btDispatcher& dispatcher = *world_.getDispatcher();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
            if (m.getNumContacts() == 0) continue;
            const btCollisionObject* a = m.getBody0();
            const btCollisionObject* b = m.getBody1();
            if (a->hasContactResponse()) std::swap(a, b);
            if (a->hasContactResponse()) continue;  // solid pairs need no notice here
            current_.emplace_back(a, b);
        }
        // The binary search needs this order, both here and in the next step after the swap.
        // Erasing pairs elsewhere keeps it.
        std::sort(current_.begin(), current_.end());
        entered_.clear();
        for (const auto& pair : current_) {
            if (!std::binary_search(touching_.begin(), touching_.end(), pair)) entered_.push_back(pair);
        }
        // Done before the entries are handled, because Entered erases a recycled car's pairs from
        // touching_. entered_ is a separate list and stays whole during the loop.
        std::swap(touching_, current_);
        for (const auto& pair : entered_) Entered(pair);
    }

    void Entered(const std::pair<const void*, const void*>& pair) {
        const auto* zone = static_cast<const btCollisionObject*>(pair.first);
        const auto* other = static_cast<const btCollisionObject*>(pair.second);
        const Tag& z = *static_cast<const Tag*>(zone->getUserPointer());
        const Tag& o = *static_cast<const Tag*>(other->getUserPointer());
        BareBlock& b = blocks_[static_cast<std::size_t>(z.block)];
        if (z.kind == Kind::Recycle && o.kind == Kind::Car) {
            auto* car = const_cast<btRigidBody*>(btRigidBody::upcast(other));
            // A car out of the world is already in the pool, and adding it again would hand out
            // the same body twice.
            if (!car->isInWorld()) return;
            world_.removeRigidBody(car);
            std::erase_if(touching_,
                          [&](const std::pair<const void*, const void*>& p) { return p.second == car; });
            b.pool.push_back(car);
            ++counts_.carsRecycled;
            counts_.Removed(true);
        } else if (z.kind == Kind::Pad && o.kind == Kind::Debris) {
            ++counts_.debrisEntries;
            for (DebrisCube& c : b.cubes) {
                // A cube that bounces back onto the pad counts as another entry but keeps its
                // first deadline.
                if (c.body.get() != other || c.armed) continue;
                c.armed = true;
                c.freeAt = time_ + kDebrisLife;
            }
        } else if (z.kind == Kind::Toggle && o.kind == Kind::Player) {
            ++counts_.triggerEntries;
        }
    }

    void ExpireDebris() {
        for (BareBlock& b : blocks_) {
            // Takes the cube out of the world as a side effect, before erase_if destroys the body.
            // This relies on the predicate running once for each cube.
            const auto gone = [&](DebrisCube& c) {
                // Entered stamps freeAt from the same frame clock, so a life of 1 s ends 60 frames
                // after the landing; the slack absorbs rounding in the sum.
                if (!c.armed || time_ + 1e-9 < c.freeAt) return false;
                world_.removeRigidBody(c.body.get());
                std::erase_if(touching_, [&](const std::pair<const void*, const void*>& p) {
                    return p.second == c.body.get();
                });
                ++counts_.debrisFreed;
                counts_.Removed(true);
                return true;
            };
            const std::size_t before = b.cubes.size();
            std::erase_if(b.cubes, gone);
            if (b.cubes.size() != before) {
                for (DebrisCube& c : b.cubes) c.body->setUserPointer(&c.tag);
            }
        }
    }

    double seconds_;
    float length_;
    double time_ = 0;
    double walk_ = 0;
    Counts counts_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    EitherMask filter_;
    // Every box's margin is Bullet's 0.04, as the engine gives boxes of these sizes.
    btBoxShape groundShape_;
    btBoxShape carShape_{btVector3(1, 0.5f, 0.5f)};
    btBoxShape debrisShape_{btVector3(0.25f, 0.25f, 0.25f)};
    btBoxShape moverShape_{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape playerShape_{btVector3(0.4f, 0.9f, 0.4f)};
    btBoxShape recycleShape_{btVector3(0.5f, 1, 1)};
    btBoxShape padShape_{btVector3(1.5f, 0.5f, 1.5f)};
    btBoxShape toggleShape_{btVector3(1.5f, 1, 0.5f)};
    Tag groundTag_{Kind::Ground};
    Tag playerTag_{Kind::Player};
    std::unique_ptr<btCollisionObject> ground_;
    std::unique_ptr<btRigidBody> player_;
    // Declared after the shapes, so the bodies are destroyed while their shapes still exist.
    std::vector<BareBlock> blocks_;
    std::vector<std::pair<const void*, const void*>> touching_, current_, entered_;
};

}  // namespace bare

inline void RunOnBullet(int blocks, double seconds) {
    bare::Street street(blocks, seconds);
    street.Run();
}

}  // namespace peer_street
