#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "content/ArtCameraShot.hpp"
#include "content/ArtCrashCue.hpp"
#include "content/ArtDrainCue.hpp"
#include "content/ArtDropShadow.hpp"
#include "content/ArtHammerLook.hpp"
#include "content/ArtHangingSign.hpp"
#include "content/ArtRoadStuds.hpp"
#include "content/ArtWalkerCue.hpp"
#include "content/StreetHazardBlocks.hpp"
#include "content/TrafficBlocks.hpp"
#include "content/WorkerBlocks.hpp"
#include "level/ObjPooler.hpp"
#include "platform/core/Random.hpp"
#include "platform/effects/ParticleEffect.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderPoses.hpp"
#include "support/StreetBench.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::GameObject;

constexpr double kLeadNeeded = 1.0;  // seconds of warning before a danger, on game time

// Frame by frame: is the cue showing, and is the danger there.
struct Sample {
    double time;
    bool cue;
    bool danger;
};

// Every moment a danger begins after `from`, each with how long the cue had been showing without
// a break just before it (0 when it was not showing).
std::vector<std::pair<double, double>> Leads(const std::vector<Sample>& samples, double from) {
    std::vector<std::pair<double, double>> leads;
    double cueSince = -1;
    bool dangerBefore = true;  // a danger already there at the start has no onset
    for (const Sample& s : samples) {
        if (!s.cue) cueSince = -1;
        if (s.cue && cueSince < 0) cueSince = s.time;
        if (s.danger && !dangerBefore && s.time >= from)
            leads.emplace_back(s.time, cueSince < 0 ? 0 : s.time - cueSince);
        dangerBefore = s.danger;
    }
    return leads;
}

std::vector<GameObject*> Named(platform::Scene& scene, const std::string& name) {
    std::vector<GameObject*> found;
    for (const auto& o : scene.objects())
        if (o->name() == name && o->activeInHierarchy()) found.push_back(o.get());
    return found;
}

void ExpectWarnedEveryTime(const std::vector<Sample>& samples, double from, int atLeast, const char* what) {
    const auto leads = Leads(samples, from);
    EXPECT_GE(static_cast<int>(leads.size()), atLeast) << what << ": too few dangers to judge";
    for (const auto& [at, lead] : leads) EXPECT_GE(lead, kLeadNeeded) << what << " at " << at;
}

// The crash car: the studs flash from before every car after the first (which comes as the block
// is built, with no car before it to tell the rhythm) until it has crossed the player's lane,
// and over the same lead the car is in sight, waiting where it will come from.
TEST(Telegraph, TheCrashCarIsWarnedOfAtLeastASecondBeforeItReachesThePlayersLane) {
    testing_support::TestWorld world;
    testing_support::StreetBench bench(world.scene());
    GameObject& block = world.scene().Instantiate(content::TrafficBlocks::Crash());
    auto* cue = block.GetComponentInChildren<content::ArtCrashCue>();
    ASSERT_TRUE(cue);
    ASSERT_TRUE(cue->waiting);
    const float start = cue->waiting->transform().position().x;
    std::vector<Sample> studs, waiting;
    while (platform::Time::time() < 40) {
        world.Step();
        bool danger = false, out = false;
        // Its 4-unit body reaches a player on the centre line once its centre is 2.4 from it.
        for (GameObject* car : Named(world.scene(), "CrashCar")) {
            danger |= std::abs(car->transform().position().x) < 2.4f;
            out |= car->transform().position().x < start - 1;
        }
        const bool shown = cue->waiting->activeInHierarchy();
        EXPECT_FALSE(shown && out) << "a car waits only while none is on its way, at "
                                   << platform::Time::time();
        studs.push_back({platform::Time::time(), cue->studs->warning, danger});
        // In sight: waiting, then pulling out.
        waiting.push_back(
            {platform::Time::time(), shown || !Named(world.scene(), "CrashCar").empty(), danger});
    }
    ExpectWarnedEveryTime(studs, 1, 4, "crash car");
    ExpectWarnedEveryTime(waiting, 1, 4, "waiting crash car");
}

TEST(Telegraph, WalkersAreWarnedOfAtLeastASecondBeforeTheyReachThePlayersLane) {
    for (int seed : {3, 17, 40}) {
        SCOPED_TRACE(seed);
        testing_support::TestWorld world;
        platform::Random::InitState(seed);
        testing_support::StreetBench bench(world.scene());
        GameObject& block = world.scene().Instantiate(content::TrafficBlocks::Crossing());
        auto* cue = block.GetComponentInChildren<content::ArtWalkerCue>();
        ASSERT_TRUE(cue);
        std::vector<Sample> samples;
        while (platform::Time::time() < 40) {
            // The stand-in walks up to the waiting point, arming the walkers on the way, and stays.
            if (bench.player->transform().position().z < 9) bench.Walk(4 * world.dt());
            world.Step();
            bool danger = false;
            for (const auto& walker : cue->pool->inUse) {
                if (walker && walker->activeInHierarchy())
                    danger |= std::abs(walker->transform().position().x) < 0.8f;
            }
            samples.push_back({platform::Time::time(), cue->studs->warning, danger});
        }
        ExpectWarnedEveryTime(samples, 0, 4, "walker");
    }
}

