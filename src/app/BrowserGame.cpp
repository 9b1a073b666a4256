#include "app/BrowserGame.hpp"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <memory>
#include <string>

#include "app/BackAction.hpp"
#include "app/GameSession.hpp"
#include "app/PageOptions.hpp"
#include "app/PageTaps.hpp"
#include "app/StateDump.hpp"
#include "app/WindowRunner.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Printable.hpp"
#include "platform/render/Window.hpp"
#include "platform/storage/SaveFailures.hpp"
#include "platform/widgets/Canvas.hpp"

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

void OnFrame() {
    const double start = emscripten_get_now();
    WindowRunner& runner = *game->runner;
    runner.window().PollEvents();
    ApplyInsets();
    runner.Frame((start - game->lastFrame) / 1000.0);
    game->lastFrame = start;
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
    game->session = std::make_unique<GameSession>(options);
    if (const platform::Status started = game->session->Start(); !started) {
        Tell("The game cannot start: " + started.message());
        return 1;
    }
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
