#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.hpp"
#include "content/HazardBlocks.hpp"
#include "level/MapCreator.hpp"
#include "level/PuzzlePiece.hpp"
#include "persistence/DataManager.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/widgets/WidgetRouter.hpp"
#include "player/PlayerController.hpp"

namespace bench_support {

// The real game headless on a fresh temporary data folder saved at `level`: past its start-up,
// a run begun and the player walking with the protection held on, so every zone is armed and
// every hazard runs while contacts are shrugged off. The folder goes with it.
class WalkingGame {
public:
    explicit WalkingGame(int level, app::AppOptions options = {}) {
        folder_ = (std::filesystem::temp_directory_path() / "jaywalk-bench-XXXXXX").string();
        if (!mkdtemp(folder_.data())) {
            error_ = "no temporary folder";
            return;
        }
        platform::DataFolder::SetCurrent(platform::DataFolder(folder_));
        game::DataManager::Save(game::Player_Data(level));
        options.headless = true;
        options.dataDir = folder_;
        options.now = 1766400000;
        session_ = std::make_unique<app::GameSession>(options);
        if (const platform::Status started = session_->Start(); !started) {
            error_ = started.message();
            return;
        }
        for (int i = 0; i < 360; ++i) session_->Tick();  // start-up behind the loading panel
        auto& router = platform::WidgetRouter::Of(scene());
        // The first start's gift covers the menu: collected, and its pop-up closed, as a finger would.
        if (router.TapByName("CollectCoins")) router.TapByName("close");
        if (!router.TapByName("PlayButton")) {
            error_ = "the menu's play button cannot be tapped";
            return;
        }
        session_->Tick();
        game::PlayerController::_instance->sheild = true;
        platform::Pointer::Of(scene()).Hold();
    }
    ~WalkingGame() {
        session_.reset();
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

    const std::string& error() const { return error_; }  // empty when it runs
    app::GameSession& session() { return *session_; }
    platform::Scene& scene() { return session_->scene(); }

private:
    std::string folder_;
    std::string error_;
    std::unique_ptr<app::GameSession> session_;
};

// Hazard blocks after the street's last block and before its finish, each in turn, until the
// street has `blocks` blocks (the finish, moved to the far end, is no longer the last child).
inline void LayHazardBlocks(game::MapCreator& map, std::size_t blocks) {
    platform::GameObject& env = *map.environment;
    platform::GameObject* finish = env.children().back();
    glm::vec3 at = finish->transform().position();
    const auto& list = content::HazardBlocks::List();
    for (std::size_t next = 0; env.children().size() - 1 < blocks; next = (next + 1) % list.size()) {
        platform::GameObject& copy = map.scene().Instantiate(*list[next].prefab, at);
        at = copy.GetComponent<game::PuzzlePiece>()->next->transform().position();
        copy.SetParent(&env, true);
    }
    finish->transform().SetPosition(at);
}

// The busiest street there is: every hazard block once more.
inline void LayEveryHazardBlock(game::MapCreator& map) {
    LayHazardBlocks(map, map.environment->children().size() - 1 + content::HazardBlocks::List().size());
}

}  // namespace bench_support
