#pragma once
#include <initializer_list>
#include <vector>

namespace platform {

// The phone's vibration motor. A pattern alternates milliseconds on and off, starting with on:
// {80} is a short buzz, {100, 60, 100} two. In the browser it goes to navigator.vibrate; on the
// desktop there is no motor and it does nothing. Tests may route the patterns elsewhere.
class Vibrator {
public:
    using Handler = void (*)(const std::vector<int>& pattern);

    static void Vibrate(std::initializer_list<int> pattern);
    // Replaces the platform's motor (null puts it back).
    static void SetHandler(Handler handler);

private:
    static void Device(const std::vector<int>& pattern);  // one definition per platform
    static inline Handler handler_ = nullptr;
};

}  // namespace platform
