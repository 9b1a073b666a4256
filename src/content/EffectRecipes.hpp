#pragma once
#include "platform/audio/Pcm.hpp"

namespace content {

// How each sound effect is made: notes, noise and filters into a silent buffer of the sound's
// length (see Sounds for the lengths). Loops end where they begin.
class EffectRecipes {
public:
    static void Step(platform::Pcm& out);
    static void Click(platform::Pcm& out);
    static void Coin(platform::Pcm& out);
    static void Tick(platform::Pcm& out);
    static void Hit(platform::Pcm& out);
    static void Revive(platform::Pcm& out);
    static void Win(platform::Pcm& out);
    static void CarEngine(platform::Pcm& out);
    static void CarHorn(platform::Pcm& out);
    static void CrashCar(platform::Pcm& out);
    static void Crash(platform::Pcm& out);
    static void SignCreak(platform::Pcm& out);
    static void SignThud(platform::Pcm& out);
    static void HydrantHiss(platform::Pcm& out);
    static void DrainPipe(platform::Pcm& out);
    static void Hammer(platform::Pcm& out);
    static void Saw(platform::Pcm& out);
    static void Punches(platform::Pcm& out);
    static void Debris(platform::Pcm& out);
    static void DebrisLand(platform::Pcm& out);
    static void ReverseBeep(platform::Pcm& out);
};

}  // namespace content
