#include "app/BrowserGame.hpp"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

#include "app/BackAction.hpp"
#include "app/FocusInput.hpp"
#include "app/GameSession.hpp"
#include "app/PageFiles.hpp"
#include "app/PageOptions.hpp"
#include "app/PageTaps.hpp"
#include "app/ProgressCommand.hpp"
#include "app/StateDump.hpp"
#include "app/WindowRunner.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Printable.hpp"
#include "platform/core/ReducedMotion.hpp"
#include "platform/render/Window.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/SaveFailures.hpp"
#include "platform/widgets/Announcer.hpp"
#include "platform/widgets/Canvas.hpp"
#include "ui/ProgressFiles.hpp"
#include "ui/UIManager.hpp"

namespace app {
namespace {

// Lives as long as the page: the browser calls the frames after Main has returned.
struct Game {
    std::unique_ptr<GameSession> session;
    std::unique_ptr<WindowRunner> runner;
    double lastFrame = 0;
    double frameWorkMs = 0;
    bool ready = false;
    bool left = false;
    platform::SafeInsets cssInsets;  // the page's safe area, CSS pixels
    std::string twins;               // the accessible twins as the page has them
    double twinsAt = -1e9;           // when they were last looked at, ms
};
Game* game = nullptr;

// The page's safe area in the canvas's own pixels, which the render scale changes from frame to
// frame: the one place a CSS length becomes canvas pixels.
void ApplyInsets() {
    if (!game->runner) return;
    const platform::Window& window = game->runner->window();
    const glm::ivec2 css = window.cursorSpace();
    const float ratio = css.x > 0 ? static_cast<float>(window.width()) / static_cast<float>(css.x) : 1.0f;
    const platform::SafeInsets& i = game->cssInsets;
    platform::Canvas::Of(game->session->scene())
        .SetSafeInsets({i.left * ratio, i.top * ratio, i.right * ratio, i.bottom * ratio});
}

void Tell(const std::string& text) {
    EM_ASM({ Module.jaywalkNotice(UTF8ToString($0)); }, text.c_str());
}

// What the page's accessible twins and its live region need after a frame: the buttons the focus
// can be on, when they changed, and what the screen said. The twins are looked at again at once
// after a key, a gamepad or a twin moved or pressed something (the page's focus follows), else
// ten times a second: a screen reader needs no more, and a frame's work stays the game's.
void TellThePage(double now) {
    platform::Scene& scene = game->session->scene();
    constexpr double kTwinsEveryMs = 100;
    if (FocusInput::Of(scene).TakeApplied() || now - game->twinsAt >= kTwinsEveryMs) {
        game->twinsAt = now;
        std::string twins = StateDump::Focus(scene, game->runner->window().cursorSpace()).dump();
        if (twins != game->twins) {
            game->twins = std::move(twins);
            EM_ASM({ Module.jaywalkTwins(UTF8ToString($0)); }, game->twins.c_str());
        }
    }
    for (const std::string& said : platform::Announcer::Of(scene).Take())
        EM_ASM({ Module.jaywalkSay(UTF8ToString($0)); }, said.c_str());
}

// A progress file the page kept across its reload (IMPORT): imported before the game starts, as
// --import does; what happened, for a pop-up once the screens are there. Empty when none waited.
std::pair<std::string, std::string> ImportPending(const std::string& dataDir) {
    struct stat info {};
    if (::stat(PageFiles::kPendingImport, &info) != 0) return {};
    const ProgressCommand::Outcome outcome =
        ProgressCommand::Import(platform::DataFolder::Resolve(dataDir), PageFiles::kPendingImport);
    std::remove(PageFiles::kPendingImport);
    if (outcome.status != 0) {
        platform::Log::Warning("The progress file was not imported: " + outcome.line);
        return {"IMPORT FAILED", game::ProgressFiles::Headline(outcome.why)};
    }
    platform::Log::Info(outcome.line);
    std::string summary = outcome.moved.Text();
    for (char& c : summary) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return {"PROGRESS IMPORTED", summary};
}

void OnFrame() {
    const double start = emscripten_get_now();
    WindowRunner& runner = *game->runner;
    runner.window().PollEvents();
    ApplyInsets();
    runner.Frame((start - game->lastFrame) / 1000.0);
    game->lastFrame = start;
    TellThePage(start);
    game->frameWorkMs = emscripten_get_now() - start;
    if (!game->ready) {
        game->ready = true;
        EM_ASM({ Module.jaywalkReady(); });
    }
    // Back from the menu leaves the game, as it does an app on a phone.
    if (!runner.running() && !game->left) {
        game->left = true;
        EM_ASM({ Module.jaywalkLeave(); });
    }
}

}  // namespace

int BrowserGame::Main(int argc, char** argv) {
    const PageOptions::Read page = PageOptions::FromArguments(argc, argv);
    if (!page.notice.empty()) Tell(page.notice + "; playing with the default options");
    const AppOptions& options = page.options;
    platform::Log::SetStdout(!options.quiet);
    game = new Game;
    const auto [importTitle, importLine] = ImportPending(options.dataDir);
    game->session = std::make_unique<GameSession>(options);
    game->session->SetSceneSetup([](platform::Scene& scene) { scene.AddSystem<PageFiles>(); });
    if (const platform::Status started = game->session->Start(); !started) {
        Tell("The game cannot start: " + started.message());
        return 1;
    }
    if (!importTitle.empty() && game::UIManager::_instance)
        game::UIManager::_instance->ShowPopUp(importTitle, importLine);
    auto opened = WindowRunner::Open(*game->session);
    if (!opened) {
        Tell("The game cannot draw: " + opened.message());
        return 1;
    }
    game->runner = std::move(opened).value();
    EM_ASM({ Module.jaywalkStarted(); });  // the page hands over what it knows of the screen
    game->lastFrame = emscripten_get_now();
    emscripten_set_main_loop(OnFrame, 0, 0);
    return 0;
}

}  // namespace app

