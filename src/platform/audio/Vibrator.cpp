#include "platform/audio/Vibrator.hpp"

namespace platform {

void Vibrator::Vibrate(std::initializer_list<int> pattern) {
    const std::vector<int> steps(pattern);
    if (handler_) {
        handler_(steps);
    } else {
        Device(steps);
    }
}

void Vibrator::SetHandler(Handler handler) { handler_ = handler; }

#ifndef __EMSCRIPTEN__
// No motor on the desktop; the browser build defines its own in VibratorWeb.cpp.
void Vibrator::Device(const std::vector<int>&) {}
#endif

}  // namespace platform
