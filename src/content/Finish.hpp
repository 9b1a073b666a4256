#pragma once
#include "platform/core/Prefab.hpp"

namespace content {

// The finish template: an arch over the street, the "WIN" volume with its zone, and `Win` with
// four confetti effects. The builder places it after the last block. Lives for the program.
class Finish {
public:
    static const platform::Prefab& Template();
};

}  // namespace content
