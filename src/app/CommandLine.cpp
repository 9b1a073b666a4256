#include "app/CommandLine.hpp"

#include <CLI/CLI.hpp>
#include <map>

namespace app {
namespace {

// "540x960" -> width and height; both 16 to 8192 pixels.
std::string ParseSize(const std::string& text, AppOptions& options) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X'))
        return "expected WIDTHxHEIGHT, such as 540x960";
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return "width and height must be 16 to 8192 pixels";
    options.width = w;
    options.height = h;
    return {};
}

void AddOptions(CLI::App& cli, AppOptions& o) {
    cli.add_flag("--headless", o.headless, "Run without a window, on a fixed step");
    cli.add_option("--seconds", o.seconds,
                   "Stop after this many seconds of game time, paused time included (headless)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--dt", o.dt, "Frame step in seconds (headless)")->check(CLI::Range(0.0001, 1.0));
    cli.add_option("--data-dir", o.dataDir, "Persistent data folder");
    cli.add_option("--script", o.script, "Timed input, one action a line")->check(CLI::ExistingFile);
    cli.add_flag("--autoplay", o.autoplay, "A built-in player");
    cli.add_option("--levels", o.levels, "With --autoplay: play this many levels, then exit")
        ->check(CLI::Range(1, 100000));
    const std::map<std::string, AdMode> modes{
        {"ready", AdMode::ready}, {"none", AdMode::none}, {"skip", AdMode::skip}, {"fail", AdMode::fail}};
    cli.add_option_function<std::string>(
        "--ads",
        [&o, modes](const std::string& text) {
            auto mode = modes.find(text);
            if (mode == modes.end())
                throw CLI::ValidationError("--ads", "expected ready, none, skip or fail, not '" + text + "'");
            o.ads = mode->second;
        },
        "Local advert service: ready (default), none, skip or fail");
    cli.add_option("--ad-seconds", o.adSeconds, "Length of a local advert in seconds")
        ->check(CLI::Range(0.0, 600.0));
    cli.add_option("--now", o.now, "UTC clock start, Unix seconds; it runs with game time")
        ->check(CLI::Range(std::int64_t{0}, std::int64_t{253402300799}));
    cli.add_option("--dump-state", o.dumpState, "At exit, write the state as JSON to this file");
    cli.add_option("--screenshot", o.screenshot, "At exit, render the frame offscreen to this PNG");
    cli.add_option_function<std::string>(
        "--size",
        [&o](const std::string& text) {
            if (auto error = ParseSize(text, o); !error.empty()) throw CLI::ValidationError("--size", error);
        },
        "Window or screenshot size, WIDTHxHEIGHT (default 540x960)");
    cli.add_option("--log", o.logFile, "Also write the log to this file");
    cli.add_flag("--quiet", o.quiet, "No log lines on standard output");
}

}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    AppOptions options;
    CLI::App cli{"Jaywalk: hold to walk, lift to stop.", "jaywalk"};
    cli.set_version_flag("--version", std::string("jaywalk ") + JAYWALK_VERSION);
    AddOptions(cli, options);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return CommandLineExit{0, cli.help()};
    } catch (const CLI::CallForVersion&) {
        return CommandLineExit{0, cli.version()};
    } catch (const CLI::ParseError& e) {
        return CommandLineExit{2, std::string("jaywalk: ") + e.what()};
    }
    if (options.levels > 0 && !options.autoplay)
        return CommandLineExit{2, "jaywalk: --levels needs --autoplay"};
    return options;
}

}  // namespace app
