/*
 * Moves the player's progress out to a file and back in through the platform's file service, and
 * turns the failure messages of ProgressTransfer into short pop-up lines. Without that service
 * both directions end silently. Import is asynchronous: it asks for a file, and the bytes come
 * back to Picked, which checks them before the restart.
 */
#include "ui/ProgressFiles.hpp"

#include <cctype>

#include "persistence/ProgressTransfer.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"
#include "platform/services/PlayerFiles.hpp"
#include "platform/storage/DataFolder.hpp"
#include "ui/UIManager.hpp"

namespace game {

namespace {

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void Tell(const std::string& title, const std::string& line) {
    if (UIManager::_instance) UIManager::_instance->ShowPopUp(title, line);
}

}  // namespace

std::string ProgressFiles::Headline(const std::string& why) {
    // Cuts at whichever mark comes first: "too new: version 3 (max 2)" has ": " at 7 and " (" at
    // 18, giving "TOO NEW". With neither mark, both finds are npos and the whole text is kept.
    return Upper(why.substr(0, std::min(why.find(" ("), why.find(": "))));
}

void ProgressFiles::Export() {
    platform::PlayerFiles* files = platform::PlayerFiles::Of(scene());
    if (!files) return;
    ProgressTransfer::Summary summary;
    const auto bytes = ProgressTransfer::Export(platform::DataFolder::Current(), &summary);
    if (!bytes) {
        platform::Log::Warning("Progress not exported: " + bytes.message());
        Tell("NOTHING EXPORTED", Headline(bytes.message()));
        return;
    }
    files->Offer(kFileName, *bytes);
    Tell("PROGRESS EXPORTED", Upper(summary.Text()));
}

void ProgressFiles::Import() {
    platform::PlayerFiles* files = platform::PlayerFiles::Of(scene());
    if (!files) return;
    // The answer can arrive after this component is gone, so the callback holds a Ref and drops
    // the bytes when it is empty.
    files->Ask([self = platform::Ref<ProgressFiles>(this)](std::vector<std::uint8_t> bytes) {
        if (ProgressFiles* alive = self.get()) alive->Picked(bytes);
    });
}

void ProgressFiles::Picked(const std::vector<std::uint8_t>& bytes) {
    const auto checked = ProgressTransfer::Check(bytes);
    if (!checked) {
        platform::Log::Warning("Progress file refused: " + checked.message() + "; nothing was changed");
        Tell("IMPORT REFUSED", Headline(checked.message()));
        return;
    }
    if (platform::PlayerFiles* files = platform::PlayerFiles::Of(scene())) files->RestartWithProgress(bytes);
}

}  // namespace game
