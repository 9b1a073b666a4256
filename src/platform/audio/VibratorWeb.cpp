#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "platform/audio/Vibrator.hpp"

// Browsers without a motor (or that refuse, as desktop ones do) simply ignore the call.
// The body is JavaScript: clang-format would split its === into "== =".
// clang-format off
EM_JS(void, jaywalk_vibrate, (const int* steps, int count), {
    if (typeof navigator === "undefined" || !navigator.vibrate) return;
    navigator.vibrate(Array.from(HEAP32.subarray(steps >> 2, (steps >> 2) + count)));
});
// clang-format on

namespace platform {

void Vibrator::Device(const std::vector<int>& pattern) {
    jaywalk_vibrate(pattern.data(), static_cast<int>(pattern.size()));
}

}  // namespace platform
#endif
