#include "app/WindowRunner.hpp"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "app/BackAction.hpp"
#include "app/FocusInput.hpp"
#include "app/GameSession.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"
#include "ui/PauseMenu.hpp"

namespace app {
namespace {
// A stall (a dragged window, a slow first frame) must not make the street jump ahead, but a
// slow device's frames (10 a second and more) keep the game's clock on real time.
constexpr double kLongestFrame = 1.0 / 10.0;
constexpr double kShortestFrame = 1.0 / 500.0;
}  // namespace

// A failed window passes its own status on. A std::runtime_error thrown while the runner is built
// becomes an error status as well, and the window is released during unwinding. Plain new is used
// because the constructor is private and std::make_unique cannot reach it.
platform::Result<std::unique_ptr<WindowRunner>> WindowRunner::Open(GameSession& session) {
    auto window = platform::Window::Open(session.options().width, session.options().height);
    if (!window) return window.status();
    try {
        return std::unique_ptr<WindowRunner>(new WindowRunner(session, std::move(window).value()));
    } catch (const std::runtime_error& e) {
        return platform::Status::Error(std::string("the window cannot draw: ") + e.what());
    }
}

WindowRunner::WindowRunner(GameSession& session, std::unique_ptr<platform::Window> window)
    : session_(session), window_(std::move(window)) {
    renderer_ = std::make_unique<platform::Renderer>(*window_);
    session_.OpenAudioDevice();
    platform::Scene& scene = session_.scene();
    platform::RenderSystem::Attach(scene, *renderer_);
    window_->SetPointer(&platform::Pointer::Of(scene));
    back_ = &BackAction::Of(scene);
    window_->SetBackHandler([this] { back_->Post(); });
    window_->SetMenuHandler(
        [&focus = FocusInput::Of(scene)](platform::MenuInput input) { focus.Post(input); });
    window_->SetPauseHandlers(
        [] {
            if (game::PauseMenu::_instance) game::PauseMenu::_instance->Toggle();
        },
        [this] { stepsRequested_ += session_.scene().paused() ? 1 : 0; });
    window_->SetPresenceHandler([this](platform::Window::Presence presence) { OnPresence(presence); });
}

void WindowRunner::OnPresence(platform::Window::Presence presence) {
    // Away means paused, until RESUME: nothing may hit the player meanwhile. The pause menu leaves
    // the second chance and an advert alone, which keep their own clocks.
    if ((!presence.focused || !presence.seen) && game::PauseMenu::_instance)
        game::PauseMenu::_instance->Pause();
    if (auto* audio = platform::AudioSystem::Of(session_.scene())) audio->SetSuspended(!presence.seen);
}

WindowRunner::~WindowRunner() {
    if (auto* system = session_.scene().GetSystem<platform::RenderSystem>()) system->Detach();
    window_->SetPointer(nullptr);
    window_->SetBackHandler(nullptr);
    window_->SetMenuHandler(nullptr);
    window_->SetPauseHandlers(nullptr, nullptr);
    window_->SetPresenceHandler(nullptr);
    renderer_.reset();
}

bool WindowRunner::running() const { return !window_->shouldClose() && !session_.quitRequested(); }

void WindowRunner::Frame(double elapsed) {
    platform::Scene& scene = session_.scene();
    renderScale_.Frame(elapsed);
    window_->SetRenderScale(renderScale_.scale());
    if (stepsRequested_ > 0 && scene.paused()) {
        // One frame of game time, and paused again from the next unless that frame left the run.
        --stepsRequested_;
        scene.StepPaused(static_cast<float>(session_.options().dt));
    } else {
        stepsRequested_ = 0;
        // Paused frames tick too: the pause panel takes taps and is drawn.
        scene.Tick(static_cast<float>(std::clamp(elapsed, kShortestFrame, kLongestFrame)));
    }
    ++frames_;
}

RunSummary WindowRunner::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (running()) {
        window_->PollEvents();
        const auto now = Clock::now();
        // Time spent inside Frame counts towards the next round, since `last` is the moment taken
        // before it.
        Frame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    return summary();
}

RunSummary WindowRunner::summary() const {
    RunSummary summary;
    summary.frames = frames_;
    summary.gameSeconds = platform::Time::time();
    summary.physicsSteps = session_.scene().physicsStepCount();
    return summary;
}

}  // namespace app
