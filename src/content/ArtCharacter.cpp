/*
 * Turns outfit descriptions into skinned characters and hangs them on game objects. The outfit
 * functions feed Build, which gathers the parts into one mesh and pairs it with a material; the
 * stock looks are built on first request and shared from then on. Dress puts a look on a child
 * object of the body, and DressWalking adds a clock-driven walk on top of that.
 */
#include "content/ArtCharacter.hpp"

#include <array>

#include "content/ArtBodyParts.hpp"
#include "content/ArtPalette.hpp"
#include "content/PoseClips.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/render/AnimatorPose.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"

namespace content {

namespace {

using P = ArtPalette;

// A field that a case leaves out keeps ArtOutfit's default, such as the skin in case 0 or the
// shoes in the last one. Variant 3 lands in the default branch, so raising kPassersBy without
// adding a case would repeat the yellow tee.
ArtOutfit PasserByOutfit(int variant) {
    ArtOutfit o;
    switch (variant) {
        case 0:
            o.name = "passer-by: green jacket, grey trousers";
            o.shirt = ArtRgb(70, 160, 96), o.sleeves = ArtRgb(58, 140, 84),
            o.trousers = ArtRgb(110, 110, 120);
            o.shoes = ArtRgb(60, 44, 36), o.hair = ArtHair::shortCut, o.hairColour = ArtRgb(40, 30, 24);
            break;
        case 1:
            o.name = "passer-by: purple dress, long hair";
            o.skin = ArtRgb(176, 118, 84), o.shirt = ArtRgb(168, 70, 160), o.sleeves = ArtRgb(150, 60, 146);
            o.trousers = ArtRgb(150, 60, 146), o.shoes = ArtRgb(30, 30, 34), o.hair = ArtHair::longHair;
            o.hairColour = ArtRgb(28, 22, 20), o.extra = ArtExtra::scarf,
            o.extraColour = ArtRgb(250, 200, 60);
            break;
        case 2:
            o.name = "passer-by: navy coat, beanie";
            o.skin = ArtRgb(240, 200, 170), o.shirt = ArtRgb(50, 70, 140), o.sleeves = ArtRgb(44, 62, 126);
            o.trousers = ArtRgb(60, 60, 66), o.shoes = ArtRgb(120, 70, 40), o.headwear = ArtHeadwear::beanie;
            o.headwearColour = ArtRgb(220, 80, 60);
            break;
        default:
            o.name = "passer-by: yellow tee, curly hair, backpack";
            o.skin = ArtRgb(120, 80, 56), o.shirt = ArtRgb(246, 196, 60), o.sleeves = ArtRgb(236, 184, 50);
            o.trousers = ArtRgb(70, 90, 120), o.hair = ArtHair::curly, o.hairColour = ArtRgb(24, 20, 18);
            o.extra = ArtExtra::backpack, o.extraColour = ArtRgb(60, 150, 200);
            break;
    }
    return o;
}

ArtOutfit FighterOutfit() {
    ArtOutfit o;
    // Loud colours, not dark ones: he stands out against the asphalt from far down the street.
    o.name = "street fighter: red tank top, bald, yellow scarf";
    // Sleeves in the skin's own colour make the arms look bare under the tank top, so change the
    // two together.
    o.skin = ArtRgb(200, 140, 100), o.shirt = P::kRed, o.sleeves = ArtRgb(200, 140, 100);
    o.trousers = ArtRgb(236, 236, 228), o.shoes = ArtRgb(20, 20, 22), o.hair = ArtHair::bald;
    o.extra = ArtExtra::scarf, o.extraColour = P::kYellow, o.build = 1.25f;
    return o;
}

ArtOutfit CutterOutfit() {
    ArtOutfit o;
    o.name = "tree cutter: red plaid shirt, orange helmet, chainsaw";
    o.skin = ArtRgb(230, 180, 140), o.shirt = ArtRgb(196, 48, 44), o.sleeves = ArtRgb(196, 48, 44);
    // Only the hair's colour is chosen here; its style stays at the outfit's default.
    o.trousers = ArtRgb(70, 80, 110), o.shoes = ArtRgb(90, 60, 36), o.hairColour = ArtRgb(120, 70, 30);
    o.extra = ArtExtra::plaid, o.extraColour = ArtRgb(40, 30, 30);
    o.headwear = ArtHeadwear::helmet, o.headwearColour = P::kOrange, o.tool = ArtTool::chainsaw;
    return o;
}

}  // namespace

ArtLook ArtCharacter::Build(const ArtOutfit& outfit) {
    platform::MeshBuilder builder("character " + outfit.name);
    ArtBodyParts::AddBody(builder, outfit);
    ArtBodyParts::AddExtra(builder, outfit);
    ArtBodyParts::AddHead(builder, outfit);
    ArtBodyParts::AddTool(builder, outfit);
    ArtLook look;
    look.mesh = builder.Build();
    look.material = std::make_shared<platform::Material>(outfit.name, outfit.tint, outfit.emission);
    return look;
}

// The set is built whole on the first call and lives until the program ends, so the returned
// reference stays valid. The material is shared too: changing it through one passer-by changes
// every other one with the same look.
const ArtLook& ArtCharacter::PasserBy(int variant) {
    static const std::array<ArtLook, kPassersBy> looks = [] {
        std::array<ArtLook, kPassersBy> made;
        for (int i = 0; i < kPassersBy; ++i) made[static_cast<std::size_t>(i)] = Build(PasserByOutfit(i));
        return made;
    }();
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1,
    // then 3, and stays 3, while 5 gives 1, then 5, then 1.
    return looks[static_cast<std::size_t>(((variant % kPassersBy) + kPassersBy) % kPassersBy)];
}

const ArtLook& ArtCharacter::Fighter() {
    static const ArtLook look = Build(FighterOutfit());
    return look;
}

const ArtLook& ArtCharacter::Cutter() {
    static const ArtLook look = Build(CutterOutfit());
    return look;
}

platform::GameObject& ArtCharacter::Dress(platform::GameObject& body, const ArtLook& look, float footY,
                                          platform::Ref<platform::Animator> animator,
                                          std::shared_ptr<const platform::AnimatorPose> clips) {
    platform::GameObject& model = body.scene().CreateObject("model", &body);
    // The mesh has its feet at the origin, so a body whose origin is one unit above the ground
    // needs a footY of -1.
    model.transform().SetLocalPosition(glm::vec3(0, footY, 0));
    auto& renderer = model.AddComponent<platform::SkinnedMeshRenderer>(look.mesh, look.material);
    // The clips alone decide whether a hook is set; an animator passed without them has no effect.
    if (clips) renderer.SetPoseHook(platform::AnimatorPose::Hook(animator, std::move(clips)));
    return model;
}

platform::GameObject& ArtCharacter::DressWalking(platform::GameObject& body, const ArtLook& look,
                                                 float footY) {
    platform::GameObject& model = Dress(body, look, footY);
    // Dress was given no clips and so set no hook, and it has just added the renderer, so the
    // lookup finds it. The hook captures nothing and reads the clock whenever it runs, so walkers
    // posed in the same frame get the same time.
    model.GetComponent<platform::SkinnedMeshRenderer>()->SetPoseHook(
        [](platform::Pose& pose) { PoseClips::Walk(static_cast<float>(platform::Time::time()), pose); });
    return model;
}

}  // namespace content
