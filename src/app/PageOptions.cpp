/*
 * Turns the page's arguments into game options, or into the defaults with a one-line notice. The
 * arguments are checked in three passes: for repeated keys, then each one alone beside the data
 * folder, then all together. The first problem found ends the work, and its notice is returned
 * with options parsed from the data folder alone.
 */
#include "app/PageOptions.hpp"

#include <map>
#include <string_view>
#include <variant>
#include <vector>

#include "app/CommandLine.hpp"

namespace app {

namespace {

// The text points into argv, which must outlive this record; key and value are copies.
struct PageArgument {
    std::string key;    // "ads"
    std::string value;  // "none"
    const char* text;   // "--ads=none"
};

// The query's arguments; the data folder's pair is the page's own.
std::vector<PageArgument> QueryArguments(int argc, const char* const* argv) {
    std::vector<PageArgument> found;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--data-dir") {
            // Steps over the folder's path too, so it is not read as an argument of the query.
            ++i;
            continue;
        }
        const std::string_view option = arg.starts_with("--") ? arg.substr(2) : arg;
        // Split at the first equals sign, so a value may contain others: "--a=b=c" gives key "a"
        // and value "b=c". Without one the whole is the key and the value is empty.
        const auto equals = option.find('=');
        const std::string_view key = option.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? "" : option.substr(equals + 1);
        found.push_back({std::string(key), std::string(value), argv[i]});
    }
    return found;
}

// The command line's line about one argument, as the address would put it.
std::string InQueryTerms(const PageArgument& arg, std::string line) {
    // The longer prefix is tried first, as the shorter one matches the same lines and would leave
    // the option's name in. For ads=sometimes, "jaywalk: --ads: expected ready" becomes
    // "ads=sometimes: expected ready".
    for (const std::string& prefix : {"jaywalk: --" + arg.key + ": ", std::string("jaywalk: ")}) {
        if (line.rfind(prefix, 0) == 0) {
            line.erase(0, prefix.size());
            break;
        }
    }
    return arg.key + "=" + arg.value + ": " + line;
}

CommandLineResult Parse(const std::vector<const char*>& args) {
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

}  // namespace

PageOptions::Read PageOptions::FromArguments(int argc, const char* const* argv) {
    std::vector<const char*> defaults{argv[0]};
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--data-dir")
            defaults.insert(defaults.end(), {argv[i], argv[i + 1]});
    }
    const auto withDefaults = [&](std::string notice) {
        // Parsed afresh from the program name and the data folder only, which must themselves be a
        // valid command line for std::get to succeed.
        return Read{std::get<AppOptions>(Parse(defaults)), std::move(notice)};
    };
    const std::vector<PageArgument> query = QueryArguments(argc, argv);
    std::map<std::string, int> times;
    for (const PageArgument& arg : query) {
        // The count reaches 2 at the second use of a key, even when both values are the same.
        if (++times[arg.key] == 2) return withDefaults(arg.key + " is given more than once; give it once");
    }
    // Each alone, so the line names the one that is wrong.
    for (const PageArgument& arg : query) {
        std::vector<const char*> one = defaults;
        one.push_back(arg.text);
        const auto parsed = Parse(one);
        if (const auto* exit = std::get_if<CommandLineExit>(&parsed))
            return withDefaults(InQueryTerms(arg, exit->text));
    }
    // Arguments that pass alone may still be refused together. That line concerns no single
    // argument, so it is shown as the parser wrote it.
    auto all = ParseCommandLine(argc, argv);
    if (auto* options = std::get_if<AppOptions>(&all)) return {*options, ""};
    return withDefaults(std::get<CommandLineExit>(all).text);
}

}  // namespace app
