#pragma once
#include "platform/audio/Pcm.hpp"

namespace content {

// The two music loops at 120 beats a minute, four chords to a pass of four bars: a calm one
// for the menu (two passes, the second with a bell tune where the arpeggio was) and a driving
// one for the street (four passes: the riff, then no riff but a plucked line, the riff an
// octave up, then a breakdown that ends in a snare fill). Kick and bass carry harmonics up to
// 2 kHz, which a phone's speaker can play. Notes that ring past the end carry on at the
// start, so each loop is seamless.
class MusicRecipes {
public:
    static constexpr double kMenuSeconds = 16;
    static constexpr double kPlaySeconds = 32;
    static constexpr int kRate = 22050;  // plenty for these timbres, and half the work

    static void Menu(platform::Pcm& out);
    static void Play(platform::Pcm& out);
};

}  // namespace content
