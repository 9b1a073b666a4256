/*
 * Tests platform::AudioSystem against a fake output whose slots show what a device would be
 * playing. Play starts voices, a step hands the loudest of them to the few slots, and the rest run
 * on silently and keep their place in time. The tests step the world, then compare the system's
 * own view, such as IsPlaying and playCount, with the fake's slots. Sound ids in the fake follow
 * the order in which the bank was filled.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/FakeOutput.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "support/TestWorld.hpp"

namespace {

using audio_test::FakeOutput;
using platform::AudioGroup;
using platform::AudioSystem;
using platform::PlayOptions;

// Builds a small bank whose ids follow the order of the add calls. The tests pass those numbers to
// fake->Playing, so a new sound belongs at the end; one in the middle would shift the ids after
// it.
std::shared_ptr<const platform::SoundBank> Bank() {
    auto bank = std::make_shared<platform::SoundBank>();
    auto add = [&](const char* name, double seconds, bool loop, AudioGroup group = AudioGroup::effects,
                   double minGap = 0) {
        platform::SoundDef def;
        def.minGap = minGap;
        def.name = name;
        def.seconds = seconds;
        def.loop = loop;
        def.group = group;
        def.referenceDistance = 1;
        def.maxDistance = 100;
        if (group == AudioGroup::music) def.channels = 2;
        bank->Add(def);
    };
    add("blip", 0.1, false);                             // id 0
    add("hum", 1.0, true);                               // id 1
    add("song", 4.0, true, AudioGroup::music);           // id 2
    add("other", 4.0, true, AudioGroup::music);          // id 3
    add("chunk", 0.2, false, AudioGroup::effects, 0.5);  // id 4: at most one start in 0.5 s
    return bank;
}

class AudioSystemTest : public ::testing::Test {
protected:
    // Four slots by default, far fewer than the voices the system can hold, so the tests can crowd
    // them. An object with a listener stands at the origin, which makes distances easy to read.
    explicit AudioSystemTest(int slots = 4) {
        auto output = std::make_unique<FakeOutput>(slots);
        // The raw pointer is taken before the move. The system owns the output from then on, so
        // fake is valid only while the system keeps it.
        fake = output.get();
        audio = &world.scene().AddSystem<AudioSystem>(Bank(), std::move(output));
        ears = &world.scene().CreateObject("ears");
        ears->AddComponent<platform::AudioListener>();
    }
    PlayOptions At(float x, float z) {
        PlayOptions o;
        o.at = glm::vec3(x, 0, z);
        return o;
    }

    testing_support::TestWorld world;
    FakeOutput* fake = nullptr;
    AudioSystem* audio = nullptr;
    platform::GameObject* ears = nullptr;
};

TEST_F(AudioSystemTest, OneShotsEndOnGameTimeAndLoopsRunUntilStopped) {
    world.Step();
    const auto blip = audio->Play("blip");
    const auto hum = audio->Play("hum");
    world.Step();
    EXPECT_EQ(fake->playing(), 2);
    // One step has already passed, so this brings the blip to about one and a half frames before
    // its 0.1 s are over; the two steps after it carry it past the end.
    world.Run(0.1 - 2.5 * world.dt());
    EXPECT_TRUE(audio->IsPlaying(blip)) << "still inside its 0.1 s";
    world.Step(2);
    EXPECT_FALSE(audio->IsPlaying(blip));
    EXPECT_EQ(fake->playing(), 1) << "its slot is free again";
    world.Run(5);
    EXPECT_TRUE(audio->IsPlaying(hum));
    // Stop acts inside the call: the slot count below is 0 without another step.
    audio->Stop(hum);
    EXPECT_FALSE(audio->IsPlaying(hum));
    EXPECT_EQ(fake->playing(), 0);
    EXPECT_EQ(audio->playCount("blip"), 1);
    EXPECT_EQ(audio->playCount("hum"), 1);
}

TEST_F(AudioSystemTest, TheNearestGetTheSlotsAndOneCrowdedOutComesBackWhereItWouldBe) {
    world.Step();
    std::vector<platform::VoiceId> hums;
    // Six hums at distances 2, 4, 6, 8, 10 and 12 for four slots. The slots give positions
    // relative to the listener, with z negative ahead, hence the minus sign in the checks.
    for (int i = 1; i <= 6; ++i) hums.push_back(audio->Play("hum", At(0, 2.0f * i)));
    world.Step();
    ASSERT_EQ(fake->playing(), 4);
    for (const auto& slot : fake->slots())
        EXPECT_LE(-slot.params.position.z, 8.01f) << "one of the four nearest";
    world.Run(0.25);
    // The two nearest go: the two that played silently take their slots, a quarter second in.
    audio->Stop(hums[0]);
    // With 2 and 4 gone, the hums at 10 and 12 move up. More than 9 picks out exactly those two.
    audio->Stop(hums[1]);
    world.Step();
    int farOnes = 0;
    for (const auto& slot : fake->slots()) {
        if (slot.playing && -slot.params.position.z > 9) {
            ++farOnes;
            // The silent hums kept counting: 0.25 s of running plus the step before it and the
            // step after the stops. A restart from zero would fail here.
            EXPECT_NEAR(slot.offset, 0.25 + 2 * world.dt(), world.dt() / 2);
        }
    }
    EXPECT_EQ(farOnes, 2);
}

TEST_F(AudioSystemTest, HundredsOfSoundsNeverRunOutTheQuietestAndOldestGo) {
    world.Step();
    // Far loops fill every voice; each nearer newcomer pushes out a farther one.
    for (std::size_t i = 0; i < AudioSystem::kMaxVoices; ++i) audio->Play("hum", At(0, 90));
    const auto near = audio->Play("hum", At(0, 2));
    EXPECT_TRUE(audio->IsPlaying(near));
    EXPECT_EQ(audio->voiceCount(), AudioSystem::kMaxVoices);
    // The voice limit holds because the near hum took the place of one at distance 90.
    EXPECT_EQ(audio->stats().dropped, 1);
    // At 95 it is still within the maximum distance of 100 but quieter than the loops at 90, so
    // there is no voice it could replace.
    const auto farther = audio->Play("hum", At(0, 95));
    EXPECT_FALSE(audio->IsPlaying(farther)) << "quieter than everything playing: refused";
    // Equals: the oldest goes first.
    for (std::size_t i = 0; i < 3 * AudioSystem::kMaxVoices; ++i) {
        // As loud as the others, so each newcomer is let in and an older one goes. Three times the
        // limit turns over the far voices, while the near hum is louder and stays.
        audio->Play("hum", At(0, 90));
        if (i % 64 == 0) world.Step();
    }
    world.Step();
    EXPECT_TRUE(audio->IsPlaying(near));
    EXPECT_EQ(audio->voiceCount(), AudioSystem::kMaxVoices);
    EXPECT_EQ(fake->playing(), 4);
    EXPECT_TRUE(fake->Playing(1));
}

TEST_F(AudioSystemTest, AGroupTurnedOffIsSilentAtOnceAndComesBackInTime) {
    world.Step();
    audio->Play("hum");
    audio->PlayMusic("song");
    world.Step();
    ASSERT_EQ(fake->playing(), 2);
    audio->SetGroupOn(AudioGroup::effects, false);
    EXPECT_EQ(fake->Playing(1), nullptr) << "stopped inside the call, not at the next frame";
    EXPECT_NE(fake->Playing(2), nullptr);
    audio->Play("blip");
    // The blip's 0.1 s run out during this time, so it does not come back when the group is turned
    // on again; the hum loops on in silence.
    world.Run(1.5);
    EXPECT_EQ(fake->Playing(0), nullptr);
    EXPECT_EQ(fake->Playing(1), nullptr);
    EXPECT_EQ(audio->playCount("blip"), 1) << "started, though unheard";
    audio->SetGroupOn(AudioGroup::effects, true);
    world.Step();
    ASSERT_NE(fake->Playing(1), nullptr);
    // 1.5 s and two frames into a one-second loop.
    EXPECT_NEAR(fake->Playing(1)->offset, 0.5 + 2 * world.dt(), 1.5 * world.dt());
}

TEST_F(AudioSystemTest, ASuspendedDeviceStaysSoThroughAChangeOfOutput) {
    audio->SetSuspended(true);
    EXPECT_TRUE(fake->suspended);
    auto next = std::make_unique<FakeOutput>(4);
    FakeOutput* swapped = next.get();
    // The system swaps its output here. fake refers to the replaced one, so the checks that follow
    // use swapped.
    ASSERT_TRUE(audio->SetOutput(std::move(next)));
    EXPECT_TRUE(swapped->suspended) << "the window's device opened while the page is hidden";
    audio->SetSuspended(false);
    EXPECT_FALSE(swapped->suspended);
}

TEST_F(AudioSystemTest, AFollowingSoundEndsWithItsObject) {
    // Both ways of losing the object must end the sound. The second round reuses the same world,
    // so it relies on the first leaving no slot in use.
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        platform::GameObject& car = world.scene().CreateObject("car");
        car.transform().SetPosition(glm::vec3(-3, 0, 4));
        PlayOptions follow;
        follow.follow = &car;
        const auto engine = audio->Play("hum", follow);
        world.Step();
        ASSERT_TRUE(fake->Playing(1));
        // Positions are relative to the listener at the origin, so x = -3 lies on its left.
        EXPECT_LT(fake->Playing(1)->params.position.x, 0) << "on the left";
        car.transform().SetPosition(glm::vec3(3, 0, 4));
        world.Step();
        EXPECT_GT(fake->Playing(1)->params.position.x, 0) << "it moved to the right";
        if (destroy) {
            platform::Destroy(car);
        } else {
            car.SetActive(false);
        }
        world.Step(2);
        EXPECT_FALSE(audio->IsPlaying(engine));
        EXPECT_EQ(fake->playing(), 0);
    }
}

TEST_F(AudioSystemTest, AnAudioSourcePlaysItsLoopOnceAndStopsWhenDisabled) {
    platform::GameObject& pipe = world.scene().CreateObject("pipe");
    auto& source = pipe.AddComponent<platform::AudioSource>("hum");
    // The source lives through a first frame before it is told to play.
    world.Step();
    source.Play();
    source.Play();  // a loop already playing is left alone
    world.Step();
    EXPECT_EQ(audio->playCount("hum"), 1);
    EXPECT_TRUE(source.isPlaying());
    pipe.SetActive(false);
    // Read without a step in between: disabling the object stops the sound at once.
    EXPECT_FALSE(source.isPlaying());
    pipe.SetActive(true);
    EXPECT_FALSE(source.isPlaying()) << "not set to play when enabled";
}

TEST_F(AudioSystemTest, MusicCrossfadesAndTheSameTrackCarriesOn) {
    world.Step();
    audio->PlayMusic("song", 0.5f);
    // Longer than the 0.5 s fade, so the song is at full gain before the next call.
    world.Run(1);
    audio->PlayMusic("song", 0.5f);
    // Asking for the current track again does not restart it, so the count stays at 1.
    EXPECT_EQ(audio->playCount("song"), 1);
    audio->PlayMusic("other", 0.5f);
    // Half of the 0.5 s fade: the old track is down to 0.5 and the new one up to 0.5.
    world.Run(0.25);
    ASSERT_TRUE(fake->Playing(2) && fake->Playing(3)) << "both while they cross";
    EXPECT_NEAR(fake->Playing(2)->params.gain, 0.5f, 0.05f);
    EXPECT_NEAR(fake->Playing(3)->params.gain, 0.5f, 0.05f);
    // 0.55 s in total, just past the end of the fade, so the old track has given up its slot.
    world.Run(0.3);
    EXPECT_FALSE(fake->Playing(2));
    EXPECT_NEAR(fake->Playing(3)->params.gain, 1.0f, 1e-4f);
}

TEST_F(AudioSystemTest, DuckedMusicGoesDownAndBackOverAQuarterSecond) {
    world.Step();
    // Without a fade the song is at full gain from the start, so the ducking is the only change
    // measured below.
    audio->PlayMusic("song", 0);
    world.Step();
    audio->SetDucked(AudioGroup::music, true);
    world.Run(AudioSystem::kDuckSeconds);
    EXPECT_NEAR(fake->Playing(2)->params.gain, AudioSystem::kDuckedLevel, 1e-3f);
    audio->SetDucked(AudioGroup::music, false);
    // Half the time back up: the gain must be clearly above the ducked level already, which a jump
    // at the end would miss.
    world.Run(AudioSystem::kDuckSeconds / 2);
    EXPECT_GT(fake->Playing(2)->params.gain, AudioSystem::kDuckedLevel + 0.2f);
    world.Run(AudioSystem::kDuckSeconds);
    EXPECT_NEAR(fake->Playing(2)->params.gain, 1.0f, 1e-4f);
}

TEST_F(AudioSystemTest, ASoundStartedAgainWithinItsGapIsDroppedAndCountedAsThinned) {
    world.Step();
    EXPECT_TRUE(audio->Play("chunk"));
    // Play returns a voice id that tests as false when the sound is refused, which is what the
    // checks here rely on.
    world.Run(0.3);
    EXPECT_FALSE(audio->Play("chunk")) << "0.3 s after the last start, inside its 0.5 s gap";
    EXPECT_TRUE(audio->Play("blip")) << "other sounds are not held back";
    EXPECT_TRUE(audio->Play("blip")) << "nor is a sound without a gap, started twice at once";
    // Now 0.55 s after the first start but only 0.25 s after the refused one. If the refused try
    // had restarted the 0.5 s gap, the next call would be refused too.
    world.Run(0.25);
    EXPECT_TRUE(audio->Play("chunk")) << "the gap counts from the last start heard, not the dropped one";
    EXPECT_EQ(audio->stats().thinned, 1);
    EXPECT_EQ(audio->playCount("chunk"), 2);
}

TEST_F(AudioSystemTest, AnUnknownSoundIsOneWarningAndNothingElse) {
    // The count may include warnings from earlier tests, so only the difference is compared.
    const std::size_t before = platform::Log::Count(platform::LogLevel::Warning);
    EXPECT_FALSE(audio->Play("nope"));
    EXPECT_FALSE(audio->Play("nope"));
    // Two requests for the same unknown name give one warning, so a sound missing from the bank
    // cannot flood the log.
    EXPECT_EQ(platform::Log::Count(platform::LogLevel::Warning), before + 1);
    EXPECT_TRUE(audio->Played().empty());
}

}  // namespace
