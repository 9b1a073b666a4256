#pragma once
#include <glm/glm.hpp>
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

    // Tests wire a listener's zone fields after AddComponent has already enabled it; enabling
    // it again subscribes it to the zones it now names, as a template copy is at creation.
    static void Relink(platform::Component& listener) {
        listener.SetEnabled(false);
        listener.SetEnabled(true);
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
};

}  // namespace testing_support
