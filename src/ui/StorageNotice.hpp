#pragma once
#include "common/SingleInstance.hpp"
#include "platform/core/Component.hpp"

namespace game {

// Tells the player what the log alone would keep from them, each once a run, as a message
// pop-up: that a save did not reach storage (a level, purse, outfit or settings save, or in the
// browser the copy to its storage), and that the saved coins could not be read. Looked at every
// frame, so a failure reported between frames (the browser's) is told too. One per scene
// (`_instance`); owned by its object.
class StorageNotice : public platform::Component, public SingleInstance<StorageNotice> {
public:
    static constexpr const char* kTitle = "OPS";
    static constexpr const char* kSaveFailed = "Could not save your progress";
    static constexpr const char* kCoinsUnread = "Your saved coins could not be read";

    // A caller has told the player of a failed save in its own words (a purchase that was not
    // made): the run's save notice is given.
    void Told() { saveTold_ = true; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    long failuresBefore_ = 0;  // failures that happened before this run's scene
    bool saveTold_ = false;
    bool coinsChecked_ = false;
};

}  // namespace game
