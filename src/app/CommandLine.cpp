/*
 * Turns the argument list into either options ready to run or an exit status with its text.
 * AddOptions ties the options to the fields of one AppOptions and attaches their checks, so the
 * CLI11 parse fills and checks the fields in one pass. A failed check surfaces as an exception,
 * which ParseCommandLine turns into status 2. Rules between options, in TaskMix and after it, wait
 * until the parse is over, because the options may come in any order.
 */
#include "app/CommandLine.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>
#include <map>
#include <string_view>

#include "app/OptionChecks.hpp"
#include "app/OutputPath.hpp"
#include "platform/core/Printable.hpp"
#include "platform/input/InputScript.hpp"

namespace app {
namespace {

constexpr const char* kLicenceLine =
    "Copyright (c) The Jaywalk authors, MIT licence; the libraries and the font built in keep their own "
    "(THIRD-PARTY.md)";

// Empty when the text is a whole number of 16 to 8192 (stored in `value`), else what is wrong.
std::string ParseSide(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // An overflowing number such as 99999999999 has the right form but does not fit an int. This
    // test comes before the next one, which would call it malformed.
    if (error == std::errc::result_out_of_range) return "width and height must be 16 to 8192 pixels";
    // from_chars stops at the first character that cannot belong to the number, so a side is whole
    // only if the stop is the end of the text: "960x2" stops at the x and is refused, as are "960
    // " and an empty side.
    if (error != std::errc() || stop != end) return "expected WIDTHxHEIGHT, such as 540x960";
    if (value < 16 || value > 8192) return "width and height must be 16 to 8192 pixels";
    return {};
}

// "540x960" -> width and height; both 16 to 8192 pixels.
std::string ParseSize(const std::string& text, AppOptions& options) {
    // The first x splits the text: "540x960" has it at index 3, giving "540" and "960". A second x
    // stays in the height, where ParseSide refuses it.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return "expected WIDTHxHEIGHT, such as 540x960";
    int w = 0, h = 0;
    const std::string_view all(text);
    if (std::string what = ParseSide(all.substr(0, x), w); !what.empty()) return what;
    if (std::string what = ParseSide(all.substr(x + 1), h); !what.empty()) return what;
    // Stored only after both sides have passed, so a refused size leaves the width and height in
    // the options as they were.
    options.width = w;
    options.height = h;
    return {};
}

platform::Status NonEmptyFolder(const std::string& path) {
    // Tests just for an empty path; a folder that does not exist passes here.
    if (path.empty()) return platform::Status::Error("an empty path; give a folder");
    return platform::Status::Ok();
}

// The file is not opened here, so a path that leads nowhere still passes the parse.
platform::Status NonEmptyFile(const std::string& path) {
    if (path.empty()) return platform::Status::Error("an empty path; give a progress file");
    return platform::Status::Ok();
}

platform::Status ScriptFile(const std::string& path) {
    if (path.empty()) return platform::Status::Error("an empty path; give a script file");
    // The script itself is checked during the parse, so a bad one ends the program with status 2
    // before a game starts.
    return platform::InputScript::CheckFile(path);
}

// Every file the run writes (--dump-state, --screenshot, --log, ...) is checked alike.
CLI::Validator WritableFile() { return OptionChecks::FromStatus(&OutputPath::Check, "FILE"); }

constexpr double kNoEnd = std::numeric_limits<double>::infinity();

// The options and callbacks keep references into `o` and write through them during the parse,
// after this function has returned, so `o` must outlive the parse.
void AddOptions(CLI::App& cli, AppOptions& o) {
    cli.add_flag("--headless", o.headless, "Run without a window, on a fixed step");
    cli.add_option("--seconds", o.seconds,
                   "Stop after this many seconds of game time, paused time included (headless)")
        ->check(OptionChecks::Number(0, kNoEnd, true));
    cli.add_option("--dt", o.dt, "Frame step in seconds (headless)")->check(OptionChecks::Number(0.0001, 1));
    cli.add_option("--data-dir", o.dataDir, "Persistent data folder")
        ->check(OptionChecks::FromStatus(&NonEmptyFolder, "DIR"));
    cli.add_option("--script", o.script, "Timed input, one action a line")
        ->check(OptionChecks::FromStatus(&ScriptFile, "FILE"));
    cli.add_flag("--autoplay", o.autoplay, "A built-in player");
    cli.add_option("--levels", o.levels, "With --autoplay: play this many levels, then exit")
        ->check(OptionChecks::Whole(1, 100000));
    const std::map<std::string, AdMode> modes{
        {"ready", AdMode::ready}, {"none", AdMode::none}, {"skip", AdMode::skip}, {"fail", AdMode::fail}};
    // The map is captured by copy because it is a local that is gone when the parse runs the
    // callback; `o` belongs to the caller and can be captured by reference.
    cli.add_option_function<std::string>(
        "--ads",
        [&o, modes](const std::string& text) {
            auto mode = modes.find(text);
            // The match is exact, so "Ready" is refused. ValidationError is a CLI::ParseError,
            // which ParseCommandLine catches and reports like any other bad value.
            if (mode == modes.end())
                throw CLI::ValidationError("--ads", "expected ready, none, skip or fail, not '" + text + "'");
            o.ads = mode->second;
        },
        "Local advert service: ready (default), none, skip or fail");
    cli.add_option("--ad-seconds", o.adSeconds, "Length of a local advert in seconds")
        ->check(OptionChecks::Number(0, 600));
    // Up to the last second of the year 9999.
    cli.add_option("--now", o.now, "UTC clock start, Unix seconds; it runs with game time")
        ->check(OptionChecks::Whole(0, 253402300799));
    cli.add_option("--dump-state", o.dumpState, "At exit, write the state as JSON to this file")
        ->check(WritableFile());
    cli.add_option("--screenshot", o.screenshot, "At exit, render the frame offscreen to this PNG")
        ->check(WritableFile());
    cli.add_option("--audio-out", o.audioOut,
                   "Headless: write the game's sound to this WAV file (44.1 kHz, 16-bit stereo)")
        ->check(WritableFile());
    cli.add_option_function<std::string>(
        "--size",
        [&o](const std::string& text) {
            if (auto error = ParseSize(text, o); !error.empty()) throw CLI::ValidationError("--size", error);
        },
        "Window or screenshot size, WIDTHxHEIGHT (default 540x960)");
    cli.add_option("--log", o.logFile, "Also write the log to this file")->check(WritableFile());
    cli.add_flag("--quiet", o.quiet, "No log lines on standard output");
    cli.add_option("--export", o.exportFile,
                   "Instead of playing: write the level, the outfit and the settings to this file")
        ->check(WritableFile());
    cli.add_option("--import", o.importFile,
                   "Instead of playing: take the progress of this --export file, once every part of it "
                   "checks (the files it replaces are kept aside)")
        ->check(OptionChecks::FromStatus(&NonEmptyFile, "FILE"));
}

// The options that play a game, which --export and --import do not.
constexpr const char* kPlayOptions[] = {"--headless",   "--seconds",    "--dt",        "--script",
                                        "--autoplay",   "--levels",     "--ads",       "--ad-seconds",
                                        "--dump-state", "--screenshot", "--audio-out", "--size"};

// Empty when the task options stand alone, else the line that says what does not go with them.
std::string TaskMix(const CLI::App& cli, const AppOptions& o) {
    // An empty path stands for an option that was not given. With both given this picks --export,
    // but the next check returns before the name is used.
    const char* task = !o.exportFile.empty() ? "--export" : !o.importFile.empty() ? "--import" : nullptr;
    if (!task) return {};
    if (!o.exportFile.empty() && !o.importFile.empty()) return "jaywalk: give --export or --import, not both";
    for (const char* option : kPlayOptions) {
        // count() tells whether the option was on the command line, whatever its value, so "--size
        // 540x960" is refused beside --export although it repeats the default. It throws for a
        // name CLI11 does not know, and this call is outside the try block, so a name in
        // kPlayOptions must match one in AddOptions.
        if (cli.count(option) > 0)
            return std::string("jaywalk: ") + task + " plays no game: " + option +
                   " does not go with it (--data-dir, --now, --log and --quiet do)";
    }
    return {};
}

}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    // Declared before the parser, which holds references to its fields, so that it is destroyed
    // after it.
    AppOptions options;
    CLI::App cli{"Jaywalk: hold to walk, lift to stop.", "jaywalk"};
    cli.footer(
        "Exit status:\n"
        "  0         the run ended as asked\n"
        "  1         it could not do all it was asked: no window could be opened, an output could not\n"
        "            be written, --autoplay found no level to start or end, or --export no saves\n"
        "  2         a bad option, value or script line, no offscreen GL for --screenshot, or a\n"
        "            damaged or foreign file for --import: nothing was run or written\n"
        "  3         another game is playing on the data folder\n"
        "  130, 143  stopped by Ctrl-C or SIGTERM, every output completed");
    cli.set_version_flag("--version", std::string("jaywalk ") + JAYWALK_VERSION + "\n" + kLicenceLine);
    AddOptions(cli, options);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return CommandLineExit{0, cli.help()};
    } catch (const CLI::CallForVersion&) {
        return CommandLineExit{0, cli.version()};
    } catch (const CLI::ParseError& e) {
        // The message can quote what the user typed, as the one for --ads does, so it passes
        // through Printable first.
        return CommandLineExit{2, "jaywalk: " + platform::Printable(e.what())};
    }
    // Comes before the pair rules below, so "--export f --levels 3" is told that --export plays no
    // game, not that --levels needs --autoplay.
    if (std::string mix = TaskMix(cli, options); !mix.empty()) return CommandLineExit{2, mix};
    // The smallest value --levels accepts is 1, so a level count above 0 means it was given.
    if (options.levels > 0 && !options.autoplay)
        return CommandLineExit{2, "jaywalk: --levels needs --autoplay"};
    if (!options.audioOut.empty() && !options.headless)
        return CommandLineExit{2, "jaywalk: --audio-out needs --headless (a window plays its sound aloud)"};
    return options;
}

}  // namespace app
