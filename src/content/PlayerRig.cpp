/*
 * Builds the player and the camera rig, each driven by an animator whose state graph is made once
 * and shared. The player object carries the body, collider and controller, while its child model
 * carries what is seen and heard: animator, skinned mesh and footsteps. The model is built first
 * because the controller is then given its animator and renderer. The camera rig works the same
 * way, with the state on the rig and the camera below it reading that state to choose a shot.
 */
#include "content/PlayerRig.hpp"

#include "content/ArtCameraFollow.hpp"
#include "content/Footsteps.hpp"
#include "content/PoseClips.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/core/Scene.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/effects/AnimatorController.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/AnimatorPose.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "player/PlayerController.hpp"

namespace content {

namespace {

using platform::AnimatorCondition;
using platform::GameObject;

// The model's origin is at the feet, one unit below the player's centre.
GameObject& BuildModel(GameObject& player) {
    GameObject& model = player.scene().CreateObject("model", &player);
    model.transform().SetLocalPosition(glm::vec3(0, -1, 0));
    // The animator has to exist before the renderer and the footsteps, as the pose hook and
    // steps.animator both refer to it.
    auto& animator = model.AddComponent<platform::Animator>(PlayerRig::CharacterController());
    // The outfit is put on at start-up; until then a plain stand-in.
    static const auto standIn = platform::MeshBuilder::Box(glm::vec3(0.7f, 1.8f, 0.5f));
    static const auto grey = std::make_shared<platform::Material>("stand-in", glm::vec4(0.6f, 0.6f, 0.6f, 1));
    model.AddComponent<platform::SkinnedMeshRenderer>(standIn, grey)
        .SetPoseHook(platform::AnimatorPose::Hook(animator, PoseClips::Character()));
    auto& steps = model.AddComponent<Footsteps>();
    steps.animator = animator;
    steps.cycle = PoseClips::kWalkCycle;
    steps.firstStep = PoseClips::kWalkCycle / 4;  // the legs are furthest apart a quarter in
    return model;
}

}  // namespace

std::shared_ptr<const platform::AnimatorController> PlayerRig::CharacterController() {
    static const auto controller = [] {
        auto c = std::make_shared<platform::AnimatorController>();
        c->AddBool("walk").AddTrigger("idle").AddTrigger("die").AddTrigger("win").AddTrigger("wave");
        // Footsteps looks for the state by the name "Walk", so renaming it here alone would
        // silence the steps.
        c->AddState("Idle", 2.0f).AddState("Walk", 0.8f).AddState("Die", 1.0f, false);
        c->AddState("Win", 1.2f).AddState("Wave", 1.5f, false);
        // Die and Win have no timed way out; the character holds them until another trigger fires,
        // such as "idle" for a new run.
        c->AddAnyStateTransition("Die", {AnimatorCondition::If("die")}, 0.1f);
        c->AddAnyStateTransition("Win", {AnimatorCondition::If("win")}, 0.2f);
        c->AddAnyStateTransition("Idle", {AnimatorCondition::If("idle")}, 0.2f, true);
        c->AddAnyStateTransition("Wave", {AnimatorCondition::If("wave")}, 0.2f, true);
        // Walking is entered from Idle alone. If "walk" is set during a Wave, the character
        // finishes waving, passes through Idle and only then sets off.
        c->AddTransition("Idle", "Walk", {AnimatorCondition::If("walk")}, 0.15f);
        c->AddTransition("Walk", "Idle", {AnimatorCondition::IfNot("walk")}, 0.15f);
        // No condition, just the exit time of 1.5, which matches the length of Wave; change the
        // two together.
        c->AddTransition("Wave", "Idle", {}, 0.2f, 1.5f);
        return std::shared_ptr<const platform::AnimatorController>(c);
    }();
    return controller;
}

std::shared_ptr<const platform::AnimatorController> PlayerRig::CameraController() {
    static const auto controller = [] {
        auto c = std::make_shared<platform::AnimatorController>();
        // Avatar is a bool and not a trigger because that shot lasts as long as the flag is set.
        // It is reached from Menu only, and while the flag stays true a return to Menu leads
        // straight back to it.
        c->AddTrigger("Menu").AddTrigger("Playing").AddTrigger("Death").AddBool("Avatar");
        c->AddState("Menu").AddState("Playing").AddState("Death").AddState("Avatar");
        c->AddAnyStateTransition("Menu", {AnimatorCondition::If("Menu")}, 0.8f, true);
        c->AddAnyStateTransition("Playing", {AnimatorCondition::If("Playing")}, 0.8f, true);
        c->AddAnyStateTransition("Death", {AnimatorCondition::If("Death")}, 0.6f, true);
        c->AddTransition("Menu", "Avatar", {AnimatorCondition::If("Avatar")}, 0.6f);
        c->AddTransition("Avatar", "Menu", {AnimatorCondition::IfNot("Avatar")}, 0.6f);
        return std::shared_ptr<const platform::AnimatorController>(c);
    }();
    return controller;
}

GameObject& PlayerRig::BuildPlayer(GameObject& parent) {
    platform::Scene& scene = parent.scene();
    // The spawn point hangs on the parent, not on the player, so it stays put while the player
    // walks away.
    GameObject& spawn = scene.CreateObject("PlayerSpawn", &parent);
    spawn.transform().SetPosition(glm::vec3(0, 1, 0));

    GameObject& player = scene.CreateObject("Player", &parent);
    player.SetTag("Player");
    // The collider is 2 high and centred on the player, so a centre at y = 1 puts its underside at
    // 0. The model's offset of -1 brings the feet to the same height.
    player.transform().SetPosition(glm::vec3(0, 1, 0));
    auto& body = player.AddComponent<platform::Rigidbody>();
    body.SetMass(60);
    // Without this, physics could tip the upright box over when something hits it.
    body.SetConstraints(platform::RigidbodyConstraints::FreezeRotation);
    player.AddComponent<platform::BoxCollider>(glm::vec3(0.8f, 2, 0.8f));

    GameObject& model = BuildModel(player);
    auto& controller = player.AddComponent<game::PlayerController>();
    controller.model = model;
    controller.playerSpawnPos = spawn;
    // The cast drops any fraction, so a kWalkSpeed of 3.7 would walk at 3.
    controller.speed = static_cast<int>(kWalkSpeed);
    controller.anim = model.GetComponent<platform::Animator>();
    controller.playerSkinnedMeshRenderer = model.GetComponent<platform::SkinnedMeshRenderer>();
    controller.reviveImmuneMat = std::make_shared<platform::Material>(
        "protected", glm::vec4(1.0f, 0.95f, 0.5f, 0.75f), glm::vec3(0.6f, 0.5f, 0.1f));
    return player;
}

GameObject& PlayerRig::BuildCameraRig(GameObject& parent) {
    platform::Scene& scene = parent.scene();
    GameObject& rig = scene.CreateObject("CameraRig", &parent);
    // The animator belongs on the rig itself, not on the camera: the follow component below and
    // the main scene both fetch it from this object.
    rig.AddComponent<platform::Animator>(CameraController());
    GameObject& camera = scene.CreateObject("Main Camera", &rig);
    camera.AddComponent<platform::Camera>();
    camera.AddComponent<platform::AudioListener>();  // what is seen on the right is heard there
    // The rig's state picks the shot; the main scene names the player it follows.
    camera.AddComponent<ArtCameraFollow>().rig = rig.GetComponent<platform::Animator>();
    return rig;
}

}  // namespace content
