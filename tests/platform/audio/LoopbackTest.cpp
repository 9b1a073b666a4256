/*
 * Plays sounds in a small scene and judges the result by the samples that come out, not by what
 * the system reports about itself. Loopback joins a test world, an audio system and a listener to
 * an output that mixes into a MemorySink as the world steps. The tests play sounds, step the
 * world, then take the sink's samples as a WavClip and measure loudness, length and onsets. The
 * last test leaves the scene out: it writes a WAV file and reads it back. Tests that need the
 * offline mix skip themselves where it does not exist.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AlOutput.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/audio/WavFile.hpp"
#include "platform/core/Scene.hpp"
#include "support/OfflineMixing.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"
#include "support/WavClip.hpp"

namespace {

using platform::AudioSystem;
using testing_support::WavClip;

// The mix kept in memory.
class MemorySink final : public platform::AudioSink {
public:
    // A frame is one left and one right sample, so `frames` counts half the floats: 735 frames
    // append 1470 values. Blocks are joined end to end, which makes a position in `samples` a time
    // in the mix.
    void Write(const float* interleaved, std::size_t frames) override {
        samples.insert(samples.end(), interleaved, interleaved + 2 * frames);
    }
    WavClip Clip() const { return WavClip(44100, 2, samples); }
    std::vector<float> samples;
};

// Both sounds have an envelope meant to hold a level, so a change in measured loudness comes from
// position or timing and not from the sound itself.
std::shared_ptr<const platform::SoundBank> Bank() {
    auto bank = std::make_shared<platform::SoundBank>();
    platform::SoundDef engine;  // a steady buzz, the same on both sides
    engine.name = "engine";
    engine.seconds = 1;
    engine.loop = true;
    engine.referenceDistance = 2;
    // Far beyond any distance in these tests. The passing car starts about 21 units away and the
    // furthest sound in the crowded test is about 40.
    engine.maxDistance = 200;
    engine.render = [](platform::Pcm& pcm) {
        platform::Synth::Add(pcm, 0,
                             platform::Tone{.shape = platform::Waveform::saw,
                                            .frequency = 110,
                                            .envelope = {0, 0, 1, 0, 1},
                                            .gain = 0.5f});
    };
    bank->Add(engine);
    platform::SoundDef blip;  // loud from its first sample
    blip.name = "blip";
    // 0.05 s is 2205 frames at 44100 Hz, so a blip ends by itself while the looping engine does
    // not.
    blip.seconds = 0.05;
    blip.render = [](platform::Pcm& pcm) {
        platform::Synth::Add(pcm, 0,
                             platform::Tone{.shape = platform::Waveform::square,
                                            .frequency = 441,
                                            .envelope = {0, 0, 1, 0, 0.05f},
                                            .gain = 0.5f});
    };
    bank->Add(blip);
    return bank;
}

// A scene with a listener whose sound is mixed on game time into `sink`.
struct Loopback {
    // The sink is written to as the world steps, so it has to outlive this object; the tests
    // declare the sink first for that reason.
    explicit Loopback(MemorySink& sink, float dt = 1.0f / 60.0f) : world(dt) {
        auto output = platform::AlOutput::OpenLoopback(sink, 32);
        EXPECT_TRUE(output.ok()) << output.message();
        audio = &world.scene().AddSystem<AudioSystem>(Bank(), std::move(*output));
        ears = &world.scene().CreateObject("ears");
        ears->AddComponent<platform::AudioListener>();
    }
    testing_support::TestWorld world;
    // Both pointers refer to things held by the scene in `world`, so they are good for as long as
    // this Loopback is.
    AudioSystem* audio = nullptr;
    platform::GameObject* ears = nullptr;
};

// With yaw 0 the listener looks along +z and hears -x on the left. Turned by 180 degrees it looks
// along -z, the car drives behind the old view at z -6, and the same path now runs from right to
// left. Running both cases shows that the sides follow the listener's rotation and not the world's
// axes.
TEST(LoopbackTest, ACarPassingLeftToRightIsLouderOnTheLeftFirst) {
    if (!testing_support::OfflineMixingExists())
        GTEST_SKIP() << "no offline mix in the browser build's OpenAL";
    struct Case {
        float listenerYaw;  // degrees about the vertical
        bool leftFirst;
    };
    for (const Case c : {Case{0, true}, Case{180, false}}) {
        SCOPED_TRACE(c.listenerYaw);
        MemorySink sink;
        Loopback mix(sink);
        mix.ears->transform().SetEulerAngles(glm::vec3(0, c.listenerYaw, 0));
        platform::GameObject& car = mix.world.scene().CreateObject("car");
        const float z = c.listenerYaw == 0 ? 6.0f : -6.0f;  // in front of the listener either way
        car.transform().SetPosition(glm::vec3(-20, 0, z));
        platform::PlayOptions follow;
        follow.follow = &car;
        mix.audio->Play("engine", follow);
        for (int frame = 0; frame < 240; ++frame) {  // 4 s at 10 units a second
            // The car is moved before the step, so frame 60 is mixed with x at -10 and frame 120
            // with x at 0, the nearest point.
            car.transform().SetPosition(glm::vec3(-20 + 10 * frame / 60.0f, 0, z));
            mix.world.Step();
        }
        const WavClip clip = sink.Clip();
        // From 0.2 to 1.2 s the car goes from x -18 to -8, and from 2.8 to 3.8 s from 8 to 18, so
        // the two windows mirror each other. A difference of 6 dB is about twice the amplitude.
        const double early = clip.RmsDb(0.2, 1.2, 0) - clip.RmsDb(0.2, 1.2, 1);  // left minus right
        const double late = clip.RmsDb(2.8, 3.8, 0) - clip.RmsDb(2.8, 3.8, 1);
        EXPECT_GT(c.leftFirst ? early : -early, 6)
            << "early: left " << clip.RmsDb(0.2, 1.2, 0) << " right " << clip.RmsDb(0.2, 1.2, 1);
        EXPECT_GT(c.leftFirst ? -late : late, 6);
        EXPECT_GT(clip.RmsDb(1.8, 2.2), clip.RmsDb(0.2, 0.6) + 6) << "louder as it passes close by";
    }
}

TEST(LoopbackTest, TheMixKeepsToGameTimeAndIsTheSameEveryRun) {
    if (!testing_support::OfflineMixingExists())
        GTEST_SKIP() << "no offline mix in the browser build's OpenAL";
    // A blip started in the frame that reaches 0.5 s is heard from the start of that frame.
    struct Case {
        float dt;
        long long blipFrame;  // the frame (counted from 1) in which it is played
    };
    // In each case blipFrame times dt is 0.5 s, and the run lasts three times as long: 1.5 s, or
    // 66150 frames, whatever the frame rate.
    for (const Case c : {Case{1.0f / 60, 30}, Case{1.0f / 50, 25}, Case{1.0f / 30, 15}}) {
        SCOPED_TRACE(c.dt);
        std::vector<float> first;
        // The second run builds a new sink, world and audio system, so nothing can carry over from
        // the first. The samples are compared exactly, without a tolerance.
        for (int run = 0; run < 2; ++run) {
            MemorySink sink;
            Loopback mix(sink, c.dt);
            mix.audio->Play("engine");
            for (long long frame = 1; frame <= 3 * c.blipFrame; ++frame) {
                if (frame == c.blipFrame)
                    mix.audio->Play("blip", platform::PlayOptions{.at = glm::vec3(0, 0, 1)});
                mix.world.Step();
            }
            const WavClip clip = sink.Clip();
            EXPECT_EQ(clip.frames(),
                      static_cast<std::size_t>(std::llround(3 * c.blipFrame * c.dt * 44100.0)));
            if (run == 0) {
                first = sink.samples;
            } else {
                EXPECT_EQ(sink.samples, first) << "the same run gives the same samples";
            }
        }
    }
    // Where the blip begins: alone in the mix this time.
    MemorySink sink;
    // At the default 1/60 s a step adds 44100 / 60 = 735 frames to the mix.
    Loopback mix(sink);
    for (int frame = 1; frame <= 60; ++frame) {
        // Played before step 30, when 29 steps are already mixed, so the blip can't be heard
        // before frame 29 * 735 = 21315. The checks below allow it 32 frames from there.
        if (frame == 30) mix.audio->Play("blip");
        mix.world.Step();
    }
    const std::vector<std::size_t> onsets = sink.Clip().Onsets(1, -90, -40);
    ASSERT_EQ(onsets.size(), 1u);
    // The library fades a new sound in over the first part it mixes, against clicks.
    EXPECT_GE(onsets[0], 29u * 735u);
    EXPECT_LT(onsets[0], 29u * 735u + 32u);
}

// Asks for 400 sounds, 320 of them looping engines that never end by themselves, so the voice
// limit is reached and stays reached.
TEST(LoopbackTest, MoreSoundsThanSlotsStillMixAndCarryOn) {
    if (!testing_support::OfflineMixingExists())
        GTEST_SKIP() << "no offline mix in the browser build's OpenAL";
    MemorySink sink;
    Loopback mix(sink);
    for (int i = 0; i < 400; ++i) {
        platform::PlayOptions at;
        // x runs from -10 to 10 and z from 3 to 39. The cycles of 21 and 37 share no factor and
        // repeat together only after 777 sounds, so no two of the 400 share a place.
        at.at = glm::vec3(static_cast<float>(i % 21 - 10), 0, 3.0f + static_cast<float>(i % 37));
        mix.audio->Play(i % 5 == 0 ? "blip" : "engine", at);
        // One step for every 20 sounds, so many starts fall into the same frame.
        if (i % 20 == 0) mix.world.Step();
    }
    mix.world.Run(1);
    EXPECT_LE(mix.audio->voiceCount(), AudioSystem::kMaxVoices);
    EXPECT_GT(mix.audio->stats().dropped, 0);
    // Every slot must be in use: having too many sounds may not leave one idle.
    EXPECT_EQ(mix.audio->stats().audible, mix.audio->output().slotCount());
    const WavClip clip = sink.Clip();
    EXPECT_GT(clip.RmsDb(0.5, 1.2), -30);
    // ASSERT stops at the first bad sample; EXPECT could print a line for each of many thousands.
    for (float s : sink.samples) ASSERT_TRUE(std::isfinite(s));
}

TEST(WavFileTest, WritesA16BitFileWhoseHeaderMatchesItsSamples) {
    testing_support::TempFolder folder;
    auto wav = platform::WavFile::Create(folder.File("out.wav"), 44100, 2);
    ASSERT_TRUE(wav.ok()) << wav.message();
    const std::vector<float> frames{0.5f, -0.5f, 2.0f, -2.0f, 0, 0.25f};  // the middle one clips
    (*wav)->Write(frames.data(), 3);
    ASSERT_TRUE((*wav)->Close().ok());
    const WavClip clip = WavClip::Read(folder.File("out.wav"));
    ASSERT_EQ(clip.frames(), 3u);
    EXPECT_EQ(clip.rate(), 44100);
    // One step of a 16-bit sample is about 0.00003, so 1e-4 leaves room for rounding by a few
    // steps.
    EXPECT_NEAR(clip.at(0, 0), 0.5f, 1e-4f);
    EXPECT_NEAR(clip.at(0, 1), -0.5f, 1e-4f);
    // Full scale has to read back as 1 on both sides; 32767 / 32768 would be too far off to pass.
    EXPECT_FLOAT_EQ(clip.at(1, 0), 1.0f);
    EXPECT_FLOAT_EQ(clip.at(1, 1), -1.0f);
    EXPECT_NEAR(clip.at(2, 1), 0.25f, 1e-4f);

    // Create does not make missing folders. It fails, and its message names the path.
    const auto bad = platform::WavFile::Create(folder.File("no/such/folder/out.wav"), 44100, 2);
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.message().find("no/such/folder"), std::string::npos) << bad.message();
}

}  // namespace
