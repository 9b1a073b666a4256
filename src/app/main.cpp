#include <cstdio>
#include <variant>

#include "app/CommandLine.hpp"
#include "app/GameSession.hpp"
#include "platform/core/Log.hpp"

int main(int argc, char** argv) {
    auto parsed = app::ParseCommandLine(argc, argv);
    if (auto* exit = std::get_if<app::CommandLineExit>(&parsed)) {
        std::fprintf(exit->status == 0 ? stdout : stderr, "%s\n", exit->text.c_str());
        return exit->status;
    }
    auto& options = std::get<app::AppOptions>(parsed);
    if (!options.headless) {
        std::fprintf(stderr, "jaywalk: this build has no window yet; running headless\n");
        options.headless = true;
    }
    platform::Log::SetStdout(!options.quiet);
    if (!options.logFile.empty() && !platform::Log::OpenFile(options.logFile)) {
        std::fprintf(stderr, "jaywalk: cannot open the log file %s\n", options.logFile.c_str());
        return 2;
    }

    app::GameSession session(options);
    if (const auto error = session.Start()) {
        std::fprintf(stderr, "jaywalk: %s\n", error->c_str());
        platform::Log::CloseFile();
        return 2;
    }
    const app::RunSummary summary = session.Run();
    std::printf("jaywalk: ran %.3f s of game time in %ld frames (%ld physics steps)\n", summary.gameSeconds,
                summary.frames, summary.physicsSteps);
    int status = 0;
    if (const auto error = session.WriteStateDump()) {
        std::fprintf(stderr, "jaywalk: %s\n", error->c_str());
        status = 1;
    }
    platform::Log::CloseFile();
    return status;
}
