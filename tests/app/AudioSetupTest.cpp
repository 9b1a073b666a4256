#include <gtest/gtest.h>

#include <cstdlib>

#include "app/AudioSetup.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::LogLevel;

// A window on a machine with no sound device: OpenAL Soft is told to use no backend (it reads
// this on its first call, so before any other test of this program touches OpenAL).
TEST(AudioSetupTest, AWindowWithoutASoundDevicePlaysSilentlyWithOneWarning) {
    ASSERT_EQ(::setenv("ALSOFT_DRIVERS", "none", 1), 0);
    testing_support::TestWorld world;
    app::AudioSetup setup;
    ASSERT_TRUE(setup.Install(world.scene(), app::AppOptions{}));
    setup.OpenDevice(world.scene());

    auto* audio = platform::AudioSystem::Of(world.scene());
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(dynamic_cast<const platform::SilentOutput*>(&audio->output()), nullptr);
    audio->PlayMusic("music_menu");
    for (int i = 0; i < 5; ++i) {
        audio->Play("click");
        world.Run(0.2);
    }
    EXPECT_EQ(audio->playCount("click"), 5) << "the game plays on, unheard";
    int warnings = 0;
    for (const auto& entry : platform::Log::Captured()) warnings += entry.level == LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(world.Logged("sound: no audio device; playing without sound"));
    EXPECT_TRUE(setup.Close());
    ::unsetenv("ALSOFT_DRIVERS");
}

}  // namespace
