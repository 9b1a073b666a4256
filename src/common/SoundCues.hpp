#pragma once
#include <array>
#include <string_view>

namespace game::cue {

// The name of every sound the game plays: the sound bank makes one sound per name, game code
// and scene data play them by these names, and the state dump counts them under them.
inline constexpr std::string_view kStep = "step";    // a footstep of the walk
inline constexpr std::string_view kClick = "click";  // any button
inline constexpr std::string_view kCoin = "coin";    // coins into the purse; higher for more
inline constexpr std::string_view kTick = "tick";    // a second-chance count
inline constexpr std::string_view kHit = "hit";
inline constexpr std::string_view kRevive = "revive";
inline constexpr std::string_view kWin = "win";
inline constexpr std::string_view kCarEngine = "car_engine";  // loop, on every car of the traffic
inline constexpr std::string_view kCarHorn = "car_horn";      // as a car is sent into the street
inline constexpr std::string_view kCrashCar = "crash_car";    // the crash car's roar and skid
inline constexpr std::string_view kCrash = "crash";
inline constexpr std::string_view kSignCreak = "sign_creak";
inline constexpr std::string_view kSignThud = "sign_thud";
inline constexpr std::string_view kHydrantHiss = "hydrant_hiss";  // loop while the jet runs
inline constexpr std::string_view kDrainPipe = "drain_pipe";      // loop while the pipe spouts
inline constexpr std::string_view kHammer = "hammer";
inline constexpr std::string_view kSaw = "saw";          // loop while the cutter digs
inline constexpr std::string_view kPunches = "punches";  // loop once the fighter fights
inline constexpr std::string_view kDebris = "debris";    // a chunk whistling down
inline constexpr std::string_view kDebrisLand = "debris_land";
inline constexpr std::string_view kReverseBeep = "reverse_beep";  // loop once the car backs out
inline constexpr std::string_view kMusicMenu = "music_menu";
inline constexpr std::string_view kMusicPlay = "music_play";

inline constexpr std::array kAll{kStep,     kClick,       kCoin,        kTick,      kHit,      kRevive,
                                 kWin,      kCarEngine,   kCarHorn,     kCrashCar,  kCrash,    kSignCreak,
                                 kSignThud, kHydrantHiss, kDrainPipe,   kHammer,    kSaw,      kPunches,
                                 kDebris,   kDebrisLand,  kReverseBeep, kMusicMenu, kMusicPlay};

}  // namespace game::cue
