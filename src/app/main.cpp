/*
 * Runs the program from command line to exit status. The arguments lead to a printed text, a
 * single export or import on the data folder, or a played game. A game is first checked for what
 * can refuse it, then started, played in a window or headless, and finally made to complete its
 * outputs. After the run a failed output only raises the status, so the ones after it still get
 * their turn, and a caught stop signal decides the status last.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <variant>

#include "app/Autoplay.hpp"
#include "app/BrowserGame.hpp"
#include "app/CommandLine.hpp"
#include "app/GameSession.hpp"
#include "app/ProgressCommand.hpp"
#include "app/Screenshot.hpp"
#include "app/StopSignals.hpp"
#include "app/WindowRunner.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Printable.hpp"
#include "platform/storage/DataFolder.hpp"

namespace {

// One line on standard error; it may quote paths and option values, so it is escaped.
void Tell(const std::string& text) {
    std::fprintf(stderr, "jaywalk: %s\n", platform::Printable(text).c_str());
}

// Standard output carries only log lines; what the run did goes to standard error.
void PrintSummary(const app::RunSummary& summary) {
    std::fprintf(stderr, "jaywalk: ran %.3f s of game time in %ld frames (%ld physics steps)\n",
                 summary.gameSeconds, summary.frames, summary.physicsSteps);
}

// --export or --import: one task on the data folder instead of a game.
int RunProgressTask(const app::AppOptions& options) {
    const std::string folder = platform::DataFolder::Resolve(options.dataDir);
    if (folder.empty()) {
        Tell("no data folder: give --data-dir, or set XDG_DATA_HOME or HOME");
        return 2;
    }
    // Set before the log opens and the task runs, so both already see the given time.
    if (options.now) platform::Clock::Set(*options.now);
    if (!options.logFile.empty() && !platform::Log::OpenFile(options.logFile)) {
        Tell("cannot open the log file " + options.logFile);
        return 2;
    }
    // Export wins when both files are given; import is reached only with an empty exportFile, and
    // main calls this with at least one of the two set.
    const app::ProgressCommand::Outcome outcome =
        options.exportFile.empty() ? app::ProgressCommand::Import(folder, options.importFile)
                                   : app::ProgressCommand::Export(folder, options.exportFile);
    Tell(outcome.line);
    platform::Log::CloseFile();
    return outcome.status;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef JAYWALK_PAGE
    return app::BrowserGame::Main(argc, argv);
#endif
    auto parsed = app::ParseCommandLine(argc, argv);
    if (auto* exit = std::get_if<app::CommandLineExit>(&parsed)) {
        // A text that ends with status 0 was asked for and goes to standard output; a refusal goes
        // to standard error.
        std::fprintf(exit->status == 0 ? stdout : stderr, "%s\n", exit->text.c_str());
        return exit->status;
    }
    auto& options = std::get<app::AppOptions>(parsed);
    platform::Log::SetStdout(!options.quiet);
    if (!options.exportFile.empty() || !options.importFile.empty()) return RunProgressTask(options);
    // Installed after the export and import branch, so those tasks keep the default signal
    // behaviour.
    app::StopSignals::Install();

    // Everything that can refuse the run does so before anything is written, the log included.
    app::GameSession session(options);
    if (const platform::Status prepared = session.Prepare(); !prepared) {
        Tell(prepared.message());
        return 2;
    }
    // Offscreen GL is checked before the run, so a machine without it runs and writes nothing.
    std::unique_ptr<app::Screenshot> screenshot;
    if (!options.screenshot.empty()) {
        auto prepared = app::Screenshot::Prepare(options.width, options.height);
        if (!prepared) {
            Tell("--screenshot: " + prepared.message());
            return 2;
        }
        screenshot = std::move(prepared).value();
    }
    if (!options.logFile.empty() && !platform::Log::OpenFile(options.logFile)) {
        Tell("cannot open the log file " + options.logFile);
        return 2;
    }

    // The log may be open from here on, so each return below closes it first.
    if (const platform::Status started = session.Start(); !started) {
        Tell(started.message());
        platform::Log::CloseFile();
        // Status 3 tells a script that the data folder is in use, apart from the 2 of other
        // refusals.
        return session.folderBusy() ? 3 : 2;
    }
    std::unique_ptr<app::WindowRunner> window;
    if (!options.headless) {
        auto opened = app::WindowRunner::Open(session);
        if (!opened) {
            // Playing something else than asked for, unseen, would only look like success.
            Tell(opened.message() + "; give --headless to play without a window");
            platform::Log::CloseFile();
            return 1;
        }
        window = std::move(opened).value();
    }
    const app::RunSummary summary = window ? window->Run() : session.Run();
    // The runner refers to the session, and its destructor detaches the renderer from the scene
    // and clears the window's handlers. That has to happen while the session lives and before the
    // screenshot captures the same scene.
    window.reset();
    PrintSummary(summary);
    int status = 0;
    if (const app::Autoplay* autoplay = session.autoplay()) {
        std::fputs(autoplay->table().Text().c_str(), stderr);
        if (autoplay->stuck()) {
            std::fprintf(stderr, "jaywalk: --autoplay: no level started or ended in %.0f s of game time\n",
                         app::Autoplay::kGiveUpSeconds);
            status = 1;
        }
    }
    if (const platform::Status closed = session.CloseAudio(); !closed) {
        Tell(closed.message());
        status = 1;
    }
    if (const platform::Status dumped = session.WriteStateDump(); !dumped) {
        Tell(dumped.message());
        status = 1;
    }
    if (screenshot) {
        if (const platform::Status shot = screenshot->Capture(session.scene(), options.screenshot); !shot) {
            Tell(shot.message());
            status = 1;
        }
    }
    platform::Log::CloseFile();
    // A signal replaces the status gathered above, even a 1: SIGINT (2) gives 130 and SIGTERM (15)
    // gives 143. The outputs are complete by now.
    if (const int signal = app::StopSignals::Caught()) {
        Tell(std::string("stopped by ") + app::StopSignals::Name(signal));
        return 128 + signal;
    }
    return status;
}
