#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"

namespace testing_support {

// Records when its object's particle effect reported a stop.
struct StopProbe : platform::Component {
    std::vector<double> times;
    void OnEffectStopped() override { times.push_back(platform::Time::time()); }
};

// Records every particle hit on its object: when, and which emitter.
struct HitProbe : platform::Component {
    struct Hit {
        double time;
        std::string emitter;
        const platform::GameObject* emitterObject;
    };
    std::vector<Hit> hits;
    void OnParticleHit(platform::GameObject& emitter) override {
        hits.push_back({platform::Time::time(), emitter.name(), &emitter});
    }
};

}  // namespace testing_support
