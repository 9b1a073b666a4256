#include <cstdio>
#include <memory>
#include <string>
#include <variant>

#include "app/Autoplay.hpp"
#include "app/BrowserGame.hpp"
#include "app/CommandLine.hpp"
#include "app/GameSession.hpp"
#include "app/Screenshot.hpp"
#include "app/WindowRunner.hpp"
#include "platform/core/Log.hpp"

int main(int argc, char** argv) {
#ifdef JAYWALK_PAGE
    return app::BrowserGame::Main(argc, argv);
#endif
    auto parsed = app::ParseCommandLine(argc, argv);
    if (auto* exit = std::get_if<app::CommandLineExit>(&parsed)) {
        std::fprintf(exit->status == 0 ? stdout : stderr, "%s\n", exit->text.c_str());
        return exit->status;
    }
    auto& options = std::get<app::AppOptions>(parsed);
    platform::Log::SetStdout(!options.quiet);
    if (!options.logFile.empty() && !platform::Log::OpenFile(options.logFile)) {
        std::fprintf(stderr, "jaywalk: cannot open the log file %s\n", options.logFile.c_str());
        return 2;
    }

    // Offscreen GL is checked before the run, so a machine without it runs and writes nothing.
    std::unique_ptr<app::Screenshot> screenshot;
    if (!options.screenshot.empty()) {
        std::string error;
        screenshot = app::Screenshot::Prepare(options.width, options.height, error);
        if (!screenshot) {
            std::fprintf(stderr, "jaywalk: --screenshot: %s\n", error.c_str());
            platform::Log::CloseFile();
            return 2;
        }
    }

    app::GameSession session(options);
    if (const auto error = session.Start()) {
        std::fprintf(stderr, "jaywalk: %s\n", error->c_str());
        platform::Log::CloseFile();
        return 2;
    }
    std::unique_ptr<app::WindowRunner> window;
    if (!options.headless) {
        std::string error;
        window = app::WindowRunner::Open(session, error);
        if (!window) std::fprintf(stderr, "jaywalk: %s; running headless instead\n", error.c_str());
    }
    const app::RunSummary summary = window ? window->Run() : session.Run();
    window.reset();
    std::printf("jaywalk: ran %.3f s of game time in %ld frames (%ld physics steps)\n", summary.gameSeconds,
                summary.frames, summary.physicsSteps);
    int status = 0;
    if (const app::Autoplay* autoplay = session.autoplay()) {
        std::fputs(autoplay->table().Text().c_str(), stdout);
        if (autoplay->stuck()) {
            std::fprintf(stderr, "jaywalk: --autoplay: no level started or ended in %.0f s of game time\n",
                         app::Autoplay::kGiveUpSeconds);
            status = 1;
        }
    }
    if (const auto error = session.WriteStateDump()) {
        std::fprintf(stderr, "jaywalk: %s\n", error->c_str());
        status = 1;
    }
    if (screenshot) {
        if (const auto error = screenshot->Capture(session.scene(), options.screenshot)) {
            std::fprintf(stderr, "jaywalk: %s\n", error->c_str());
            status = 2;
        }
    }
    platform::Log::CloseFile();
    return status;
}
