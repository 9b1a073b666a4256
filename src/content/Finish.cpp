#include "content/Finish.hpp"

#include "content/StreetLook.hpp"
#include "hazards/Trigger.hpp"
#include "hazards/Win.hpp"
#include "platform/core/Scene.hpp"
#include "platform/effects/ParticleEffect.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace content {

namespace {

using platform::GameObject;

platform::ParticleSettings Confetti(glm::vec4 colour, std::uint32_t seed) {
    platform::ParticleSettings s;
    s.duration = 1.5f;
    s.emissionRate = 40;
    s.bursts = {{0.0f, 40}};
    s.maxParticles = 120;
    s.lifetime = 2.0f;
    s.startSpeed = 7;
    s.speedVariation = 0.4f;
    s.spreadAngle = 35;
    s.gravityModifier = 0.4f;
    s.startSize = 0.25f;
    s.endSize = 0.15f;
    s.startColour = colour;
    s.endColour = glm::vec4(glm::vec3(colour), 0);
    s.seed = seed;
    return s;
}

platform::ParticleEffect& AddConfetti(GameObject& root, const char* name, glm::vec3 at, glm::vec4 colour,
                                      std::uint32_t seed) {
    GameObject& object = root.scene().CreateObject(name, &root);
    object.transform().SetLocalPosition(at);
    object.transform().SetLocalEulerAngles(glm::vec3(-80, 0, 0));  // forward (+z) turned up into the air
    return object.AddComponent<platform::ParticleEffect>(Confetti(colour, seed));
}

void BuildFinish(GameObject& root) {
    StreetLook::AddArch(root);

    // One object is both the "WIN" volume the player touches and the zone `Win` listens to.
    GameObject& zone = root.scene().CreateObject("WIN", &root);
    zone.SetTag("WIN");
    zone.transform().SetLocalPosition(glm::vec3(0, 2, 0));
    zone.AddComponent<platform::BoxCollider>(glm::vec3(12, 4, 1)).SetTrigger(true);
    auto& trigger = zone.AddComponent<game::Trigger>();

    auto& win = root.AddComponent<game::Win>();
    win.trigger1 = trigger;
    // Under the banner and on either side of where the player stops, so the cheering player's
    // camera has them all in view, on a tall phone too.
    win.win =
        AddConfetti(root, "confetti left", glm::vec3(-2.2f, 5.6f, 0.3f), glm::vec4(1, 0.25f, 0.3f, 1), 11);
    win.win2 =
        AddConfetti(root, "confetti right", glm::vec3(2.2f, 5.6f, 0.3f), glm::vec4(0.2f, 0.6f, 1, 1), 12);
    win.win3 = AddConfetti(root, "confetti low left", glm::vec3(-2.5f, 0.2f, 1.2f),
                           glm::vec4(1, 0.85f, 0.2f, 1), 13);
    win.win4 = AddConfetti(root, "confetti low right", glm::vec3(2.5f, 0.2f, -2.2f),
                           glm::vec4(0.3f, 0.95f, 0.4f, 1), 14);
}

}  // namespace

const platform::Prefab& Finish::Template() {
    static const platform::Prefab prefab("Finish", BuildFinish);
    return prefab;
}

}  // namespace content
