#include <cstdio>
#include <variant>

#include "app/CommandLine.hpp"
#include "app/HeadlessRunner.hpp"
#include "content/MainScene.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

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

    platform::Scene scene;
    content::MainScene::Load(scene);
    const app::RunSummary summary = app::HeadlessRunner(options).Run(scene);
    std::printf("jaywalk: ran %.3f s of game time in %ld frames (%ld physics steps)\n", summary.gameSeconds,
                summary.frames, summary.physicsSteps);
    platform::Log::CloseFile();
    return 0;
}
