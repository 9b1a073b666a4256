#include "content/WorkerBlocks.hpp"

#include "common/SoundCues.hpp"
#include "content/ArtCharacter.hpp"
#include "content/ArtDropShadow.hpp"
#include "content/ArtFaller.hpp"
#include "content/ArtHammerLook.hpp"
#include "content/ArtSeeThrough.hpp"
#include "content/BlockKit.hpp"
#include "content/HazardLook.hpp"
#include "content/PoseClips.hpp"
#include "hazards/Gangster.hpp"
#include "hazards/Hammer.hpp"
#include "hazards/TreeCut.hpp"
#include "hazards/Trigger.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Scene.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/effects/ParticleEffect.hpp"
#include "platform/effects/PathFollower.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace content {

namespace {

using platform::AnimatorCondition;
using platform::GameObject;
using platform::RigidbodyConstraints;

platform::ParticleSettings Dust() {
    platform::ParticleSettings s;
    s.duration = 0.3f;
    s.emissionRate = 0;
    s.bursts = {{0, 40}};
    s.maxParticles = 40;
    s.lifetime = 0.9f;
    s.startSpeed = 4;
    s.speedVariation = 0.5f;
    s.spreadAngle = 85;
    s.gravityModifier = 0.3f;
    s.startSize = 0.4f;
    s.endSize = 1.2f;
    s.startColour = glm::vec4(0.7f, 0.65f, 0.55f, 0.8f);
    s.endColour = glm::vec4(0.7f, 0.65f, 0.55f, 0);
    return s;
}

// A pile driver on the centre line at z = 12: it rests 0.2 to 1.5 s, is thrown up, and smashes
// down 1.5 to 3.5 s later. The low zone catches its landing; the tall high zone is entered once
// on the way up and left only on the way down, so each flight has one throw down. Its head is
// drawn apart from its body, kept in view at the top of the frame while it flies high.
void BuildHammer(GameObject& root) {
    BlockKit::LayRoad(root, 24);
    HazardLook::DrawGantry(BlockKit::Child(root, "Frame", glm::vec3(0, 0, 12)), 11);
    GameObject& head = BlockKit::Child(root, "Hammer", glm::vec3(0, 0.75f, 12));
    auto& body = head.AddComponent<platform::Rigidbody>();
    body.SetMass(50);
    body.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                        RigidbodyConstraints::FreezeRotation);
    BlockKit::SolidHazard(head, glm::vec3(2.2f, 1.5f, 1.6f));
    GameObject& look = BlockKit::Child(root, "HammerLook", head.transform().localPosition());
    HazardLook::Draw(look, HazardLook::HammerHead());
    look.AddComponent<ArtHammerLook>().head = head;
    look.AddComponent<ArtFaller>();
    look.AddComponent<ArtSeeThrough>();  // thrown up past the camera
    auto& shadow = BlockKit::Child(root, "HammerShadow", glm::vec3(0, 0, 12)).AddComponent<ArtDropShadow>();
    shadow.reach = 1;
    shadow.fromHeight = ArtHammerLook::kTrueUpTo + ArtHammerLook::kRoom;
    shadow.size = 2.6f;
    GameObject& dust = BlockKit::Child(root, "Dust", glm::vec3(0, 0.1f, 12));
    dust.transform().SetLocalEulerAngles(glm::vec3(-90, 0, 0));  // forward points up
    head.AddComponent<platform::AudioSource>(std::string(game::cue::kHammer));
    auto& hammer = head.AddComponent<game::Hammer>();
    hammer.explosion = dust.AddComponent<platform::ParticleEffect>(Dust());
    hammer.trigger1 =
        &BlockKit::Zone(root, "HammerLanding", glm::vec3(0, 0.6f, 12), glm::vec3(3, 1.2f, 2.4f));
    hammer.trigger2 = &BlockKit::Zone(root, "HammerTop", glm::vec3(0, 34, 12), glm::vec3(3, 50, 2.4f));
}

