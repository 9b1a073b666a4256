#pragma once
#include "platform/audio/Pcm.hpp"

namespace content {

// The two music loops, eight seconds each at 120 beats a minute (four bars of four chords):
// a calm one for the menu and a driving one for the street. Notes that ring past the end carry
// on at the start, so each loop is seamless.
class MusicRecipes {
public:
    static constexpr double kSeconds = 8;
    static constexpr int kRate = 22050;  // plenty for these timbres, and half the work

    static void Menu(platform::Pcm& out);
    static void Play(platform::Pcm& out);
};

}  // namespace content