// The next sign: from the moment the lying one goes, a shadow shows where the next will land, and
// it stays while that one falls; the first sign falls as the block is built, with no sign before.
TEST(Telegraph, EverySignAfterTheFirstIsForeshadowedAtLeastASecondBeforeItReachesHeadHeight) {
    testing_support::TestWorld world;
    testing_support::StreetBench bench(world.scene());
    GameObject& block = world.scene().Instantiate(content::StreetHazardBlocks::Signs());
    auto* shadow = block.GetComponentInChildren<content::ArtDropShadow>();
    auto* hanging = block.GetComponentInChildren<content::ArtHangingSign>();
    ASSERT_TRUE(shadow && hanging);
    auto* hangingLook = hanging->gameObject().GetComponent<platform::MeshRenderer>();
    std::vector<Sample> samples;
    int hangingFrames = 0;
    while (platform::Time::time() < 40) {
        world.Step();
        bool danger = false;
        for (GameObject* sign : Named(world.scene(), "Sign"))
            danger |= sign->transform().position().y < 2.15f;
        samples.push_back({platform::Time::time(), shadow->strength() > 0.05f, danger});
        hangingFrames += hangingLook->enabled();
        // The sign hangs only while none is there: never beside a real one at its place.
        if (hangingLook->enabled()) {
            EXPECT_TRUE(Named(world.scene(), "Sign").empty()) << platform::Time::time();
        }
    }
    ExpectWarnedEveryTime(samples, 2, 5, "sign");
    EXPECT_GT(hangingFrames, 5 * 50) << "the next sign shows for most of each second-long wait";
}

// The drain pipe: after the first spout (made as the block is built), drops fall and a bead
// swells at the mouth from before each spout until the stream comes, and never while it runs.
TEST(Telegraph, EveryDrainSpoutAfterTheFirstIsForeshadowedAtLeastASecondBeforeIt) {
    for (int seed : {5, 29}) {
        SCOPED_TRACE(seed);
        testing_support::TestWorld world;
        platform::Random::InitState(seed);
        testing_support::StreetBench bench(world.scene());
        GameObject& block = world.scene().Instantiate(content::StreetHazardBlocks::DrainPipe());
        auto* cue = block.GetComponentInChildren<content::ArtDrainCue>();
        ASSERT_TRUE(cue && cue->drips && cue->bead);
        std::vector<Sample> samples;
        bool streamBefore = false;
        while (platform::Time::time() < 40) {
            world.Step();
            const bool danger = !Named(world.scene(), "Stream").empty();
            const bool shown = cue->bead->activeInHierarchy() && cue->drips->isPlaying();
            // The stream starts after the cue's update: the bead is gone in the frame after.
            EXPECT_FALSE(streamBefore && danger && shown)
                << "a bead under the stream at " << platform::Time::time();
            samples.push_back({platform::Time::time(), shown, danger});
            streamBefore = danger;
        }
        ExpectWarnedEveryTime(samples, 1, 6, "drain spout");
    }
}

// The real head flies up to 30 units; the drawn one stays where a phone's camera shows it, and is
// exactly where the real one is whenever that is low enough to hit anyone.
TEST(Telegraph, TheHammersHeadIsDrawnInViewAndTrueWhereverItCanHit) {
    testing_support::TestWorld world;
    testing_support::StreetBench bench(world.scene());
    GameObject& block = world.scene().Instantiate(content::WorkerBlocks::Hammer());
    auto* look = block.GetComponentInChildren<content::ArtHammerLook>();
    ASSERT_TRUE(look);
    float highest = 0, drawnHighest = 0;
    int low = 0;
    while (platform::Time::time() < 30) {
        world.Step();
        // Where the body would be drawn, between physics steps as everything moving is.
        const float real = platform::RenderPoses::Of(world.scene()).DrawnPosition(*look->head).y;
        const float drawn = look->transform().position().y;
        highest = std::max(highest, real);
        drawnHighest = std::max(drawnHighest, drawn);
        if (real <= content::ArtHammerLook::kTrueUpTo) {
            ++low;
            EXPECT_NEAR(drawn, real, 1e-4f) << platform::Time::time();
        }
    }
    EXPECT_GT(highest, 15) << "the head really flies high";
    EXPECT_GT(low, 100);
    EXPECT_LE(drawnHighest, content::ArtHammerLook::kTrueUpTo + content::ArtHammerLook::kRoom);

    // From where a careful player waits (z = 9), the playing camera sees the whole head at its
    // highest drawing, the next sign hanging and the next crash car waiting, on every phone.
    const content::ArtCameraShot shot = content::ArtCameraShot::For("Playing");
    platform::Camera camera;
    camera.fieldOfView = shot.fieldOfView;
    camera.horizontalFieldOfView = shot.across;
    struct Thing {
        const char* name;
        float waitZ;
        glm::vec3 top;  // highest point drawn
    } things[] = {
        {"hammer head", 9, {0, content::ArtHammerLook::kTrueUpTo + content::ArtHammerLook::kRoom + 0.9f, 12}},
        {"next sign", 8, {0, 7.2f, 11}},
        {"debris drop point", 8, {0, 9.3f, 12}},
        {"waiting crash car's lamps, from the approach", 4, {6.1f, 0.85f, 11}},
    };
    for (const Thing& t : things) {
        for (float aspect : {9 / 16.0f, 9 / 19.5f, 9 / 21.0f}) {
            SCOPED_TRACE(std::string(t.name) + " at aspect " + std::to_string(aspect));
            const glm::vec3 player(0, 1, t.waitZ);
            const glm::vec3 eye = player + shot.offset;
            const glm::mat4 view = glm::lookAt(eye, player + shot.lookAt, glm::vec3(0, 1, 0));
            const glm::vec4 clip = camera.projectionMatrix(aspect) * view * glm::vec4(t.top, 1);
            EXPECT_LT(clip.y / clip.w, 0.95f) << "above the top of the screen";
            EXPECT_LT(std::abs(clip.x / clip.w), 0.9f) << "off the side of the screen";
            EXPECT_GT(clip.w, 0);
        }
    }
}

}  // namespace