// A half-cut tree on the left kerb at z = 11, leaning 30 degrees over the road: it stands 1 to
// 3 s while the cutter digs, then topples across the centre line in about 1.5 s and lies there
// until the next dig, 2 to 5 s after it was let go.
void BuildTreeCutter(GameObject& root) {
    BlockKit::LayRoad(root, 22);
    // The body's origin is the trunk's middle (the foot rests on the kerb at x = -8.5), so the
    // lean topples it.
    GameObject& tree = BlockKit::Child(root, "Tree", glm::vec3(-6, 4.33f, 11));
    tree.transform().SetLocalEulerAngles(glm::vec3(0, 0, -30));
    auto& body = tree.AddComponent<platform::Rigidbody>();
    body.SetMass(30);
    body.SetKinematic(true);
    BlockKit::SolidHazard(tree, glm::vec3(0.6f, 10, 0.6f));
    HazardLook::Draw(tree, HazardLook::Trunk());
    // The crown is drawn only, so the trunk lands flat across the road instead of on it.
    HazardLook::Draw(BlockKit::Child(tree, "Crown", glm::vec3(0, 5.8f, 0)), HazardLook::Crown());

    GameObject& cutter = BlockKit::Child(root, "Cutter", glm::vec3(-8.8f, 1, 12.2f), 120);
    auto& anim = cutter.AddComponent<platform::Animator>(WorkerBlocks::CutterController());
    ArtCharacter::Dress(cutter, ArtCharacter::Cutter(), -1, anim, PoseClips::Cutter());
    cutter.AddComponent<platform::AudioSource>(std::string(game::cue::kSaw));
    auto& cut = cutter.AddComponent<game::TreeCut>();
    cut.cutterAnim = anim;
    cut.tree = tree;
}

// A fighter patrols across the road at z = 11 (2.5 units a second, edge to edge); once the
// player has got past him and into his zone he stops and fights.
constexpr float kFighterLook = 1.3f;  // the look's size over the body's

void BuildFighter(GameObject& root) {
    BlockKit::LayRoad(root, 24);
    GameObject& a = BlockKit::Child(root, "Waypoint", glm::vec3(5, 1, 11));
    GameObject& b = BlockKit::Child(root, "Waypoint", glm::vec3(-5, 1, 11));
    GameObject& fighter = BlockKit::Child(root, "Fighter", glm::vec3(-5, 1, 11));
    fighter.AddComponent<platform::Rigidbody>().SetKinematic(true);
    BlockKit::SolidHazard(fighter, glm::vec3(0.8f, 2, 0.8f));
    auto& anim = fighter.AddComponent<platform::Animator>(WorkerBlocks::FighterController());
    // Drawn a head taller than his body is: a brute who reads at a phone's size from afar.
    ArtCharacter::Dress(fighter, ArtCharacter::Fighter(), -1, anim, PoseClips::Fighter())
        .transform()
        .SetLocalScale(glm::vec3(kFighterLook));
    auto& path =
        fighter.AddComponent<platform::PathFollower>(platform::PathFollower::Settings{2.5f, true, true});
    path.SetWaypoints(std::vector<platform::Ref<GameObject>>{&a, &b});
    fighter.AddComponent<platform::AudioSource>(std::string(game::cue::kPunches));
    auto& gangster = fighter.AddComponent<game::Gangster>();
    gangster.waypoints = path;
    gangster.anim = anim;
    gangster.trigger1 = &BlockKit::Zone(root, "FightZone", glm::vec3(0, 1.5f, 14.8f), glm::vec3(4, 3, 2));
}

}  // namespace

const platform::Prefab& WorkerBlocks::Hammer() {
    static const platform::Prefab prefab("hammer", BuildHammer);
    return prefab;
}

const platform::Prefab& WorkerBlocks::TreeCutter() {
    static const platform::Prefab prefab("treecutter", BuildTreeCutter);
    return prefab;
}

const platform::Prefab& WorkerBlocks::Fighter() {
    static const platform::Prefab prefab("fighter", BuildFighter);
    return prefab;
}

std::shared_ptr<const platform::AnimatorController> WorkerBlocks::CutterController() {
    static const auto controller = [] {
        auto c = std::make_shared<platform::AnimatorController>();
        c->AddTrigger("dig").AddTrigger("idle");
        c->AddState("Idle", 1.5f).AddState("Dig", 0.8f).SetDefaultState("Idle");
        c->AddAnyStateTransition("Dig", {AnimatorCondition::If("dig")}, 0.15f, true);
        c->AddAnyStateTransition("Idle", {AnimatorCondition::If("idle")}, 0.15f, true);
        return std::shared_ptr<const platform::AnimatorController>(c);
    }();
    return controller;
}

std::shared_ptr<const platform::AnimatorController> WorkerBlocks::FighterController() {
    static const auto controller = [] {
        auto c = std::make_shared<platform::AnimatorController>();
        c->AddTrigger("walking").AddTrigger("idle").AddTrigger("fight");
        c->AddState("Walk", 0.8f).AddState("Idle", 1.5f).AddState("Fight", 0.6f).SetDefaultState("Walk");
        c->AddAnyStateTransition("Walk", {AnimatorCondition::If("walking")}, 0.2f);
        c->AddAnyStateTransition("Idle", {AnimatorCondition::If("idle")}, 0.2f);
        c->AddAnyStateTransition("Fight", {AnimatorCondition::If("fight")}, 0.1f, true);
        return std::shared_ptr<const platform::AnimatorController>(c);
    }();
    return controller;
}

}  // namespace content
