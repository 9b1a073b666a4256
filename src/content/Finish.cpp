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

// Confetti keeps coming through the whole celebration: cannons on the road shoot it up to about
// the banner, and the banner sheds more that drifts down around the cheering player.
platform::ParticleSettings Confetti(glm::vec4 colour, std::uint32_t seed, bool fromBanner) {
    platform::ParticleSettings s;
    s.duration = 4.5f;
    s.emissionRate = fromBanner ? 22 : 18;
    s.bursts = {{0.0f, 30}};
    s.maxParticles = 150;
    s.calmShare = 0.25f;  // a few still say "you made it"
    s.lifetime = fromBanner ? 3.0f : 2.2f;
    s.startSpeed = fromBanner ? 1.2f : 5.5f;
    s.speedVariation = 0.4f;
    s.spreadAngle = fromBanner ? 70 : 30;
    s.gravityModifier = fromBanner ? 0.12f : 0.4f;
    s.startSize = 0.25f;
    s.endSize = 0.15f;
    s.startColour = colour;
    s.endColour = glm::vec4(glm::vec3(colour), 0);
    s.seed = seed;
    return s;
}

platform::ParticleEffect& AddConfetti(GameObject& root, const char* name, glm::vec3 at, glm::vec4 colour,
                                      std::uint32_t seed) {
    const bool fromBanner = at.y > 2;
    GameObject& object = root.scene().CreateObject(name, &root);
    object.transform().SetLocalPosition(at);
    // Forward (+z) turned up into the air, or down from the banner.
    object.transform().SetLocalEulerAngles(glm::vec3(fromBanner ? 80 : -80, 0, 0));
    return object.AddComponent<platform::ParticleEffect>(Confetti(colour, seed, fromBanner));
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
