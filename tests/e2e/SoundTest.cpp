/*
 * Checks what a player hears and feels during a run. Some tests record the run's mix to a WAV file
 * and measure its loudness and onsets at moments taken from the game clock; others ask the audio
 * system for play counts, ducking and the current track, or listen through a fake output or
 * vibration handler. A recorded test stores its settings, starts and plays the run, and only then
 * closes and reads the file, since nothing later is recorded. Tests that record skip where the mix
 * cannot be made offline.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/BackAction.hpp"
#include "common/SoundCues.hpp"
#include "content/HazardBlocks.hpp"
#include "e2e/GameRun.hpp"
#include "flow/GameManager.hpp"
#include "level/MapCreator.hpp"
#include "level/PuzzlePiece.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/FakeOutput.hpp"
#include "platform/audio/Vibrator.hpp"
#include "platform/core/Scene.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Prefs.hpp"
#include "player/PlayerController.hpp"
#include "support/OfflineMixing.hpp"
#include "support/WavClip.hpp"
#include "ui/SettingsPanel.hpp"

namespace {

using e2e::GameRun;
using game::PlayerState;
using testing_support::WavClip;

// A headless run that writes its sound to a WAV file, as --audio-out does.
class HeardRun {
public:
    // Names the file beside the run's folder and hands it over before Start, when the session
    // takes up its options.
    HeardRun() {
        wav_ = run.folder() + "-sound.wav";
        run.options().audioOut = wav_;
    }
    ~HeardRun() { std::filesystem::remove(wav_); }

    // Stored before the run starts, as an earlier session would have left it.
    void Store(const std::string& key, int value) {
        // Call it before the run starts, because the settings are read at start-up. It writes
        // through a Prefs of its own on the run's folder, the one the session will read.
        platform::Prefs(platform::DataFolder(run.folder())).SetInt(key, value);
    }
    // Ends the file and reads it back.
    WavClip Clip() {
        // Closing completes the file, so play the whole run before this. The session lives on, and
        // play counts can still be asked for afterwards.
        const platform::Status closed = run.session().CloseAudio();
        EXPECT_TRUE(closed) << closed.message();
        return WavClip::Read(wav_);
    }
    // Where a sound started at game time `t` is in the file: a frame's mix is written at its end
    // and covers that frame's step.
    double FileTime(double t) { return t - run.options().dt; }
    // Counts the sounds the game played, audible or not: with sound switched off the count still
    // goes up.
    int Played(const std::string& sound) {
        return platform::AudioSystem::Of(run.session().scene())->playCount(sound);
    }

    GameRun run;

private:
    std::string wav_;
};

// From the menu into level 1 (no blocks, the finish 8 units on), holding: returns when it held.
double WalkOff(HeardRun& heard) {
    // Starts the run itself, so stored settings must be in place before the call.
    heard.run.Start();
    heard.run.RunPastStartUp();
    heard.run.StartLevel();
    heard.run.Hold();
    return GameRun::Now();
}

TEST(SoundTest, WalkingIsHeardAndStandingStillIsNot) {
    if (!testing_support::OfflineMixingExists())
        GTEST_SKIP() << "no offline mix in the browser build's OpenAL";
    HeardRun heard;
    heard.Store("Music", 0);  // only the street's own sounds
    const double held = WalkOff(heard);
    heard.run.Run(1.5);
    heard.run.Release();
    const double released = GameRun::Now();
    heard.run.Run(1.5);
    const WavClip clip = heard.Clip();
    // Begins 0.2 s after the press and ends 0.1 s before the release, so that neither edge of the
    // walk weakens the average.
    const double walking = clip.RmsDb(heard.FileTime(held + 0.2), heard.FileTime(held + 1.4));
    // Waits 0.3 s after the release for the last footstep to die away.
    const double standing = clip.RmsDb(heard.FileTime(released + 0.3), heard.FileTime(released + 1.4));
    EXPECT_GT(walking, -45) << "footsteps";
    // A drop of 30 dB leaves about a thirtieth of the amplitude.
    EXPECT_LT(standing, walking - 30);
    // The walk lasts 1.5 s, which at 0.4 s a step has room for three whole intervals.
    EXPECT_GE(heard.Played("step"), 3) << "a step every 0.4 s";
}

TEST(SoundTest, WithSoundAndMusicOffARunIsSilent) {
    if (!testing_support::OfflineMixingExists())
        GTEST_SKIP() << "no offline mix in the browser build's OpenAL";
    HeardRun heard;
    heard.Store("Music", 0);
    heard.Store("Sound", 0);
    WalkOff(heard);
    ASSERT_TRUE(heard.run.RunUntil([] { return GameRun::playerState() == PlayerState::win; }, 5));
    heard.run.Release();
    ASSERT_TRUE(heard.run.RunUntil([] { return GameRun::Visible("Reward_Obj"); }, 6));
    ASSERT_TRUE(heard.run.Tap("CollectCoins"));
    heard.run.Run(2);
    // The peak and not the average, so that even one short click anywhere in the run would show.
    EXPECT_LT(heard.Clip().PeakDb(), -80);
    // The settings were read at start-up, and the game still played its sounds, unheard.
    EXPECT_FALSE(game::SettingsPanel::_instance->music());
    EXPECT_FALSE(game::SettingsPanel::_instance->sound());
    // The counts prove that the silence comes from the switches and not from a run in which
    // nothing was played.
    for (const char* sound : {"click", "step", "win", "coin", "music_menu", "music_play"})
        EXPECT_GE(heard.Played(sound), 1) << sound;
}

TEST(SoundTest, ACoinCollectionRaisesTheLevelAtItsMoment) {
    if (!testing_support::OfflineMixingExists())
        GTEST_SKIP() << "no offline mix in the browser build's OpenAL";
    HeardRun heard;
    heard.Store("Music", 0);
    WalkOff(heard);
    ASSERT_TRUE(heard.run.RunUntil([] { return GameRun::playerState() == PlayerState::win; }, 5));
    heard.run.Release();
    ASSERT_TRUE(heard.run.RunUntil([] { return GameRun::Visible("Reward_Obj"); }, 6));
    heard.run.Run(1);  // the fanfare is long over
    // Only the increase is compared, so coin sounds from earlier in the run do not matter.
    const int coinsBefore = heard.Played("coin");
    const double collected = GameRun::Now();
    ASSERT_TRUE(heard.run.Tap("CollectCoins"));
    heard.run.Run(1);
    const WavClip clip = heard.Clip();
    // FileTime takes off the frame added here, so the sound is looked for at the very time noted
    // before the tap: 20.0 on the game clock is 20.0 in the file.
    const double at = heard.FileTime(collected + heard.run.options().dt);  // the frame after the tap
    const double before = clip.RmsDb(at - 0.5, at);
    const double after = clip.RmsDb(at + 0.08, at + 0.4);  // the click is over by then
    EXPECT_GT(after, -40);
    // The silence before is compared as well, so music or street noise left running could not pass
    // for the coin.
    EXPECT_GT(after, before + 30) << "before " << before << " dBFS";
    EXPECT_EQ(heard.Played("coin"), coinsBefore + 1);
}

TEST(SoundTest, ACoinSoundRisesWithTheAmountUpToItsHighest) {
    GameRun run;
    run.Start();
    run.RunPastStartUp();
    auto* audio = platform::AudioSystem::Of(run.session().scene());
    auto fake = std::make_unique<audio_test::FakeOutput>(32);
    // Taken before the pointer is moved into the audio system, which owns the output from then on;
    // it is valid as long as that output stays in place.
    const audio_test::FakeOutput& heard = *fake;
    ASSERT_TRUE(audio->SetOutput(std::move(fake)));
    const platform::SoundId coin = *audio->bank().Find("coin");
    // Adds the coins, steps one frame and reads the pitch of the coin sound then playing, or 0 if
    // there is none.
    const auto pitchFor = [&](float amount) {
        game::PlayerController::_instance->AddCoins(amount);
        run.Step();
        const auto* slot = heard.Playing(coin);
        const float pitch = slot ? slot->params.pitch : 0;
        // Without the wait, the next call could find this sound still playing and read its pitch
        // instead.
        run.Run(0.6);  // over before the next
        return pitch;
    };
    const float one = pitchFor(1), eight = pitchFor(8), many = pitchFor(150), more = pitchFor(5000);
    EXPECT_FLOAT_EQ(one, 1);
    // Twelve semitones double the pitch, so 7.5 of them give about 1.54 and the 18 below about
    // 2.83. The amounts 150 and 5000 both sit at that upper limit.
    EXPECT_NEAR(eight, std::pow(2.0f, 7.5f / 12), 1e-4) << "about a fifth up";
    EXPECT_NEAR(many, std::pow(2.0f, 18.0f / 12), 1e-4) << "an octave and a half";
    EXPECT_FLOAT_EQ(more, many) << "no higher, however many";
    const int played = audio->playCount("coin");
    // The 0 is the helper's answer for no sound at all, and the unchanged play count confirms it.
    EXPECT_EQ(pitchFor(0), 0) << "nothing gained, nothing heard";
    EXPECT_EQ(audio->playCount("coin"), played);
}

TEST(SoundTest, TheCountdownTicksTenTimesHalfASecondApartEachAtItsFrame) {
    if (!testing_support::OfflineMixingExists())
        GTEST_SKIP() << "no offline mix in the browser build's OpenAL";
    HeardRun heard;
    heard.Store("Music", 0);
    WalkOff(heard);
    heard.run.Run(0.5);
    heard.run.Release();
    heard.run.PutEnemyAhead();
    ASSERT_TRUE(heard.run.RunUntil([] { return GameRun::playerState() == PlayerState::preDeath; }, 1));
    const double contact = GameRun::Now();
    // Ten ticks half a second apart take about 5 s, which leaves time for the hit before them and
    // the way back to the menu.
    heard.run.Run(8);  // the count runs out and the game goes back to the menu
    // The time at which "10" was logged, looked for from the contact on; the first tick must fall
    // in that same frame.
    const double first = heard.run.LoggedAt("10", contact);
    ASSERT_GT(first, 0);
    const WavClip clip = heard.Clip();
    // 44100 samples a second divided by 60 frames.
    const std::size_t frame = 735;  // samples in one 1/60 s frame
    std::vector<std::size_t> ticks;
    for (const std::size_t onset : clip.Onsets(frame, -70, -45)) {
        // Leaves out what begins within a second of the contact, such as the hit itself. Onsets
        // are sample positions, so the time is brought to samples too.
        if (onset >= heard.FileTime(contact + 1) * 44100) ticks.push_back(onset);
    }
    ASSERT_EQ(ticks.size(), 10u);
    // Rounded, not cut off, because the time is a fraction and a hair below a whole sample would
    // otherwise give the one before.
    EXPECT_EQ(ticks[0], static_cast<std::size_t>(std::llround(heard.FileTime(first) * 44100)));
    // Half a second at 44100 samples a second, or exactly 30 frames of 735; one frame early or
    // late fails.
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 22050u) << "tick " << i;
    EXPECT_EQ(heard.Played("tick"), 10);
    EXPECT_EQ(heard.Played("hit"), 1);
}

TEST(SoundTest, MusicIsDuckedThroughTheSecondChanceAndItsAdvertAndComesBackForTheRevive) {
    GameRun run(app::AdMode::ready, 3);
    run.Start();
    run.RunPastStartUp();
    run.StartLevel();
    const auto* audio = platform::AudioSystem::Of(run.session().scene());
    // A function and not a stored value, because the state is asked for again at each stage of the
    // run.
    const auto ducked = [audio] { return audio->ducked(platform::AudioGroup::music); };
    EXPECT_EQ(audio->musicTrack(), "music_play");
    run.Hold();
    run.Run(0.5);
    run.Release();
    run.PutEnemyAhead();
    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::preDeath; }, 1));
    // The order matters: the music keeps its level through the hit and drops only once the second
    // chance is up.
    EXPECT_FALSE(ducked()) << "the hit itself";
    ASSERT_TRUE(run.RunUntil([] { return GameRun::gameState() == game::GameState::reviveMode; }, 3));
    EXPECT_TRUE(ducked()) << "the second chance";
    run.Run(1);
    ASSERT_TRUE(run.Tap("ReviveButton"));
    run.Run(1.5);
    EXPECT_TRUE(ducked()) << "the advert";
    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::secondLife; }, 3));
    EXPECT_EQ(GameRun::gameState(), game::GameState::revivePlay);
    EXPECT_FALSE(ducked()) << "playing again";
    EXPECT_EQ(audio->musicTrack(), "music_play");
    EXPECT_EQ(audio->playCount("revive"), 1);
}

TEST(SoundTest, SettingsTogglesChangeTheStoredKeysAndTheSoundAtOnce) {
    if (!testing_support::OfflineMixingExists())
        GTEST_SKIP() << "no offline mix in the browser build's OpenAL";
    HeardRun heard;
    GameRun& run = heard.run;
    run.Start();
    run.RunPastStartUp();                  // the menu's music plays
    if (GameRun::Visible("Reward_Obj")) {  // the first start's gift covers the menu
        ASSERT_TRUE(run.Tap("CollectCoins"));
        ASSERT_TRUE(run.Tap("close"));
    }
    ASSERT_TRUE(run.Tap("SettingsButton"));
    run.Run(0.5);
    // Presses a switch, lets a second pass and returns where in the file its effect begins. The
    // second gives the loudness checks at the end a clear stretch between switches.
    const auto tap = [&](const char* button) {
        // Read before the tap, because running on moves the clock.
        const double at = GameRun::Now() + run.options().dt;  // the frame in which it is heard
        EXPECT_TRUE(run.Tap(button));
        run.Run(1);
        return heard.FileTime(at);
    };
    // The order leaves a stretch with only the music off, then one with both off, then one with
    // only the music on; the windows below rely on it.
    const double musicOff = tap("MusicToggle");
    const double soundOff = tap("SoundToggle");
    const double musicOn = tap("MusicToggle");
    platform::Prefs& prefs = platform::Prefs::Current();
    // The default of -1 tells a key that was never stored from a stored 0.
    EXPECT_EQ(prefs.GetInt("Music", -1), 1);
    EXPECT_EQ(prefs.GetInt("Sound", -1), 0);
    EXPECT_FALSE(prefs.HasKey("Vibration")) << "untouched";
    ASSERT_TRUE(run.Tap("VibrationToggle"));
    EXPECT_EQ(prefs.GetInt("Vibration", -1), 0);

    app::BackAction::Of(run.session().scene()).Post();  // Back closes the panel
    // The posted Back takes effect in the next frame, so the panel is asked only after this step.
    run.Step();
    EXPECT_FALSE(game::SettingsPanel::_instance->isOpen());

    const WavClip clip = heard.Clip();
    EXPECT_GT(clip.RmsDb(musicOff - 0.9, musicOff), -40) << "music before";
    // The sound switch is still on at this point, so the first 0.06 s are left to the click of the
    // tap.
    EXPECT_LT(clip.PeakDb(musicOff + 0.06, soundOff), -80) << "music gone, once the click has sounded";
    // Measured from the very frame of the tap, without that allowance, since this tap's own click
    // must not be heard.
    EXPECT_LT(clip.PeakDb(soundOff, musicOn), -80) << "the click of the sound switch is cut at once";
    EXPECT_GT(clip.RmsDb(musicOn, musicOn + 0.9), -40) << "music back at once";
}

TEST(SoundTest, AStoredSettingOtherThanZeroOrOneCountsAsOnWithAWarning) {
    if (!testing_support::OfflineMixingExists())
        GTEST_SKIP() << "no offline mix in the browser build's OpenAL";
    HeardRun heard;
    heard.Store("Music", 7);
    heard.Store("Vibration", 0);
    platform::Prefs(platform::DataFolder(heard.run.folder())).SetFloat("Sound", 2.5f);  // not a whole number
    heard.run.Start();
    const auto* settings = game::SettingsPanel::_instance;
    EXPECT_TRUE(settings->music());
    EXPECT_TRUE(settings->sound());
    EXPECT_FALSE(settings->vibration());
    // One for the 7 and one for the 2.5; the stored 0 for vibration is a proper value and brings
    // none.
    EXPECT_EQ(heard.run.CountLevel(platform::LogLevel::Warning), 2);
    EXPECT_EQ(platform::Prefs::Current().GetInt("Music", -1), 7)
        << "left as it was until the player changes it";
}

// Level 1's street (only its finish) with every hazard block laid before the finish.
void LayEveryHazardBlock() {
    // Needs a level already started, because it lays the blocks into that level's street.
    game::MapCreator& map = *game::GameManager::_instance->Map;
    platform::GameObject& street = *map.environment;
    // Relies on the finish being the last child of the street.
    platform::GameObject* finish = street.children().back();
    glm::vec3 at = finish->transform().position();
    for (const content::HazardBlock& row : content::HazardBlocks::Table()) {
        platform::GameObject& block = map.scene().Instantiate(row.prefab(), at);
        // A block's own next piece marks where it ends, so blocks of different lengths join
        // without gaps: the first takes the finish's old place and the finish moves behind the
        // last.
        at = block.GetComponent<game::PuzzlePiece>()->next->transform().position();
        block.SetParent(&street, true);
    }
    finish->transform().SetPosition(at);
}

TEST(SoundTest, EveryHazardIsHeardOnAStreetOfThemAll) {
    GameRun run;
    run.Start();
    run.RunPastStartUp();
    run.StartLevel();
    LayEveryHazardBlock();
    // Without it the first contact would end the walk before the later blocks had been passed.
    game::PlayerController::_instance->sheild = true;  // walked through, contacts shrugged off
    run.Hold();
    // The limit is far higher than in the other tests, because the street now holds a block for
    // every row of the table.
    ASSERT_TRUE(run.RunUntil([] { return GameRun::playerState() == PlayerState::win; }, 150));
    const auto* audio = platform::AudioSystem::Of(run.session().scene());
    namespace c = game::cue;
    for (const std::string_view cue :
         {c::kCarEngine, c::kCarHorn, c::kCrashCar, c::kCrash, c::kSignCreak, c::kSignThud, c::kHydrantHiss,
          c::kDrainPipe, c::kHammer, c::kSaw, c::kPunches, c::kDebris, c::kDebrisLand, c::kReverseBeep})
        EXPECT_GE(audio->playCount(cue), 1) << cue;
    // Checked on the street that holds all the hazards at once, where sounds are most likely to
    // crowd one another.
    EXPECT_EQ(audio->stats().dropped, 0) << "a street never holds more sounds than it may";
}

// Filled by Record, a plain function with no object to keep it in, and cleared at the start of
// each pass.
std::vector<std::vector<int>> buzzes;
void Record(const std::vector<int>& pattern) { buzzes.push_back(pattern); }

TEST(SoundTest, VibrationBuzzesOnTheHitAndTheWinOnlyWhenOn) {
    if (!testing_support::OfflineMixingExists())
        GTEST_SKIP() << "no offline mix in the browser build's OpenAL";
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        buzzes.clear();
        // Set before the run so that no buzz is missed, and taken off again before the results are
        // compared.
        platform::Vibrator::SetHandler(Record);
        HeardRun heard;
        if (!on) heard.Store("Vibration", 0);
        WalkOff(heard);
        ASSERT_TRUE(heard.run.RunUntil([] { return GameRun::playerState() == PlayerState::win; }, 5));
        heard.run.Release();
        // The level has to end in the menu before another can be started for the hit.
        ASSERT_TRUE(heard.run.RunUntil([] { return GameRun::gameState() == game::GameState::menu; }, 6));
        heard.run.StartLevel();
        heard.run.PutEnemyAhead();
        ASSERT_TRUE(heard.run.RunUntil([] { return GameRun::playerState() == PlayerState::preDeath; }, 1));
        platform::Vibrator::SetHandler(nullptr);
        if (on) {
            // In the order played: the long pattern belongs to the win on the first level, the
            // single 80 to the hit on the next. Comparing the whole list also rules out a buzz at
            // any other moment.
            EXPECT_EQ(buzzes, (std::vector<std::vector<int>>{{90, 60, 90, 60, 220}, {80}}));
        } else {
            EXPECT_TRUE(buzzes.empty());
        }
    }
}

}  // namespace
