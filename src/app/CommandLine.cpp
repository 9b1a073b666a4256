#include "app/CommandLine.hpp"

#include <CLI/CLI.hpp>

namespace app {

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    AppOptions options;
    CLI::App cli{"Jaywalk: hold to walk, lift to stop.", "jaywalk"};
    cli.set_version_flag("--version", std::string("jaywalk ") + JAYWALK_VERSION);
    cli.add_flag("--headless", options.headless, "Run without a window, on a fixed step");
    cli.add_option("--seconds", options.seconds, "Stop after this many seconds of game time (headless)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--dt", options.dt, "Frame step in seconds (headless)")->check(CLI::Range(0.0001, 1.0));
    cli.add_option("--log", options.logFile, "Also write the log to this file");
    cli.add_flag("--quiet", options.quiet, "No log lines on standard output");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return CommandLineExit{0, cli.help()};
    } catch (const CLI::CallForVersion&) {
        return CommandLineExit{0, cli.version()};
    } catch (const CLI::ParseError& e) {
        return CommandLineExit{2, std::string("jaywalk: ") + e.what()};
    }
    return options;
}

}  // namespace app
