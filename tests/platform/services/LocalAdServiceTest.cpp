/*
 * Runs LocalAdService in a simulated world of 0.1 s frames and checks when placements load, how an
 * advert ends and when listeners hear of it. Service adds the service and registers a Recorder,
 * which turns each callback into a line of text stamped with game time, so comparing whole lists
 * checks order, timing and wording together. A test normally calls Service, then Initialize, lets
 * the load time pass and calls Show. Callbacks are expected from a later frame, never from inside
 * Show, so the world must step before they are checked.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Time.hpp"
#include "platform/services/AdListener.hpp"
#include "platform/services/LocalAdService.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Text.hpp"
#include "platform/widgets/WidgetRouter.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::AdServiceMode;
using platform::AdShowResult;
using platform::LocalAdService;

const char* Name(AdShowResult r) {
    switch (r) {
        case AdShowResult::failed:
            return "failed";
        case AdShowResult::skipped:
            return "skipped";
        case AdShowResult::finished:
            return "finished";
    }
    // Reached only for a value outside the three enumerators.
    return "?";
}

// Records every callback with the game time it came at, and whether it came from inside Show.
struct Recorder : platform::Component, platform::AdListener {
    std::vector<std::string> calls;
    // Raised by the fixture's Show helper for the length of the call. A callback made during it
    // gets a suffix that no expected text contains, so the comparison fails.
    bool insideShow = false;
    void Note(const std::string& what) {
        char at[32];
        std::snprintf(at, sizeof at, " @%.1f", platform::Time::time());
        calls.push_back(what + at + (insideShow ? " INSIDE SHOW" : ""));
    }
    void OnReady(const std::string& p) override { Note("ready " + p); }
    void OnError(const std::string& m) override { Note("error " + m); }
    void OnStart(const std::string& p) override { Note("start " + p); }
    void OnFinish(const std::string& p, AdShowResult r) override {
        Note(std::string("finish ") + p + " " + Name(r));
    }
};

class AdServiceTest : public testing::Test {
protected:
    // 0.1 s frames: every time below is a whole frame.
    testing_support::TestWorld world{0.1f};
    // The initialiser uses world, so world must stay declared above it.
    Recorder& listener = world.scene().CreateObject("ADManager").AddComponent<Recorder>();

    // The advert lasts 3.0 s, loading takes 1.0 s, and only Revive and Buy are served. The shared
    // listener is already registered on return.
    LocalAdService& Service(AdServiceMode mode = AdServiceMode::ready) {
        auto& service = world.scene().AddSystem<LocalAdService>(
            world.scene(), platform::LocalAdSettings{mode, 3.0, 1.0, {"Revive", "Buy"}});
        service.AddListener(listener);
        return service;
    }
    void Show(LocalAdService& service, const std::string& placement) {
        listener.insideShow = true;
        service.Show(placement);
        listener.insideShow = false;
    }
    // A label of the overlay, by its object's name ("" when there is none).
    std::string Words(const char* name) {
        // An object that exists but is inactive in the hierarchy reads the same as a missing one.
        const platform::GameObject* object = world.scene().Find(name);
        const auto* text =
            object && object->activeInHierarchy() ? object->GetComponent<platform::Text>() : nullptr;
        return text ? text->text : "";
    }
    // Searches active buttons only, so a null result also tells the tests that the overlay is
    // down.
    platform::GameObject* SkipButton() {
        auto* button = platform::WidgetRouter::Of(world.scene()).FindActiveByName("AdSkipButton");
        return button ? &button->gameObject() : nullptr;
    }
};

TEST_F(AdServiceTest, PlacementsBecomeReadyOneSecondAfterInitialise) {
    auto& service = Service();
    EXPECT_FALSE(service.IsReady("Revive"));  // before Initialize
    world.Step(5);                            // t = 0.5
    service.Initialize("game", true);
    world.Step(9);  // t = 1.4
    // Loading began at 0.5 and takes 1.0 s, so 1.4 is the last frame before the placements are
    // ready at 1.5.
    EXPECT_FALSE(service.IsReady("Revive"));
    service.Initialize("other", false);  // again: harmless, does not restart the load
    world.Step();                        // t = 1.5
    EXPECT_TRUE(service.IsReady("Revive"));
    EXPECT_TRUE(service.IsReady("Buy"));
    EXPECT_FALSE(service.IsReady("Double_Coins"));  // not served
    // Three more seconds show that a ready placement is not announced again while it stays unused.
    world.Run(3);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"ready Revive @1.5", "ready Buy @1.5"}));
    // The first Initialize wins: the second call's "other" and false are both ignored.
    EXPECT_EQ(service.gameId(), "game");
    EXPECT_TRUE(service.testMode());
}

struct ModeCase {
    const char* name;
    AdServiceMode mode;
    const char* finish;
};

// Show is called at 2.0 and the advert lasts 3.0 s, so each mode ends at 5.0. The modes differ
// only in the result reported, not in the length.
const ModeCase kModeCases[] = {
    {"ready", AdServiceMode::ready, "finish Revive finished @5.0"},
    {"skip", AdServiceMode::skip, "finish Revive skipped @5.0"},
    {"fail", AdServiceMode::fail, "finish Revive failed @5.0"},
};

class AdModeTest : public AdServiceTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(AdModeTest, AdvertRunsItsSecondsAndEndsAsTheModeSays) {
    auto& service = Service(GetParam().mode);
    service.Initialize("game", false);
    world.Run(2);  // t = 2.0
    // Drops the two ready notes from loading, so the final list starts with the advert itself.
    listener.calls.clear();
    Show(service, "Revive");
    EXPECT_TRUE(listener.calls.empty());  // nothing from inside Show
    EXPECT_TRUE(service.showing());
    EXPECT_NE(SkipButton(), nullptr);      // the overlay is up at once
    EXPECT_FALSE(service.IsReady("Buy"));  // one advert at a time
    // The player reads what it is and how long it lasts, never the placement's name.
    EXPECT_EQ(Words("AdTitle"), "Advert");
    EXPECT_EQ(Words("AdRemaining"), "3");
    world.Step(10);  // t = 3.0
    // One of the three seconds has passed since Show at 2.0. The tolerance absorbs rounding from
    // adding up 0.1 s frames.
    EXPECT_NEAR(service.remainingSeconds(), 2.0, 1e-6);
    EXPECT_EQ(Words("AdRemaining"), "2");
    world.Run(2);  // t = 5.0
    EXPECT_FALSE(service.showing());
    world.Step();  // the overlay's objects go at the end of the frame that ended it
    EXPECT_EQ(SkipButton(), nullptr);
    // Buy finished loading long ago and was only held back while the other advert was showing, so
    // it is available at once.
    EXPECT_TRUE(service.IsReady("Buy"));
    EXPECT_FALSE(service.IsReady("Revive"));  // loading again
    world.Run(1);                             // t = 6.1
    EXPECT_TRUE(service.IsReady("Revive"));
    // The start is heard one frame after Show, at 2.1, yet the countdown runs from 2.0. The reload
    // begins at the finish, so 5.0 + 1.0 = 6.0.
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"start Revive @2.1", GetParam().finish, "ready Revive @6.0"}));
}

// Uses each case's name as the test suffix; GoogleTest needs these to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, AdModeTest, testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdServiceTest, ModeNoneIsNeverReadyAndShowOnlyErrs) {
    auto& service = Service(AdServiceMode::none);
    service.Initialize("game", false);
    // Ten seconds is far beyond the 1.0 s load time, so a late ready would have shown up.
    world.Run(10);
    EXPECT_FALSE(service.IsReady("Revive"));
    Show(service, "Revive");
    world.Run(5);
    // The single entry proves that no ready was sent either. Show came at 10.0 and the error
    // follows one frame later.
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"error Show(Revive): no advert of that placement is ready @10.1"}));
    EXPECT_FALSE(service.showing());
}

TEST_F(AdServiceTest, ShowBeforeInitialiseOrNotReadyErrsOnTheMainLoop) {
    auto& service = Service();
    Show(service, "Revive");
    EXPECT_TRUE(listener.calls.empty());
    world.Step();
    service.Initialize("game", false);
    Show(service, "Revive");  // still loading
    world.Step();
    // An assertion rather than an expectation, because the lines below index both entries.
    ASSERT_EQ(listener.calls.size(), 2u);
    EXPECT_EQ(listener.calls[0],
              "error Show(Revive) before Initialize: the advert service is not initialised @0.1");
    EXPECT_EQ(listener.calls[1], "error Show(Revive): no advert of that placement is ready @0.2");
}

TEST_F(AdServiceTest, SkipButtonTappedByNameEndsTheAdvertAsSkipped) {
    auto& service = Service();
    service.Initialize("game", false);
    world.Run(1.5);
    Show(service, "Buy");
    // Moves to 2.0, past the start callback, which the next line discards.
    world.Step(5);
    listener.calls.clear();
    // The tap ends the advert immediately, but its finish is queued for the next frame, at 2.1.
    EXPECT_TRUE(platform::WidgetRouter::Of(world.scene()).TapByName("AdSkipButton"));
    EXPECT_FALSE(service.showing());
    EXPECT_TRUE(listener.calls.empty());  // delivered in the next input phase
    world.Step();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"finish Buy skipped @2.1"}));
    // Left alone, the advert would have ended at 1.5 + 3.0 = 4.5. Running to 7.1 passes that
    // moment and shows that the old countdown does not fire.
    world.Run(5);
    EXPECT_EQ(listener.calls.size(), 2u);  // no second finish; only the reload
}

TEST_F(AdServiceTest, OverlayTakesPointerTapsAndBlocksTheScreensBeneath) {
    // A menu button filling the canvas, beneath the advert.
    auto& menu = world.scene().CreateObject("PlayButton");
    menu.AddComponent<platform::RectTransform>(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0),
                                               glm::vec2(1080, 1920));
    int menuTaps = 0;
    menu.AddComponent<platform::Button>().AddSceneHandler([&] { ++menuTaps; });
    auto& service = Service();
    auto& router = platform::WidgetRouter::Of(world.scene());  // where the pointer's taps go
    service.Initialize("game", false);
    world.Run(1.5);
    Show(service, "Revive");
    // TapAt returns false although PlayButton covers this point, so the overlay kept the tap from
    // it.
    EXPECT_FALSE(router.TapAt({540, 300}));  // on the backdrop
    world.Step();
    EXPECT_EQ(menuTaps, 0);
    EXPECT_TRUE(service.showing());
    // Takes the button's centre from its live rectangle, so the test does not depend on the
    // overlay's layout.
    const glm::vec2 skip = SkipButton()->GetComponent<platform::RectTransform>()->rect().center();
    EXPECT_TRUE(router.TapAt(skip));
    world.Step();
    EXPECT_FALSE(service.showing());
    // Show came at 1.5, the backdrop tap used one frame and the skip is delivered in the next,
    // hence 1.7.
    EXPECT_EQ(listener.calls.back(), "finish Revive skipped @1.7");
    EXPECT_EQ(menuTaps, 0);
}

TEST_F(AdServiceTest, ListenersAddedTwiceHearOnceAndDestroyedOnesHearNothing) {
    auto& service = Service();
    // Service() has already registered this listener, so this is the second registration.
    service.AddListener(listener);  // twice
    auto& second = world.scene().CreateObject("second copy").AddComponent<Recorder>();
    service.AddListener(second);
    auto& removed = world.scene().CreateObject("removed").AddComponent<Recorder>();
    service.AddListener(removed);
    service.RemoveListener(removed);
    service.Initialize("game", false);
    // Its component dies with the object, so second must not be read after the world runs. The
    // test relies on the service not calling it when the placements load at 1.0.
    world.scene().Destroy(second.gameObject());  // goes without removing itself
    world.Run(1.5);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"ready Revive @1.0", "ready Buy @1.0"}));
    EXPECT_TRUE(removed.calls.empty());
}

TEST_F(AdServiceTest, ListenerThatShowsFromItsCallbackHearsTheStartNextFrame) {
    struct ShowOnReady : Recorder {
        platform::AdClient* client = nullptr;
        void OnReady(const std::string& p) override {
            Recorder::OnReady(p);
            // Buy is announced after Revive, so the Show call is made from within the last ready
            // callback. It goes straight to the client, so insideShow stays false and only the
            // time stamp shows the delay.
            if (p == "Buy") client->Show(p);
        }
    };
    auto& service = Service();
    auto& shower = world.scene().CreateObject("shower").AddComponent<ShowOnReady>();
    // The service must already have been added, since this looks up the scene's advert client.
    shower.client = platform::AdClient::Of(world.scene());
    ASSERT_EQ(shower.client, &service);
    service.AddListener(shower);
    service.Initialize("game", false);
    world.Run(1.5);
    EXPECT_EQ(shower.calls,
              (std::vector<std::string>{"ready Revive @1.0", "ready Buy @1.0", "start Buy @1.1"}));
}

}  // namespace