// What the page calls (window.jaywalk): the state dump, and a tap or back as a script's.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* jaywalk_state() {
    static std::string text;
    text = app::StateDump::Capture(app::game && app::game->session ? &app::game->session->scene() : nullptr)
               .dump();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void jaywalk_tap(const char* buttonName) {
    if (app::game && app::game->session) app::PageTaps::Of(app::game->session->scene()).Post(buttonName);
}

EMSCRIPTEN_KEEPALIVE void jaywalk_back() {
    if (app::game && app::game->session) app::BackAction::Of(app::game->session->scene()).Post();
}

// The buttons a finger can press now, as the state dump's screen.buttons but in CSS pixels of
// the page (the canvas fills it from its top-left corner).
EMSCRIPTEN_KEEPALIVE const char* jaywalk_buttons() {
    static std::string text;
    text = "[]";
    if (app::game && app::game->runner) {
        text = app::StateDump::Buttons(app::game->session->scene(), app::game->runner->window().cursorSpace())
                   .dump();
    }
    return text.c_str();
}

// The page's twin of a button got the focus (a screen reader moved there), or was activated.
EMSCRIPTEN_KEEPALIVE void jaywalk_twin_focus(const char* buttonName) {
    if (app::game && app::game->session)
        app::FocusInput::Of(app::game->session->scene()).PostFocus(buttonName);
}

EMSCRIPTEN_KEEPALIVE void jaywalk_twin_press(const char* buttonName) {
    if (app::game && app::game->session)
        app::FocusInput::Of(app::game->session->scene()).PostPress(buttonName);
}

// The system asks for less motion (prefers-reduced-motion), or no longer does.
EMSCRIPTEN_KEEPALIVE void jaywalk_reduced_motion(int reduce) {
    if (app::game && app::game->session)
        platform::ReducedMotion::Of(app::game->session->scene()).SetSystemAsks(reduce != 0);
}

// The bytes of the file the player picked (copied; the page frees its buffer).
EMSCRIPTEN_KEEPALIVE void jaywalk_file_picked(const std::uint8_t* bytes, int size) {
    if (!app::game || !app::game->session || size < 0) return;
    if (auto* files = app::game->session->scene().GetSystem<app::PageFiles>())
        files->Deliver(std::vector<std::uint8_t>(bytes, bytes + size));
}

// The page's env(safe-area-inset-*), in CSS pixels.
EMSCRIPTEN_KEEPALIVE void jaywalk_safe_insets(double left, double top, double right, double bottom) {
    if (!app::game || !app::game->session) return;
    app::game->cssInsets = {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                            static_cast<float>(bottom)};
    app::ApplyInsets();
}

// The page was hidden (another app, a call, another tab) or shown again.
EMSCRIPTEN_KEEPALIVE void jaywalk_page_shown(int shown) {
    if (app::game && app::game->runner) app::game->runner->window().SetShown(shown != 0);
}

// A copy of the data folder to IndexedDB failed: told once a run on screen, as a failed save is.
EMSCRIPTEN_KEEPALIVE void jaywalk_save_failed(const char* why) {
    platform::Log::Exception(std::string("The saves could not be copied to the browser's storage (") +
                             platform::Printable(why) + "); the next save copies them again");
    platform::SaveFailures::Report();
}

// The wasm's own work in the last frame (simulation, culling, batching, issuing GL calls), ms.
EMSCRIPTEN_KEEPALIVE double jaywalk_frame_work_ms() { return app::game ? app::game->frameWorkMs : 0; }

}  // extern "C"

#endif
