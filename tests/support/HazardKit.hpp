#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "hazards/TrigStatus.hpp"
#include "hazards/Trigger.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace testing_support {

// Small scene pieces for the hazard tests: zones that tests trip by hand, tagged bodies and
// simple templates. Header-only: the game's test program is the only user, and it links the
// game and engine libraries that these pieces need.
class HazardKit {
public:
    explicit HazardKit(platform::Scene& scene) : scene_(scene) {}

    platform::GameObject& Object(const std::string& name, glm::vec3 position = glm::vec3(0),
                                 const std::string& tag = "Untagged") {
        platform::GameObject& obj = scene_.CreateObject(name);
        obj.transform().SetPosition(position);
        obj.SetTag(tag);
        return obj;
    }

    // A zone (a Trigger on its own object); tests raise its reports directly.
    game::Trigger& Zone(const std::string& name) { return Object(name).AddComponent<game::Trigger>(); }

    // An object with a body whose gravity is off, so velocities stay as they are set.
    platform::GameObject& Body(const std::string& name, const std::string& tag = "Untagged",
                               glm::vec3 position = glm::vec3(0)) {
        platform::GameObject& obj = Object(name, position, tag);
        obj.AddComponent<platform::Rigidbody>().SetUseGravity(false);
        return obj;
    }

    // An object made the way content makes its blocks, from a template: the build wires the
    // fields before any hook runs, so a listener subscribes to the zones it names. The kit keeps
    // the template, as content keeps its own for the life of the game.
    platform::GameObject& Built(const std::string& name, platform::Prefab::Build build,
                                glm::vec3 position = glm::vec3(0), float yaw = 0) {
        templates_.push_back(std::make_unique<platform::Prefab>(name, std::move(build)));
        const glm::quat rotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
        return scene_.Instantiate(*templates_.back(), position, rotation);
    }

    // The same for an object whose one component is T, handed to `wire` to fill its fields.
    template <class T>
    T& Built(const std::string& name, std::function<void(T&)> wire, glm::vec3 position = glm::vec3(0),
             float yaw = 0) {
        platform::GameObject& obj = Built(
            name, [wire](platform::GameObject& root) { wire(root.AddComponent<T>()); }, position, yaw);
        return *obj.template GetComponent<T>();
    }

    static void Report(game::Trigger& zone, game::TrigStatus status, platform::GameObject& obj) {
        zone.TriggerTripped.Raise(status, obj);
    }

    // A template of one box mesh, with a body of its own when asked (gravity off).
    static platform::Prefab BoxTemplate(const std::string& name, bool withBody = false) {
        return platform::Prefab(name, [withBody](platform::GameObject& root) {
            root.AddComponent<platform::MeshRenderer>(platform::MeshBuilder::Box(glm::vec3(1)),
                                                      std::make_shared<platform::Material>());
            if (withBody) root.AddComponent<platform::Rigidbody>().SetUseGravity(false);
        });
    }

    // Game times of the captured log lines with exactly this text.
    static std::vector<double> TimesOf(const std::string& text) {
        std::vector<double> times;
        for (const auto& entry : platform::Log::Captured()) {
            if (entry.text == text) times.push_back(entry.time);
        }
        return times;
    }

    // Top-level objects with this name that are not on their way out.
    std::vector<platform::GameObject*> TopLevel(const std::string& name) const {
        std::vector<platform::GameObject*> found;
        for (const auto& obj : scene_.objects()) {
            if (!obj->parent() && !obj->isDestroyPending() && !obj->isRemoved() && obj->name() == name) {
                found.push_back(obj.get());
            }
        }
        return found;
    }

private:
    platform::Scene& scene_;
    std::vector<std::unique_ptr<platform::Prefab>> templates_;
};

}  // namespace testing_support
