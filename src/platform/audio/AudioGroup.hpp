#pragma once

namespace platform {

// The two mixes a player can turn on and off on their own.
enum class AudioGroup { effects = 0, music = 1 };

inline constexpr int kAudioGroupCount = 2;

}  // namespace platform
