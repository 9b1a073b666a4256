/*
 * Turns one input into a file in an inbox folder, lets the inbox collect once and compares the
 * result with a prediction. The same contents are first parsed directly, and that result together
 * with the file's name decides what must be delivered and where the file must end up. Runs share
 * one scratch folder, so each empties it before laying out its own file.
 */
#include "harness/PushMessageHarness.hpp"

#include <sys/stat.h>

#include <map>
#include <string_view>

#include "harness/OutputLine.hpp"
#include "harness/ScratchFolder.hpp"
#include "platform/services/LocalPushService.hpp"
#include "platform/services/PushInbox.hpp"
#include "platform/services/PushMessageFile.hpp"

namespace fuzzing {
namespace {

using platform::PushMessage;
using platform::PushMessageFile;

// Made at the first call and kept for the life of the process.
const ScratchFolder& Folder() {
    static const ScratchFolder folder("push");
    return folder;
}

// A name the inbox may be handed: one path component, neither "." nor "..", nor the name of one
// of the inbox's own folders.
std::string FileName(std::string_view line) {
    std::string name;
    // A '/' would make the name a path and a NUL would cut it short at c_str(), so both are
    // dropped: "a/b" becomes "ab". Taking 200 bytes at most stays under the usual 255-byte limit
    // on a file name.
    for (const char c : line.substr(0, 200)) {
        if (c != '/' && c != '\0') name += c;
    }
    // Tested after the filtering, which can itself produce a reserved name: "./." turns into "..".
    if (name.empty() || name == "." || name == ".." || name == "delivered" || name == "rejected")
        name = "message.json";
    return name;
}

// front() needs a name that is not empty, which FileName guarantees.
bool BeingWritten(const std::string& name) { return name.front() == '.' || name.ends_with(".tmp"); }

bool Same(const PushMessage& a, const PushMessage& b) {
    return a.from == b.from && a.messageId == b.messageId && a.title == b.title && a.body == b.body &&
           a.data == b.data;
}

// Where the file must be after the inbox looked, and what must come of it.
std::string CheckOutcome(const std::string& name, const std::string& contents,
                         const platform::Result<PushMessage>& parsed,
                         const std::vector<PushMessage>& delivered) {
    const PushMessage* message = parsed.ok() ? &*parsed : nullptr;
    // Maps each path to its file's bytes, with "/" standing for a folder. The whole map is
    // compared, so a stray file, a missing folder or a changed byte fails.
    std::map<std::string, std::string> expected;
    expected["inbox"] = "/";
    // The name is decided on before the parse result: a valid message in "a.tmp" must still stay
    // where it is, undelivered.
    if (BeingWritten(name)) {
        if (!delivered.empty()) return "a file still being written was delivered";
        expected["inbox/" + name] = contents;
    } else if (message) {
        if (delivered.size() != 1 || !Same(delivered[0], *message))
            return "the inbox delivered other than the message the file holds";
        expected["inbox/delivered"] = "/";
        expected["inbox/delivered/" + name] = contents;
    } else {
        if (!delivered.empty()) return "a refused file was delivered";
        expected["inbox/rejected"] = "/";
        expected["inbox/rejected/" + name] = contents;
    }
    if (Folder().Contents() != expected)
        return "the inbox left other files than the one it was given, moved as it was";
    return {};
}

}  // namespace

std::string PushMessageHarness::Run(std::span<const std::uint8_t> input) {
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    const std::size_t newline = text.find('\n');
    const std::string name = FileName(text.substr(0, newline));
    // Without a newline the whole input is the name and the file is empty.
    const std::string contents(newline == std::string_view::npos ? std::string_view{}
                                                                 : text.substr(newline + 1));

    const auto parsed = platform::PushMessageFile::Parse(contents);
    if (!parsed.ok()) {
        if (parsed.message().empty()) return "a refused message gives no reason";
        if (std::string finding = OutputLine::Check(parsed.message(), "the reason a message is refused");
            !finding.empty())
            return finding;
    }

    Folder().Clear();
    ::mkdir(Folder().File("inbox").c_str(), 0755);
    Folder().Write("inbox/" + name, contents);
    // Has to come before the inbox is built, so that lines logged by its constructor are checked
    // too, and lines from an earlier run are not.
    OutputLine::ListenToLog();
    platform::PushInbox inbox(Folder().File("inbox"), platform::LocalPushSettings{}.maxFileBytes);
    const std::vector<PushMessage> delivered = inbox.Collect();
    if (std::string finding = OutputLine::CheckLog(); !finding.empty()) return finding;
    return CheckOutcome(name, contents, parsed, delivered);
}

}  // namespace fuzzing
