/*
 * Drives an animator frame by frame through a test world and checks which state it is in, how long
 * it has been there, how far a blend has come and what it logged. Setting a parameter only stores
 * it; the next world step advances the state's clock and then tests the transitions, so most tests
 * set, step and then read. Controllers are built in code as shared graphs and checked when an
 * animator receives them, and a faulty one is refused with a log line. The last tests cover the
 * record of calls, a ring of fixed size.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/effects/AnimatorController.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::Animator;
using platform::AnimatorCall;
using platform::AnimatorCondition;
using platform::AnimatorController;
using platform::GameObject;
using testing_support::TestWorld;

// A camera rig like the game's: three poses by trigger and a shop pose while a bool holds.
std::shared_ptr<AnimatorController> CameraController(bool selfTransitions = false, float blend = 0) {
    // An animator starts in the first state added, so "Menu" has to stay first: many tests expect
    // it without setting a trigger.
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Menu").AddTrigger("Playing").AddTrigger("Death").AddBool("Avatar");
    c->AddState("Menu").AddState("Playing").AddState("Death").AddState("Shop");
    // Any-state transitions are tried in the order they are added here, which decides the winner
    // when several triggers are pending. With selfTransitions false, one whose target is the
    // current state is passed over and its trigger stays set.
    c->AddAnyStateTransition("Menu", {AnimatorCondition::If("Menu")}, blend, selfTransitions);
    c->AddAnyStateTransition("Playing", {AnimatorCondition::If("Playing")}, blend, selfTransitions);
    c->AddAnyStateTransition("Death", {AnimatorCondition::If("Death")}, blend, selfTransitions);
    // A bool is not used up by a transition as a trigger is, so Shop needs a second transition
    // testing the opposite value to get back out.
    c->AddTransition("Menu", "Shop", {AnimatorCondition::If("Avatar")}, blend);
    c->AddTransition("Shop", "Menu", {AnimatorCondition::IfNot("Avatar")}, blend);
    return c;
}

// Googletest builds a new fixture for each test and each parameter case, so no animator, log line
// or clock carries over from one to the next.
class AnimatorTest : public ::testing::Test {
protected:
    // The object owns the animator, so the reference is good only until the object is destroyed.
    // The name "Camera" appears in the expected log texts further down; changing it breaks them.
    Animator& Make(std::shared_ptr<const AnimatorController> controller) {
        GameObject& o = world.scene().CreateObject("Camera");
        return o.AddComponent<Animator>(std::move(controller));
    }
    // One frame is 0.05 s. The frame counts and times in these tests are worked out from it: 15
    // steps, for example, are 0.75 s.
    TestWorld world{0.05f};
};

TEST_F(AnimatorTest, TriggerFiresItsTransitionAtTheNextFrameAndIsUsedUp) {
    Animator& a = Make(CameraController());
    world.Step();
    EXPECT_EQ(a.currentState(), "Menu");
    a.SetTrigger("Playing");
    EXPECT_EQ(a.currentState(), "Menu");  // not before the effects phase
    EXPECT_TRUE(a.GetTrigger("Playing"));
    world.Step();
    EXPECT_EQ(a.currentState(), "Playing");
    // The controller blends over 0 s here, yet the state just left can still be asked for.
    EXPECT_EQ(a.previousState(), "Menu");
    EXPECT_FALSE(a.GetTrigger("Playing"));
    EXPECT_EQ(a.transitionCount(), 1);
    world.Step(3);
    EXPECT_EQ(a.currentState(), "Playing");  // nothing left to fire
    EXPECT_EQ(a.transitionCount(), 1);
}

TEST_F(AnimatorTest, ResetBeforeTheTransitionCancelsIt) {
    Animator& a = Make(CameraController());
    a.SetTrigger("Death");
    // No frame has run since the set, so no transition has seen the trigger.
    a.ResetTrigger("Death");
    world.Step(2);
    EXPECT_EQ(a.currentState(), "Menu");
    EXPECT_EQ(a.transitionCount(), 0);
}

TEST_F(AnimatorTest, ResetAfterTheTransitionChangesNothing) {
    Animator& a = Make(CameraController());
    a.SetTrigger("Death");
    world.Step();
    // The frame before has already used the trigger up and entered Death. A reset clears the
    // parameter and does not take the transition back.
    a.ResetTrigger("Death");
    world.Step();
    EXPECT_EQ(a.currentState(), "Death");
}

// One setting of the self-transition flag with the outcome expected of it.
struct SelfCase {
    const char* name;
    bool selfTransitions;
    bool reentered;       // time in state starts again
    bool triggerPending;  // still set afterwards
};

// Takes the world and Make from AnimatorTest and adds the case as a parameter; the other
// parameterised fixtures are put together the same way.
class AnimatorSelfTest : public AnimatorTest, public ::testing::WithParamInterface<SelfCase> {};

TEST_P(AnimatorSelfTest, TriggerSetWhileAlreadyInTheTargetState) {
    const SelfCase& c = GetParam();
    Animator& a = Make(CameraController(c.selfTransitions));
    a.SetTrigger("Playing");
    // The first of the five frames enters Playing at time 0 and the other four bring it to 0.2 s.
    // That leaves a time above zero for a re-entry to fall back from.
    world.Step(5);
    ASSERT_EQ(a.currentState(), "Playing");
    const float before = a.timeInState();
    a.SetTrigger("Playing");
    world.Step();
    EXPECT_EQ(a.currentState(), "Playing");
    // Re-entered, the time drops from 0.2 s to 0; otherwise it runs on to 0.25 s.
    EXPECT_EQ(a.timeInState() < before, c.reentered);
    EXPECT_EQ(a.GetTrigger("Playing"), c.triggerPending);
    // Entering Playing the first time is one transition, and a re-entry counts as another although
    // the state's name does not change.
    EXPECT_EQ(a.transitionCount(), c.reentered ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorSelfTest,
                         ::testing::Values(SelfCase{"SelfAllowed", true, true, false},
                                           SelfCase{"SelfNotAllowed", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, APendingTriggerFiresOnceItsTransitionCanRun) {
    // The usual rule: a trigger waits until some transition uses it.
    Animator& a = Make(CameraController(false));
    world.Step();
    a.SetTrigger("Menu");  // already in Menu: nothing to do yet
    world.Step();
    a.SetTrigger("Playing");
    // Both triggers are pending now. Menu's transition comes first in order but leads to the
    // current state, so it is passed over and Playing's runs. A frame later the animator is no
    // longer in Menu, and the trigger that waited takes it back there.
    world.Step();
    EXPECT_EQ(a.currentState(), "Playing");
    world.Step();
    EXPECT_EQ(a.currentState(), "Menu");
    EXPECT_FALSE(a.GetTrigger("Menu"));
}

TEST_F(AnimatorTest, OneTransitionPerFrameInTheOrderTheyWereAdded) {
    Animator& a = Make(CameraController());
    a.SetTrigger("Death");
    a.SetTrigger("Playing");  // its any-state transition was added before Death's
    world.Step();
    EXPECT_EQ(a.currentState(), "Playing");
    EXPECT_TRUE(a.GetTrigger("Death"));
    // Only one transition ran in the frame before, so Death's trigger was left for this one.
    world.Step();
    EXPECT_EQ(a.currentState(), "Death");
}

// The values and states run in parallel: states[i] is the state expected after the frame in which
// values[i] was set.
struct BoolCase {
    const char* name;
    std::vector<bool> values;  // Avatar, one per frame
    std::vector<std::string> states;
};

class AnimatorBoolTest : public AnimatorTest, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(AnimatorBoolTest, BoolConditionsFollowTheValue) {
    const BoolCase& c = GetParam();
    Animator& a = Make(CameraController());
    std::vector<std::string> states;
    for (bool value : c.values) {
        a.SetBool("Avatar", value);
        world.Step();
        states.push_back(a.currentState());
    }
    // Comparing whole lists also catches a change that came a frame early or late, which the last
    // state alone would not show.
    EXPECT_EQ(states, c.states);
}

// In "Flicker" the value changes every frame and the state follows in that same frame: true leads
// Menu to Shop, false leads back to Menu, true to Shop again. The lambda gives each case its name
// in the test output, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorBoolTest,
    ::testing::Values(BoolCase{"OnStays", {true, true, true}, {"Shop", "Shop", "Shop"}},
                      BoolCase{"OnThenOff", {true, false, false}, {"Shop", "Menu", "Menu"}},
                      BoolCase{"OffNeverLeaves", {false, false}, {"Menu", "Menu"}},
                      BoolCase{"Flicker", {true, false, true}, {"Shop", "Menu", "Shop"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, BoolOnlyCountsFromTheStateWhoseTransitionTestsIt) {
    Animator& a = Make(CameraController());
    a.SetTrigger("Playing");
    world.Step();
    a.SetBool("Avatar", true);  // Shop is reached from Menu only
    world.Step(2);
    EXPECT_EQ(a.currentState(), "Playing");
    EXPECT_TRUE(a.GetBool("Avatar"));
}

TEST_F(AnimatorTest, BlendWeightRisesOverTheBlendTime) {
    Animator& a = Make(CameraController(false, 0.5f));
    world.Step(4);  // 0.2 s in Menu
    a.SetTrigger("Playing");
    // This frame first takes Menu from 0.2 s to 0.25 s and then switches, so the blend starts at
    // weight 0 with the old state's time already moved on.
    world.Step();
    EXPECT_EQ(a.previousState(), "Menu");
    EXPECT_FLOAT_EQ(a.blendWeight(), 0.0f);
    EXPECT_NEAR(a.previousStateTime(), 0.25f, 1e-4);  // the old clip runs on during the blend
    // Five frames are 0.25 s, half of the 0.5 s blend.
    world.Step(5);
    EXPECT_NEAR(a.blendWeight(), 0.5f, 1e-4);
    world.Step(5);
    EXPECT_FLOAT_EQ(a.blendWeight(), 1.0f);
    // By now 0.75 s have passed since the switch, and the weight stays at 1 instead of rising to
    // 1.5.
    world.Step(5);
    EXPECT_FLOAT_EQ(a.blendWeight(), 1.0f);
}

TEST_F(AnimatorTest, ExitTimeMovesOnToTheFrame) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("die").AddState("idle").AddState("die", 1.0f, false).AddState("dead");
    c->AddTransition("idle", "die", {AnimatorCondition::If("die")});
    // No condition, no blend, and an exit time of 0.75: time alone moves "die" on to "dead". Its
    // length is 1 s, so seconds and normalized time are the same number here.
    c->AddTransition("die", "dead", {}, 0, 0.75f);
    Animator& a = Make(c);
    a.SetTrigger("die");
    world.Step();  // enters "die" at 0.05 s
    ASSERT_EQ(a.currentState(), "die");
    world.Step(14);  // 0.70 s in it
    EXPECT_EQ(a.currentState(), "die");
    EXPECT_NEAR(a.normalizedTime(), 0.70f, 1e-4);
    // The fifteenth frame since entry brings the time to 0.75 s. The clock advances before the
    // exit time is tested, so the move happens in this frame and not the next.
    world.Step();
    EXPECT_EQ(a.currentState(), "dead");
}

TEST_F(AnimatorTest, NormalizedTimeWrapsForLoopingStatesAndHoldsForOthers) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("go").AddState("walk", 0.5f, true).AddState("win", 0.5f, false);
    c->AddTransition("walk", "win", {AnimatorCondition::If("go")});
    Animator& a = Make(c);
    // 0.75 s in a looping state 0.5 s long is one and a half rounds, which wraps to 0.5.
    world.Step(15);  // 0.75 s
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-4);
    a.SetTrigger("go");
    // The first frame enters "win" and the other nineteen make 0.95 s, almost two lengths. The
    // state does not loop, so the value holds at 1.
    world.Step(20);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtOnce) {
    Animator& a = Make(CameraController(false, 0.5f));
    // No step is needed, and the controller's 0.5 s blend does not apply: the weight is 1 straight
    // away. An unknown name returns false and leaves the state as it was.
    EXPECT_TRUE(a.Play("Death"));
    EXPECT_EQ(a.currentState(), "Death");
    EXPECT_FLOAT_EQ(a.blendWeight(), 1.0f);
    EXPECT_FALSE(a.Play("Nowhere"));
    EXPECT_EQ(a.currentState(), "Death");
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsStateAndParameters) {
    Animator& a = Make(CameraController());
    world.Step();
    a.gameObject().SetActive(false);
    // An inactive animator still accepts parameters. Its clock stands still, at the one frame it
    // ran before, and the trigger waits until the object is active again.
    a.SetTrigger("Playing");
    world.Step(3);
    EXPECT_EQ(a.currentState(), "Menu");
    EXPECT_FLOAT_EQ(a.timeInState(), 0.05f);
    a.gameObject().SetActive(true);
    world.Step();
    EXPECT_EQ(a.currentState(), "Playing");
}

TEST_F(AnimatorTest, AnimatorDestroyedBetweenASetAndTheNextFrameIsDropped) {
    Animator& a = Make(CameraController());
    a.SetTrigger("Playing");
    // Destruction is carried out at the end of the next frame, so the animator goes with its
    // trigger set. From here on `a` must not be touched.
    platform::Destroy(a.gameObject());
    world.Step(3);  // no use of the freed animator (AddressSanitizer would say)
    Animator& b = Make(CameraController());
    b.SetTrigger("Death");
    world.Step();
    EXPECT_EQ(b.currentState(), "Death");
}

TEST_F(AnimatorTest, BareAnimatorKeepsEveryNameItIsGiven) {
    GameObject& o = world.scene().CreateObject("Player");
    // With no controller there are no declared parameters to check a name against, so any name is
    // stored without a warning and there is no state to be in.
    Animator& a = o.AddComponent<Animator>();
    a.SetBool("walk", true);
    a.SetTrigger("die");
    world.Step(3);
    EXPECT_TRUE(a.GetBool("walk"));
    EXPECT_TRUE(a.GetTrigger("die"));  // no transition uses it up
    EXPECT_EQ(a.currentState(), "");
    EXPECT_FALSE(a.GetBool("die"));  // a trigger is not a bool
    EXPECT_TRUE(world.LogTexts().empty());
}

// A call that does not fit the camera controller's parameters, with the exact text it must log.
// The lambdas capture nothing, which lets them convert to plain function pointers.
struct MisuseCase {
    const char* name;
    void (*call)(Animator&);
    const char* warning;
};

class AnimatorMisuseTest : public AnimatorTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(AnimatorMisuseTest, IsWarnedOnceAndIgnored) {
    const MisuseCase& c = GetParam();
    Animator& a = Make(CameraController());
    // Made twice on purpose: the log must hold the warning once, while the record must hold both
    // calls.
    c.call(a);
    c.call(a);
    world.Step();
    EXPECT_EQ(a.currentState(), "Menu");
    // Stops the test on an empty log, before the next line reads its first entry.
    ASSERT_EQ(world.LogTexts().size(), 1u);
    EXPECT_EQ(world.LogTexts()[0], c.warning);
    EXPECT_EQ(a.record().size(), 2u);  // still recorded as called
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorMisuseTest,
    ::testing::Values(MisuseCase{"UnknownTrigger", [](Animator& a) { a.SetTrigger("Play"); },
                                 "SetTrigger on the animator of 'Camera': it has no parameter 'Play'"},
                      MisuseCase{"BoolAsTrigger", [](Animator& a) { a.SetTrigger("Avatar"); },
                                 "SetTrigger on the animator of 'Camera': 'Avatar' is a bool, not a trigger"},
                      MisuseCase{"TriggerAsBool", [](Animator& a) { a.SetBool("Death", true); },
                                 "SetBool on the animator of 'Camera': 'Death' is a trigger, not a bool"},
                      MisuseCase{"ResetUnknown", [](Animator& a) { a.ResetTrigger("fight"); },
                                 "ResetTrigger on the animator of 'Camera': it has no parameter 'fight'"}),
    [](const auto& info) { return std::string(info.param.name); });

// A function that builds a graph with one fault, and the message Validate must give for it.
struct BadControllerCase {
    const char* name;
    void (*build)(AnimatorController&);
    const char* error;
};

class AnimatorControllerCheckTest : public AnimatorTest,
                                    public ::testing::WithParamInterface<BadControllerCase> {};

TEST_P(AnimatorControllerCheckTest, FaultIsNamedAndTheControllerRefused) {
    const BadControllerCase& c = GetParam();
    auto controller = std::make_shared<AnimatorController>();
    // The building calls themselves accept the fault; it is reported by Validate, and again when
    // an animator is given the controller.
    c.build(*controller);
    EXPECT_EQ(controller->Validate().message(), c.error);
    Animator& a = Make(controller);
    // The animator itself is still created. It is left without a controller, as a bare one would
    // be.
    EXPECT_EQ(a.controller(), nullptr);
    ASSERT_EQ(world.LogTexts().size(), 1u);
    EXPECT_EQ(world.LogTexts()[0],
              std::string("Animator on 'Camera': ") + c.error + "; its controller is not used");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerCheckTest,
    ::testing::Values(
        BadControllerCase{"UnknownState",
                          [](AnimatorController& c) {
                              c.AddTrigger("go").AddState("a").AddTransition("a", "b",
                                                                             {AnimatorCondition::If("go")});
                          },
                          "state 'b' is used before it is added"},
        BadControllerCase{"UnknownSourceIsNotAnyState",
                          [](AnimatorController& c) {
                              // An unknown source must be reported under its own name, not taken
                              // to mean "from any state".
                              c.AddTrigger("go").AddState("a").AddTransition("x", "a",
                                                                             {AnimatorCondition::If("go")});
                          },
                          "state 'x' is used before it is added"},
        BadControllerCase{"UndeclaredParameter",
                          [](AnimatorController& c) {
                              c.AddState("a").AddState("b").AddTransition("a", "b",
                                                                          {AnimatorCondition::If("go")});
                          },
                          "transition from 'a' to 'b' tests parameter 'go', which is not declared"},
        BadControllerCase{
            "TriggerTestedForUnset",
            [](AnimatorController& c) {
                // The parameter is declared and is a trigger; the fault lies in testing it with
                // IfNot, which the camera controller does with a bool.
                c.AddTrigger("go").AddState("a").AddState("b");
                c.AddTransition("a", "b", {AnimatorCondition::IfNot("go")});
            },
            "transition from 'a' to 'b' tests trigger 'go' for being unset; triggers can only be "
            "tested for being set"},
        BadControllerCase{
            "FiresEveryFrame",
            [](AnimatorController& c) { c.AddState("a").AddAnyStateTransition("a", {}, 0, true); },
            "transition from any state to 'a' has neither a condition nor an exit time, so it would "
            "fire every frame"},
        BadControllerCase{"DuplicateState", [](AnimatorController& c) { c.AddState("a").AddState("a"); },
                          "state 'a' is declared twice"},
        BadControllerCase{"DuplicateParameter", [](AnimatorController& c) { c.AddTrigger("a").AddBool("a"); },
                          "parameter 'a' is declared twice"},
        BadControllerCase{"ZeroLength", [](AnimatorController& c) { c.AddState("a", 0.0f); },
                          "state 'a' needs a length above 0 s"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, RecordKeepsTheCallsInOrderWithTheirTimes) {
    Animator& a = Make(CameraController());
    // Two frames of 0.05 s put the calls at game time 0.1. No step runs between them, so all three
    // carry the same time and only their order tells them apart.
    world.Step(2);
    a.SetBool("Avatar", true);
    a.ResetTrigger("Death");
    a.SetTrigger("Death");
    const std::vector<AnimatorCall> expected{
        {0.1, AnimatorCall::Kind::SetBool, "Avatar", true},
        {0.1, AnimatorCall::Kind::ResetTrigger, "Death", false},
        {0.1, AnimatorCall::Kind::SetTrigger, "Death", true},
    };
    auto calls = a.record().Calls();
    ASSERT_EQ(calls.size(), expected.size());
    // The step is a float, so the recorded times are only close to 0.1. Each is checked with a
    // tolerance and then overwritten with the expected one, so that rounding cannot upset the
    // exact comparison of the whole call. `calls` is a copy, and the animator's record is
    // unchanged.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_NEAR(calls[i].time, expected[i].time, 1e-6);
        calls[i].time = expected[i].time;
        EXPECT_EQ(calls[i], expected[i]) << i;
    }
    // The reset of the same name is a different kind of call and is not counted.
    EXPECT_EQ(a.record().Count(AnimatorCall::Kind::SetTrigger, "Death"), 1u);
}

TEST(AnimatorRecordTest, AFullRingDropsTheOldestCalls) {
    platform::AnimatorRecord record(3);
    // Five calls into room for three: walk0 and walk1 are dropped, index 0 is the oldest one left,
    // walk2, and index 2 the newest, walk4.
    for (int i = 0; i < 5; ++i) record.Add(i, AnimatorCall::Kind::SetBool, "walk" + std::to_string(i), true);
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[0].name, "walk2");
    EXPECT_EQ(record[2].name, "walk4");
    // The ring has gone past its end by now, so the next call also shows that order starts afresh
    // after a clear: "die" must come out first.
    record.Clear();
    EXPECT_EQ(record.size(), 0u);
    record.Add(9, AnimatorCall::Kind::SetTrigger, "die", true);
    EXPECT_EQ(record.Calls().front().name, "die");
}

}  // namespace
