#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Catalogue.hpp"
#include "content/MainScene.hpp"
#include "flow/GameManager.hpp"
#include "persistence/DataManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/LocalAdService.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/widgets/WidgetRouter.hpp"
#include "player/PlayerController.hpp"
#include "shop/MiniShopUI.hpp"
#include "shop/ShopManager.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"
#include "ui/UIManager.hpp"

namespace testing_support {

// The real main scene in a fresh data folder, with the local advert service in a chosen mode,
// stepped on game time. Start() runs the start-up (loading panel, menu, outfit, gift check) and
// clears what it left on screen, so a test begins on the menu with 50 coins.
class ShopWorld {
public:
    static constexpr double kAdSeconds = 2;

    explicit ShopWorld(platform::AdServiceMode mode = platform::AdServiceMode::ready,
                       std::shared_ptr<TempFolder> data = std::make_shared<TempFolder>())
        : data_(std::move(data)) {
        platform::DataFolder::SetCurrent(platform::DataFolder(data_->path()));
        world_ = std::make_unique<TestWorld>();
        platform::LocalAdSettings ads;
        ads.mode = mode;
        ads.adSeconds = kAdSeconds;
        ads.placements = {"Revive", "Buy", "Double_Coins"};
        ads_ = &scene().AddSystem<platform::LocalAdService>(scene(), ads);
    }
    ~ShopWorld() {
        world_.reset();
        platform::DataFolder::ResetCurrent();
    }

    // Loads the scene and runs its start-up; with `settle`, answers the gift check's dialog or
    // pop-up so nothing is left over the menu.
    void Start(bool settle = true) {
        content::MainScene::Load(scene());
        world_->Run(5.3);
        if (!settle) return;
        if (Reward()) Tap("CollectCoins");
        while (!ui().PopUpTexts().empty()) {
            Tap("close");
            Step();
        }
        SetCoins(50);
        platform::Log::ClearCaptured();
    }

    platform::Scene& scene() { return world_->scene(); }
    TestWorld& world() { return *world_; }
    void Step(int frames = 1) { world_->Step(frames); }
    void Run(double seconds) { world_->Run(seconds); }
    const std::shared_ptr<TempFolder>& data() const { return data_; }
    platform::LocalAdService& ads() { return *ads_; }

    // A tap by object name, exactly as a script's "tap NAME"; false when nothing was clicked.
    bool Tap(const std::string& name) { return platform::WidgetRouter::Of(scene()).TapByName(name); }
    // Waits for the advert on screen to end by itself.
    void WatchAdvert() {
        world_->RunUntil([this] { return !ads_->showing(); }, kAdSeconds + 1);
        Step();
    }

    game::UIManager& ui() { return *game::UIManager::_instance; }
    game::ShopManager& shop() { return *game::ShopManager::_instance; }
    game::MiniShopUI& panel() { return *game::MiniShopUI::_instance; }
    game::PlayerController& player() { return *game::PlayerController::_instance; }
    game::GameManager& flow() { return *game::GameManager::_instance; }

    float Coins() const { return platform::Prefs::Current().GetFloat("COINS", 0); }
    void SetCoins(float coins) {
        platform::Prefs::Current().SetFloat("COINS", coins);
        player().UpdateCoins();
    }
    game::CharactorData Outfit() const {
        auto record = game::DataManager::LoadCharactorData();
        return record ? *record : game::CharactorData();
    }
    std::vector<std::string> Owned() const {
        std::vector<std::string> ids;
        for (const auto& [id, value] : Outfit().ownedCharactors) ids.push_back(id);
        return ids;
    }
    bool Visible(const std::string& field) {
        const auto fields = ui().VisibleFields();
        return std::find(fields.begin(), fields.end(), field) != fields.end();
    }
    bool Reward() { return Visible("Reward_Obj"); }
    std::string Label(const std::string& field) {
        for (const auto& [name, text] : ui().LabelTexts())
            if (name == field) return text;
        return "<no label " + field + ">";
    }
    std::vector<std::pair<std::string, std::string>> PopUps() { return ui().PopUpTexts(); }
    // Index of a catalogue entry by ID; -1 when absent.
    static int IndexOf(const std::string& id) {
        const auto& list = content::Catalogue::Characters().charactors;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].ID == id) return static_cast<int>(i);
        return -1;
    }
    // Opens the shop and pages to the entry with this ID.
    void ShowInShop(const std::string& id) {
        if (!Visible("ChangeA_Obj")) Tap("ShopButton");
        const int target = IndexOf(id);
        while (shop().currOnDisplayIndex > target) Tap("PreviousButton");
        while (shop().currOnDisplayIndex < target) Tap("NextButton");
    }
    static std::string ModeName(platform::AdServiceMode mode) {
        switch (mode) {
            case platform::AdServiceMode::ready:
                return "ready";
            case platform::AdServiceMode::none:
                return "none";
            case platform::AdServiceMode::skip:
                return "skip";
            case platform::AdServiceMode::fail:
                return "fail";
        }
        return "unknown";
    }
    std::size_t LogCount(const std::string& text) const {
        const auto lines = world_->LogTexts();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
    }

private:
    std::shared_ptr<TempFolder> data_;
    std::unique_ptr<TestWorld> world_;
    platform::LocalAdService* ads_ = nullptr;
};

}  // namespace testing_support
