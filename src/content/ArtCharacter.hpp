#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "content/ArtOutfit.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

namespace platform {
class Animator;
class AnimatorPose;
}  // namespace platform

namespace content {

// A character's mesh and material, ready for a SkinnedMeshRenderer (shared mesh + material).
struct ArtLook {
    std::shared_ptr<const platform::Mesh> mesh;
    std::shared_ptr<platform::Material> material;
};

// Characters built from simple shapes. Every character is one skinned mesh, its feet at the
// origin, facing +z, about 1.9 units tall, with six bones, each turning about its joint:
//   kTorso 0 (about kHip with x = 0; the head and arms follow it in the poses), kHead 1 (about
//   kNeck), kArmLeft 2 / kArmRight 3 (about kShoulder, x negated for the right), kLegLeft 4 /
//   kLegRight 5 (about kHip, x negated for the right). "Left" parts are on the +x side.
class ArtCharacter {
public:
    enum Bone { kTorso = 0, kHead = 1, kArmLeft = 2, kArmRight = 3, kLegLeft = 4, kLegRight = 5 };
    static constexpr int kBoneCount = 6;
    static constexpr glm::vec3 kHip{0.14f, 0.86f, 0};
    static constexpr glm::vec3 kShoulder{0.37f, 1.42f, 0};
    static constexpr glm::vec3 kNeck{0, 1.47f, 0};
    static constexpr float kHeight = 1.9f;

    // A fresh mesh and material for the outfit (the caller keeps and shares them).
    static ArtLook Build(const ArtOutfit& outfit);

    // Passers-by, a street fighter and a tree cutter; made once, shared.
    static constexpr int kPassersBy = 4;
    static const ArtLook& PasserBy(int variant);
    static const ArtLook& Fighter();
    static const ArtLook& Cutter();

    // A "model" child of `body` at local height `footY` drawing `look`, posed from `animator`
    // through `clips` (or standing in the rest pose when `clips` is null).
    static platform::GameObject& Dress(platform::GameObject& body, const ArtLook& look, float footY,
                                       platform::Ref<platform::Animator> animator = {},
                                       std::shared_ptr<const platform::AnimatorPose> clips = nullptr);
    // The same, walking for ever on the game clock: for passers-by that need no animator.
    static platform::GameObject& DressWalking(platform::GameObject& body, const ArtLook& look, float footY);
};

}  // namespace content
