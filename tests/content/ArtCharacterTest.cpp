/*
 * Holds the built-in character looks to three kinds of check: the geometry of each mesh, the
 * differences between looks, and the pose a renderer yields once a look is dressed on an object.
 * Geometry checks funnel through ExpectStandingFigure, which adds size and bone rules to
 * art_test::ExpectSound. Looks are compared by content through LookAlike, while pointer comparison
 * is kept for the question of whether a mesh is shared. The pose tests must run a TestWorld before
 * they read a pose, because poses follow elapsed time.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "ArtMeshChecks.hpp"
#include "content/ArtCharacter.hpp"
#include "content/Catalogue.hpp"
#include "content/PoseClips.hpp"
#include "content/WorkerBlocks.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "support/TestWorld.hpp"

namespace {

using content::ArtCharacter;
using content::ArtLook;
using content::ArtOutfit;

// What a look shows: its vertex colours (rounded) and its size.
std::set<std::tuple<int, int, int>> Colours(const platform::Mesh& mesh) {
    // A set drops order and repeats, so the same paints spread differently over a body compare
    // equal here.
    std::set<std::tuple<int, int, int>> colours;
    for (const glm::vec4& c : mesh.colors()) {
        // The cast truncates to steps of 1/64, which hides tiny float differences: 0.50 and 0.51
        // both give 32, while 0.52 gives 33.
        colours.insert({static_cast<int>(c.r * 64), static_cast<int>(c.g * 64), static_cast<int>(c.b * 64)});
    }
    return colours;
}

bool LookAlike(const ArtLook& a, const ArtLook& b) {
    // The vertex count catches a changed shape that reuses the same colours. The material
    // comparison catches a tint or glow that never reaches the vertex colours.
    return Colours(*a.mesh) == Colours(*b.mesh) && a.mesh->vertexCount() == b.mesh->vertexCount() &&
           a.material->color == b.material->color && a.material->emission == b.material->emission;
}

// Sound, standing on the origin, person-sized, every part on its bone.
void ExpectStandingFigure(const platform::Mesh& mesh, const std::string& what) {
    SCOPED_TRACE(what);
    // A fatal failure inside ExpectSound returns only from that helper, so the size and bone
    // checks below still run and report.
    art_test::ExpectSound(mesh, what);
    EXPECT_NEAR(mesh.bounds().min.y, 0, 0.02f) << "feet on the ground";
    EXPECT_GT(mesh.bounds().max.y, 1.8f);
    EXPECT_LT(mesh.bounds().max.y, 2.4f);
    // Measures the corner (max x, max z) as seen from above: 0.9 and 0.7 give about 1.14, which
    // passes.
    EXPECT_LT(glm::length(glm::vec2(mesh.bounds().max.x, mesh.bounds().max.z)), 1.2f);
    std::set<int> bones(mesh.bones().begin(), mesh.bones().end());
    for (int bone = 0; bone < ArtCharacter::kBoneCount; ++bone)
        EXPECT_TRUE(bones.count(bone)) << "bone " << bone;
    // The set is ordered, so its last element is the highest bone index used. The loop above
    // proves that no bone is left out, and this proves that no vertex names a bone beyond the
    // last.
    EXPECT_LT(*bones.rbegin(), ArtCharacter::kBoneCount);
}

// Adds the facing rule to the standing rules. It is separate because the catalogue characters are
// held to ExpectStandingFigure alone.
void ExpectCharacterShape(const platform::Mesh& mesh, const std::string& what) {
    ExpectStandingFigure(mesh, what);
    SCOPED_TRACE(what);
    // The face looks along +z: the nose stands out in front.
    float headFront = -1;
    // Bones and positions run in parallel, one bone index per vertex. A mesh without head vertices
    // leaves headFront at -1 and fails the check below.
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        if (mesh.bones()[i] == ArtCharacter::kHead) headFront = std::max(headFront, mesh.positions()[i].z);
    }
    EXPECT_GT(headFront, 0.19f);
}

TEST(ArtCharacterTest, OutfitsMakeSoundSixBonedCharacters) {
    ArtOutfit tall;
    tall.headwear = content::ArtHeadwear::chefHat;
    tall.extra = content::ArtExtra::coat;
    ArtOutfit broad;
    broad.build = 1.25f;
    broad.hair = content::ArtHair::curly;
    broad.tool = content::ArtTool::axe;
    ExpectCharacterShape(*ArtCharacter::Build(ArtOutfit{}).mesh, "plain");
    ExpectCharacterShape(*ArtCharacter::Build(tall).mesh, "chef hat and coat");
    ExpectCharacterShape(*ArtCharacter::Build(broad).mesh, "broad, curly, with an axe");
    ExpectCharacterShape(*ArtCharacter::Fighter().mesh, "fighter");
    ExpectCharacterShape(*ArtCharacter::Cutter().mesh, "cutter");
    for (int i = 0; i < ArtCharacter::kPassersBy; ++i)
        ExpectCharacterShape(*ArtCharacter::PasserBy(i).mesh, "passer-by");
}

TEST(ArtCharacterTest, OneChangedPieceChangesTheLook) {
    const ArtLook plain = ArtCharacter::Build(ArtOutfit{});
    ArtOutfit shirt;
    shirt.shirt = glm::vec4(0.9f, 0.1f, 0.1f, 1);
    ArtOutfit cap;
    cap.headwear = content::ArtHeadwear::cap;
    ArtOutfit glow;
    glow.emission = glm::vec3(0, 0.3f, 0.3f);
    // Each outfit changes a single field of the default, so a failure means that this one piece
    // has no visible effect.
    for (const ArtOutfit& o : {shirt, cap, glow}) EXPECT_FALSE(LookAlike(plain, ArtCharacter::Build(o)));
    EXPECT_TRUE(LookAlike(plain, ArtCharacter::Build(ArtOutfit{})));
    // Equal outfits look alike and still get separate meshes, unlike PasserBy, whose meshes are
    // shared.
    EXPECT_NE(plain.mesh, ArtCharacter::Build(ArtOutfit{}).mesh) << "every build is the caller's own";
}

TEST(ArtCharacterTest, EveryCatalogueCharacterLooksDifferent) {
    const auto& all = content::Catalogue::Characters().charactors;
    // The minimum keeps the pair loop from passing on an empty or very short catalogue.
    ASSERT_GE(all.size(), 6u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        ExpectStandingFigure(*all[i].mesh, all[i].ID);
        // Starting at i + 1 compares each pair once and never a character with itself: six
        // characters make 15 pairs.
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            EXPECT_FALSE(LookAlike({all[i].mesh, all[i].mat}, {all[j].mesh, all[j].mat}))
                << all[i].ID << " / " << all[j].ID;
        }
    }
}

TEST(ArtCharacterTest, StreetPeopleLookDifferent) {
    std::vector<ArtLook> people{ArtCharacter::Fighter(), ArtCharacter::Cutter()};
    for (int i = 0; i < ArtCharacter::kPassersBy; ++i) people.push_back(ArtCharacter::PasserBy(i));
    for (std::size_t i = 0; i < people.size(); ++i) {
        for (std::size_t j = i + 1; j < people.size(); ++j)
            EXPECT_FALSE(LookAlike(people[i], people[j])) << i << "/" << j;
    }
    EXPECT_EQ(ArtCharacter::PasserBy(1).mesh, ArtCharacter::PasserBy(1 + ArtCharacter::kPassersBy).mesh);
    // Indices wrap below zero too. A bare % would not do, since -1 % n stays -1 in C++.
    EXPECT_EQ(ArtCharacter::PasserBy(-1).mesh, ArtCharacter::PasserBy(ArtCharacter::kPassersBy - 1).mesh);
}

// Returns the largest difference between matching matrix columns over all bones, so a turn or a
// shift of a single bone is enough to show. Both poses need the same number of bones.
float BoneDistance(const platform::Pose& a, const platform::Pose& b) {
    float most = 0;
    for (std::size_t i = 0; i < a.bones.size(); ++i) {
        for (int c = 0; c < 4; ++c) most = std::max(most, glm::length(a.bones[i][c] - b.bones[i][c]));
    }
    return most;
}

// A dressed body stands on its feet below its centre and is posed by its animator's state.
TEST(ArtCharacterTest, ADressedFighterFollowsHisAnimator) {
    testing_support::TestWorld world;
    platform::GameObject& fighter = world.scene().CreateObject("Fighter");
    auto& anim = fighter.AddComponent<platform::Animator>(content::WorkerBlocks::FighterController());
    platform::GameObject& model =
        ArtCharacter::Dress(fighter, ArtCharacter::Fighter(), -1, anim, content::PoseClips::Fighter());
    EXPECT_EQ(model.transform().localPosition(), glm::vec3(0, -1, 0));
    anim.SetTrigger("fight");
    world.Run(1);
    // Fatal on purpose: in another state, timeInState() would be a time in the wrong clip and the
    // comparison below would mean nothing.
    ASSERT_EQ(anim.currentState(), "Fight");
    auto* renderer = model.GetComponent<platform::SkinnedMeshRenderer>();
    ASSERT_TRUE(renderer && renderer->hasPoseHook());
    platform::Pose expected;
    // Taking the time from the animator itself keeps the test independent of how much of the
    // second went by before the state changed.
    content::PoseClips::Fight(anim.timeInState(), expected);
    EXPECT_LT(BoneDistance(renderer->EvaluatePose(), expected), 1e-4f);
}

TEST(ArtCharacterTest, APasserByWalksOnTheGameClock) {
    testing_support::TestWorld world;
    platform::GameObject& walker = world.scene().CreateObject("Walker");
    auto* renderer = ArtCharacter::DressWalking(walker, ArtCharacter::PasserBy(2), -0.9f)
                         .GetComponent<platform::SkinnedMeshRenderer>();
    world.Run(0.1);
    const platform::Pose early = renderer->EvaluatePose();
    // Half a cycle puts the legs furthest from where they were. A whole cycle would bring back the
    // early pose and a distance near zero.
    world.Run(content::PoseClips::kWalkCycle / 2);
    EXPECT_GT(BoneDistance(early, renderer->EvaluatePose()), 0.05f) << "the legs have swapped";
}

}  // namespace
