/*
 * Turns fuzz bytes into arguments, gives them to the game's parser inside a scratch folder and
 * judges what comes back. Run first makes the folder's files and records a snapshot of them, then
 * parses, then sends the result to CheckExit or CheckOptions, whichever the returned variant calls
 * for. The folder and its snapshot are statics shared by all inputs of the process, so a change
 * left by one input would still show in the next. The first finding wins, and the snapshots are
 * compared just when the result itself gave none.
 */
#include "harness/CommandLineHarness.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <map>
#include <variant>

#include "app/CommandLine.hpp"
#include "app/OutputPath.hpp"
#include "harness/OutputLine.hpp"
#include "harness/ScratchFolder.hpp"
#include "platform/input/InputScript.hpp"

namespace fuzzing {
namespace {

// Counted before Run puts the program name in front, so argv holds at most 25 strings and its
// closing null.
constexpr std::size_t kMaxArguments = 24;

const ScratchFolder& Folder() {
    static const ScratchFolder folder("command-line");
    return folder;
}

// One file of each kind the options meet; made once, and checked unchanged after every input.
void MakeFiles(const ScratchFolder& f) {
    f.Write("script.txt", std::string("0 tap PlayButton\n1 hold\n2 release\n3 quit\n"));
    f.Write("bad.txt", std::string("1 jump\n"));
    // One byte longer than InputScript::kMaxBytes, and still so if that constant changes.
    f.Write("big.txt", std::string(platform::InputScript::kMaxBytes + 1, '#'));
    f.Write("state.json", std::string("{}"));
    ::mkdir(f.File("dir").c_str(), 0755);
    f.Write("dir/shot.png", std::string());
    ::mkdir(f.File("locked").c_str(), 0555);
    ::mkfifo(f.File("fifo").c_str(), 0644);
    ::symlink("loop", f.File("loop").c_str());
    ::symlink("script.txt", f.File("link.txt").c_str());
}

const std::map<std::string, std::string>& Layout() {
    // The static is filled once, on the first call. The files must exist before the snapshot is
    // taken, or every later comparison would report them as written by the parser.
    static const std::map<std::string, std::string> layout = [] {
        MakeFiles(Folder());
        return Folder().Snapshot();
    }();
    return layout;
}

// Keeps a path in the folder: a '/' only between two name characters (so nothing is absolute
// and nothing starts a path from elsewhere after "=") and no "..".
std::string Confined(const std::string& argument) {
    std::string out;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        const char c = argument[i];
        if (c == '.' && i + 1 < argument.size() && argument[i + 1] == '.') {
            out += "._";
            ++i;
            continue;
        }
        if (c == '/') {
            // Looks at the last character kept, so "--log=/tmp/x" becomes "--log=tmp/x" and "a//b"
            // becomes "a/b". An empty output gives 0, which drops a leading slash. The cast
            // matters because isalnum is undefined for negative char values.
            const unsigned char before = out.empty() ? 0 : static_cast<unsigned char>(out.back());
            if (!(std::isalnum(before) || before == '_' || before == '-')) continue;
        }
        out += c;
    }
    return out;
}

// Switches the working folder to the scratch folder for the scope, and back.
class InScratchFolder {
public:
    // The old folder is held as an open descriptor, not a path, so the way back survives a rename.
    // It is opened before the chdir, while "." still names it.
    InScratchFolder() : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        entered_ = ::chdir(Folder().path().c_str()) == 0;
    }
    ~InScratchFolder() {
        if (previous_ >= 0) {
            [[maybe_unused]] const int back = ::fchdir(previous_);
            ::close(previous_);
        }
    }
    // To be asked before parsing: after a failed chdir, relative paths would resolve against the
    // caller's folder.
    bool entered() const { return entered_; }

private:
    int previous_;
    bool entered_ = false;
};

// Splits the text first, because OutputLine counts a newline as a control character.
std::string CheckLines(const std::string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        // A last line without a newline ends at the text's size; start then becomes size + 1 and
        // the loop stops. "a\n" is checked as "a" and an empty line, which passes.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (std::string finding =
                OutputLine::Check(text.substr(start, end - start), "the help or version text");
            !finding.empty())
            return finding;
        start = end + 1;
    }
    return {};
}

