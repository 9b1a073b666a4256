#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace game {

// The rule for the game's managers: one per scene. The first to be created is `_instance`; a
// newcomer destroys its own object and stays out of every hook. Derive as
// `class X : public platform::Component, public SingleInstance<X>` and call ClaimInstance() from
// OnCreate.
template <class T>
class SingleInstance {
public:
    static inline T* _instance = nullptr;

protected:
    SingleInstance() = default;
    ~SingleInstance() {
        if (claimed_) _instance = nullptr;
    }
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Makes this the one instance, or sends a newcomer's object on its way out.
    void ClaimInstance() {
        T& self = static_cast<T&>(*this);
        if (_instance && _instance != &self) {
            platform::Destroy(self.gameObject());
            return;
        }
        _instance = &self;
        claimed_ = true;
    }
    bool isInstance() const { return claimed_; }

private:
    bool claimed_ = false;
};

}  // namespace game
