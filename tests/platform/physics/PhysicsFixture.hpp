#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "support/TestWorld.hpp"

namespace physics_test {

// One notification as a component heard it.
struct Heard {
    std::string what;   // "enter", "exit" or "collision"
    std::string self;   // the listening object
    std::string other;  // the object that carries the other collider
    double time = 0;
    platform::Collision collision;
};

// Writes every trigger and collision notification of its object into a shared list.
class Recorder : public platform::Component {
public:
    explicit Recorder(std::vector<Heard>& log) : log_(log) {}
    void OnTriggerEnter(platform::Collider& other) override { Add("enter", other); }
    void OnTriggerExit(platform::Collider& other) override { Add("exit", other); }
    void OnCollisionEnter(const platform::Collision& c) override {
        Add("collision", *c.collider);
        log_.back().collision = c;
    }

private:
    void Add(const char* what, platform::Collider& other) {
        log_.push_back({what, gameObject().name(), other.gameObject().name(), platform::Time::time(), {}});
    }
    std::vector<Heard>& log_;
};

// A scene stepped at the physics rate, with helpers to build bodies and zones.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : world_(0.02f) {}

    platform::Scene& scene() { return world_.scene(); }
    platform::PhysicsWorld& physics() { return platform::PhysicsWorld::Of(scene()); }
    void Run(double seconds) { world_.Run(seconds); }
    void Step(int frames = 1) { world_.Step(frames); }

    // A box collider on a new object; listens when asked.
    platform::GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                              bool trigger = false, bool listen = true,
                              platform::GameObject* parent = nullptr) {
        auto& object = scene().CreateObject(name, parent);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<platform::BoxCollider>(size);
        box.SetTrigger(trigger);
        if (listen) object.AddComponent<Recorder>(heard_);
        return object;
    }
    platform::Rigidbody& Body(platform::GameObject& object, bool gravity = true, bool kinematic = false) {
        auto& rb = object.AddComponent<platform::Rigidbody>();
        rb.SetUseGravity(gravity);
        rb.SetKinematic(kinematic);
        return rb;
    }
    platform::GameObject& Ground() { return Box("ground", {0, -0.5f, 0}, {40, 1, 40}); }

    // What one object heard, as "what:other" texts.
    std::vector<std::string> HeardBy(const std::string& self) const {
        std::vector<std::string> out;
        for (const Heard& h : heard_) {
            if (h.self == self) out.push_back(h.what + ":" + h.other);
        }
        return out;
    }
    std::vector<std::string> HeardAll() const {
        std::vector<std::string> out;
        for (const Heard& h : heard_) out.push_back(h.self + " " + h.what + ":" + h.other);
        return out;
    }

    testing_support::TestWorld world_;
    std::vector<Heard> heard_;
};

}  // namespace physics_test
