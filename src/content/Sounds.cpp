#include "content/Sounds.hpp"

#include "common/SoundCues.hpp"
#include "content/EffectRecipes.hpp"
#include "content/MusicRecipes.hpp"

namespace content {

namespace {

using platform::AudioGroup;
using platform::Pcm;
using platform::SoundDef;
using Recipe = void (*)(Pcm&);

// Enough for a phone's speaker and these timbres, and half the work of making them at start-up;
// the short, sharp sounds of the interface and the footsteps keep the full rate.
constexpr int kRate = 22050;
constexpr int kSharpRate = 44100;

SoundDef Sharp(SoundDef def) {
    def.rate = kSharpRate;
    return def;
}

// A sound heard from where it happens: full within `near` units, gone at `far`.
SoundDef World(std::string_view name, double seconds, bool loop, float gain, float near, float far,
               Recipe recipe) {
    SoundDef def;
    def.name = std::string(name);
    def.rate = kRate;
    def.seconds = seconds;
    def.loop = loop;
    def.gain = gain;
    def.referenceDistance = near;
    def.maxDistance = far;
    def.render = recipe;
    return def;
}

// A sound of the interface or the player, heard as it is wherever it is played.
SoundDef Near(std::string_view name, double seconds, float gain, Recipe recipe) {
    return World(name, seconds, false, gain, 8, 60, recipe);
}

SoundDef Music(std::string_view name, double seconds, float gain, Recipe recipe) {
    SoundDef def = World(name, seconds, true, gain, 1, 1, recipe);
    def.group = AudioGroup::music;
    def.rate = MusicRecipes::kRate;
    def.channels = 2;
    return def;
}

std::shared_ptr<const platform::SoundBank> Make() {
    using E = EffectRecipes;
    namespace c = game::cue;
    auto bank = std::make_shared<platform::SoundBank>();
    // Footsteps come from the player's feet, a few units in front of the camera.
    bank->Add(Sharp(World(c::kStep, 0.12, false, 0.55, 9, 40, E::Step)));
    bank->Add(Sharp(Near(c::kClick, 0.05, 0.5f, E::Click)));
    bank->Add(Sharp(Near(c::kCoin, 0.45, 0.7f, E::Coin)));
    bank->Add(Sharp(Near(c::kTick, 0.08, 0.8f, E::Tick)));
    bank->Add(Near(c::kHit, 0.6, 1.0f, E::Hit));
    bank->Add(Near(c::kRevive, 0.9, 0.8f, E::Revive));
    // At the full rate: made at half, its harmonics come back mirrored up to 21 kHz.
    bank->Add(Sharp(Near(c::kWin, 1.8, 0.9f, E::Win)));
    // The street carries further than the fog lets one see, so hazards are heard first.
    bank->Add(World(c::kCarEngine, 1.0, true, 0.45f, 4, 70, E::CarEngine));
    bank->Add(World(c::kCarHorn, 0.5, false, 0.5f, 5, 90, E::CarHorn));
    bank->Add(World(c::kCrashCar, 1.4, false, 0.7f, 5, 90, E::CrashCar));
    bank->Add(World(c::kCrash, 1.2, false, 1.0f, 8, 120, E::Crash));
    bank->Add(World(c::kSignCreak, 0.9, false, 0.6f, 5, 70, E::SignCreak));
    bank->Add(World(c::kSignThud, 0.5, false, 0.9f, 6, 90, E::SignThud));
    bank->Add(World(c::kHydrantHiss, 1.0, true, 0.4f, 4, 60, E::HydrantHiss));
    bank->Add(World(c::kDrainPipe, 1.0, true, 0.45f, 4, 60, E::DrainPipe));
    bank->Add(World(c::kHammer, 0.7, false, 0.9f, 6, 100, E::Hammer));
    bank->Add(World(c::kSaw, 0.8, true, 0.4f, 4, 60, E::Saw));
    bank->Add(World(c::kPunches, 0.6, true, 0.5f, 4, 50, E::Punches));
    // Chunks fall at three points at once: a whistle now and then says so, not one for each.
    SoundDef debris = World(c::kDebris, 1.0, false, 0.4f, 4, 70, E::Debris);
    debris.minGap = 1.5;
    bank->Add(debris);
    bank->Add(World(c::kDebrisLand, 0.5, false, 0.45f, 5, 80, E::DebrisLand));
    bank->Add(World(c::kReverseBeep, 1.0, true, 0.35f, 5, 80, E::ReverseBeep));
    bank->Add(Music(c::kMusicMenu, MusicRecipes::kMenuSeconds, 0.5f, MusicRecipes::Menu));
    bank->Add(Music(c::kMusicPlay, MusicRecipes::kPlaySeconds, 0.45f, MusicRecipes::Play));
    return bank;
}

}  // namespace

std::shared_ptr<const platform::SoundBank> Sounds::Bank() {
    static const std::shared_ptr<const platform::SoundBank> bank = Make();
    return bank;
}

}  // namespace content
