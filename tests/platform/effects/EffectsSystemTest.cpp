/*
 * Checks how the effects of a scene behave together: when a trigger set during updates is acted
 * on, which particle effects the system lists, and what happens when one effect switches another
 * off. Small components act from OnUpdate or OnEffectStopped while the world is stepped, and the
 * results are read from the animators, the effects and the scene's EffectsSystem.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/effects/EffectsSystem.hpp"
#include "platform/effects/ParticleEffect.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::Animator;
using platform::AnimatorCondition;
using platform::AnimatorController;
using platform::EffectsSystem;
using platform::GameObject;
using platform::ParticleEffect;
using testing_support::TestWorld;

// Sets a trigger from its OnUpdate at a given frame.
struct Setter : platform::Component {
    // Holds a reference to the caller's pointer and not its value, so a Setter can be added while
    // the pointer is still null. The pointer has to be filled in before the chosen frame.
    explicit Setter(Animator*& target, int frame) : target(target), frame(frame) {}
    Animator*& target;
    int frame;
    int seen = 0;
    void OnUpdate() override {
        if (++seen == frame) target->SetTrigger("go");
    }
};

std::shared_ptr<AnimatorController> TwoStates() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("go").AddState("a").AddState("b");
    c->AddTransition("a", "b", {AnimatorCondition::If("go")});
    return c;
}

struct OrderCase {
    const char* name;
    bool setterFirst;  // the setter's object was made before the animator's
};

class EffectsOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(EffectsOrderTest, ASetDuringAFrameTakesEffectAtTheNextWhateverTheOrder) {
    TestWorld world(0.05f);
    Animator* animator = nullptr;
    GameObject& first = world.scene().CreateObject("first");
    GameObject& second = world.scene().CreateObject("second");
    GameObject& setterObject = GetParam().setterFirst ? first : second;
    GameObject& animatorObject = GetParam().setterFirst ? second : first;
    setterObject.AddComponent<Setter>(animator, 2);
    animator = &animatorObject.AddComponent<Animator>(TwoStates());
    // Both orders must give "a" here and "b" one frame later; a result that depended on which
    // object was made first would fail one of the two cases.
    world.Step(2);  // set in the second frame's updates
    EXPECT_EQ(animator->currentState(), "a");
    world.Step();
    EXPECT_EQ(animator->currentState(), "b");
}

INSTANTIATE_TEST_SUITE_P(Cases, EffectsOrderTest,
                         ::testing::Values(OrderCase{"SetterFirst", true}, OrderCase{"AnimatorFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EffectsSystemTest, TheRendererSeesOnlyEnabledEffects) {
    TestWorld world(0.05f);
    GameObject& a = world.scene().CreateObject("a");
    GameObject& b = world.scene().CreateObject("b");
    GameObject& c = world.scene().CreateObject("c");
    ParticleEffect& ea = a.AddComponent<ParticleEffect>();
    b.AddComponent<ParticleEffect>();
    c.AddComponent<ParticleEffect>();
    const EffectsSystem& system = EffectsSystem::Of(world.scene());
    b.SetActive(false);
    platform::Destroy(c);
    world.Step();
    EXPECT_EQ(system.particleEffects(), (std::vector<ParticleEffect*>{&ea}));
    // No step follows: enabling puts the effect back in the list at once. The size is 2 and not 3
    // because the destroyed one stays out.
    b.SetActive(true);
    EXPECT_EQ(system.particleEffects().size(), 2u);
}

TEST(EffectsSystemTest, AnEffectSwitchedOffByAnotherDuringThePassIsSkipped) {
    // The first effect's stop handler turns the second one off within the same pass.
    struct SwitchOff : platform::Component {
        GameObject* other = nullptr;
        void OnEffectStopped() override { other->SetActive(false); }
    };
    TestWorld world(0.05f);
    GameObject& a = world.scene().CreateObject("a");
    GameObject& b = world.scene().CreateObject("b");
    platform::ParticleSettings s;
    s.duration = 0.1f;
    s.emissionRate = 0;
    s.reportStop = true;
    ParticleEffect& ea = a.AddComponent<ParticleEffect>(s);
    a.AddComponent<SwitchOff>().other = &b;
    // Left alone, b's effect would run for 5 s, so finding it over after 0.5 s comes from a's
    // handler, which runs when the 0.1 s effect stops.
    s.duration = 5;
    ParticleEffect& eb = b.AddComponent<ParticleEffect>(s);
    ea.Play();
    eb.Play();
    world.Run(0.5);
    EXPECT_FALSE(eb.isPlaying());
    // The first effect has finished but is still listed: the list goes by enabled, not by playing.
    EXPECT_EQ(EffectsSystem::Of(world.scene()).particleEffects(), (std::vector<ParticleEffect*>{&ea}));
}

}  // namespace