std::string CheckExit(const app::CommandLineExit& exit) {
    if (exit.status == 0) return CheckLines(exit.text);
    if (exit.status != 2) return "the command line exits with status " + std::to_string(exit.status);
    if (exit.text.rfind("jaywalk: ", 0) != 0) return "a refusal does not start with \"jaywalk: \"";
    // Checked unsplit, unlike the help text, so a newline anywhere in the refusal, even at its
    // end, is a finding.
    return OutputLine::Check(exit.text, "the refusal");
}

// An empty path passes as an option not given. Relative paths are looked up again here, so this
// has to run while the scratch folder is still the working folder.
std::string CheckOutput(const std::string& path, const char* option) {
    if (path.empty() || app::OutputPath::Check(path)) return {};
    return std::string(option) + " was taken although it cannot be written";
}

// What the run relies on once the command line has passed.
std::string CheckOptions(const app::AppOptions& o) {
    // The isfinite test is needed beside the range: NaN <= 0 is false, so NaN would pass the
    // comparison alone, as would infinity.
    if (!std::isfinite(o.seconds) || o.seconds <= 0) return "--seconds taken as " + std::to_string(o.seconds);
    if (!std::isfinite(o.dt) || o.dt < 0.0001f || o.dt > 1) return "--dt taken as " + std::to_string(o.dt);
    if (!std::isfinite(o.adSeconds) || o.adSeconds < 0 || o.adSeconds > 600)
        return "--ad-seconds taken as " + std::to_string(o.adSeconds);
    if (o.width < 16 || o.width > 8192 || o.height < 16 || o.height > 8192)
        return "--size out of range taken";
    // Zero levels pass with or without autoplay; a positive count needs it.
    if (o.levels < 0 || o.levels > 100000 || (o.levels > 0 && !o.autoplay)) return "--levels taken wrongly";
    if (o.now && (*o.now < 0 || *o.now > 253402300799)) return "--now out of range taken";
    if (!o.script.empty() && !platform::InputScript::CheckFile(o.script)) return "--script taken but unfit";
    for (const auto& [path, option] :
         {std::pair{&o.dumpState, "--dump-state"}, {&o.screenshot, "--screenshot"}, {&o.logFile, "--log"}}) {
        if (std::string finding = CheckOutput(*path, option); !finding.empty()) return finding;
    }
    return {};
}

}  // namespace

std::vector<std::string> CommandLineHarness::Arguments(std::span<const std::uint8_t> input) {
    std::vector<std::string> arguments;
    std::string current;
    for (const std::uint8_t byte : input) {
        // A NUL with nothing before it still adds an empty argument: the bytes of "a", NUL, NUL,
        // "b" give "a", "" and "b". Bytes left after the last NUL form a final argument, and bytes
        // beyond the argument limit are ignored.
        if (byte != 0) {
            current += static_cast<char>(byte);
            continue;
        }
        arguments.push_back(Confined(current));
        current.clear();
        if (arguments.size() == kMaxArguments) return arguments;
    }
    if (!current.empty()) arguments.push_back(Confined(current));
    return arguments;
}

std::string CommandLineHarness::Run(std::span<const std::uint8_t> input) {
    const auto& layout = Layout();
    std::vector<std::string> arguments = Arguments(input);
    arguments.insert(arguments.begin(), "jaywalk");
    // These pointers go into the strings of `arguments`, which must not change until the parser
    // has returned.
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    // As in main, argv[argc] is null; the count passed below leaves it out.
    argv.push_back(nullptr);

    std::string finding;
    {
        // The scope covers both the parse and the checks, since both resolve relative paths, and
        // the caller's working folder is restored before the snapshot is taken.
        InScratchFolder inside;
        if (!inside.entered()) return "cannot enter the scratch folder";
        const auto parsed = app::ParseCommandLine(static_cast<int>(arguments.size()), argv.data());
        if (const auto* exit = std::get_if<app::CommandLineExit>(&parsed)) {
            finding = CheckExit(*exit);
        } else {
            finding = CheckOptions(std::get<app::AppOptions>(parsed));
        }
    }
    if (finding.empty() && Folder().Snapshot() != layout) finding = "the command line wrote in the folder";
    return finding;
}

}  // namespace fuzzing
