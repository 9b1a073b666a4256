#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "flow/GameManager.hpp"
#include "level/ObjPooler.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace testing_support {

// A stretch of street for running hazard blocks under real physics: solid ground, the shared car
// pool reachable through a dormant flow controller (as in the main scene), and a stand-in for
// the player that walks along +z by position writes, as the player controller does. Header-only;
// used by the game's and the content's test programs.
class StreetBench {
public:
    explicit StreetBench(platform::Scene& scene) : scene_(scene) {
        platform::GameObject& ground = scene.CreateObject("Ground");
        ground.transform().SetPosition(glm::vec3(0, -0.5f, 200));
        ground.AddComponent<platform::BoxCollider>(glm::vec3(40, 1, 500));

        platform::GameObject& poolObject = scene.CreateObject("CarPool");
        carPool = &poolObject.AddComponent<game::ObjPooler>();
        for (float side : {-1.0f, 1.0f}) {
            poolObject
                .AddComponent<platform::BoxCollider>(glm::vec3(4, 10, 500), glm::vec3(side * 30, 5, 200))
                .SetTrigger(true);
        }
        platform::GameObject& managerObject = scene.CreateObject("GameManager");
        managerObject.SetActive(false);  // only its car_pooler is needed
        manager = &managerObject.AddComponent<game::GameManager>();
        manager->car_pooler = &poolObject;
        game::GameManager::_instance = manager;

        player = &scene.CreateObject("Player");
        player->SetTag("Player");
        player->transform().SetPosition(glm::vec3(0, 1, -4));
        auto& body = player->AddComponent<platform::Rigidbody>();
        body.SetConstraints(platform::RigidbodyConstraints::FreezeRotation);
        player->AddComponent<platform::BoxCollider>(glm::vec3(0.8f, 2, 0.8f));
    }
    ~StreetBench() {
        if (game::GameManager::_instance == manager) game::GameManager::_instance = nullptr;
    }

    // Moves the stand-in by `dz` along +z, keeping it on the centre line.
    void Walk(float dz) {
        glm::vec3 p = player->transform().position();
        player->transform().SetPosition(glm::vec3(0, p.y, p.z + dz));
    }

    // "enemy" colliders (solid, or active triggers) overlapping the stand-in's box at z.
    bool HazardAt(float z, float margin = 0.05f) {
        out_.clear();
        platform::PhysicsWorld::Of(scene_).OverlapBox(glm::vec3(0, 1, z),
                                                      glm::vec3(0.4f + margin, 0.95f, 0.4f + margin),
                                                      glm::quat(1, 0, 0, 0), out_, true);
        for (platform::Collider* c : out_) {
            if (c->gameObject().CompareTag("enemy")) return true;
        }
        return false;
    }

    platform::GameObject* player = nullptr;
    game::ObjPooler* carPool = nullptr;
    game::GameManager* manager = nullptr;

private:
    platform::Scene& scene_;
    std::vector<platform::Collider*> out_;
};

}  // namespace testing_support
