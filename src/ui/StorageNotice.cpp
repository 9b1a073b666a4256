#include "ui/StorageNotice.hpp"

#include "persistence/PrefKeys.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/storage/SaveFailures.hpp"
#include "ui/UIManager.hpp"

namespace game {

void StorageNotice::OnCreate() {
    ClaimInstance();
    failuresBefore_ = platform::SaveFailures::count();
}

void StorageNotice::OnUpdate() {
    UIManager* ui = UIManager::_instance;
    if (!ui || !isInstance()) return;
    if (!coinsChecked_) {
        coinsChecked_ = true;
        // A damaged prefs.json is kept aside and the purse starts from nothing: say so, once.
        if (platform::Prefs::Current().ValueLost(PrefKeys::kCoins)) ui->ShowPopUp(kTitle, kCoinsUnread);
    }
    if (saveTold_ || platform::SaveFailures::count() == failuresBefore_) return;
    saveTold_ = true;
    ui->ShowPopUp(kTitle, kSaveFailed);
}

}  // namespace game
