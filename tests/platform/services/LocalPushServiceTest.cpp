/*
 * Exercises LocalPushService, which reads JSON files dropped into an inbox folder, hands them to
 * subscribers as push messages and issues a token for each run. Start adds the service and then a
 * Listener that subscribes in OnStart; Drop writes a file, and running the world gives the service
 * time to look. Files it accepts end up in delivered/ and those it refuses in rejected/, so the
 * tests judge the outcome from the messages received, the folder contents and the number of
 * warnings. The last test replaces parts of the inbox with symbolic links.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/LocalPushService.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"

namespace {

namespace fs = std::filesystem;
using platform::LocalPushService;
using platform::PushClient;

// Subscribes before its first frame, as a message listener in the scene does.
struct Listener : platform::Component {
    std::vector<std::string> tokens;
    std::vector<platform::PushMessage> messages;
    // Filled together with messages, so the same index in both describes one delivery.
    std::vector<double> messageTimes;
    void OnStart() override {
        // The result is used without a null check, so the service must be in the scene before the
        // listener's first frame; the fixture's Start adds it first.
        PushClient* client = PushClient::Of(scene());
        client->TokenReceived.Add(this, &Listener::OnToken);
        client->MessageReceived.Add(this, &Listener::OnMessage);
    }
    void OnDestroy() override {
        // The service may already be gone when the scene is torn down, so the lookup is checked
        // here.
        if (PushClient* client = PushClient::Of(scene())) {
            client->TokenReceived.Remove(this, &Listener::OnToken);
            client->MessageReceived.Remove(this, &Listener::OnMessage);
        }
    }
    void OnToken(PushClient&, const platform::TokenReceivedEventArgs& args) { tokens.push_back(args.token); }
    void OnMessage(PushClient&, const platform::MessageReceivedEventArgs& args) {
        messages.push_back(args.message);
        messageTimes.push_back(platform::Time::time());
    }
};

class PushServiceTest : public testing::Test {
protected:
    void SetUp() override { warningsBefore = platform::Log::Count(platform::LogLevel::Warning); }

    testing_support::TestWorld world{0.1f};
    testing_support::TempFolder folder;
    // Initialised from folder, so it must stay declared after it. Tests may point it elsewhere,
    // but only before Start, which passes it to the service.
    fs::path data{folder.path()};
    Listener* listener = nullptr;
    std::size_t warningsBefore = 0;

    // The log's count is shared by the whole process, so only warnings since SetUp belong to this
    // test.
    std::size_t Warnings() const {
        return platform::Log::Count(platform::LogLevel::Warning) - warningsBefore;
    }

    LocalPushService& Start() {
        auto& service = world.scene().AddSystem<LocalPushService>(data);
        listener = &world.scene().CreateObject("NotController").AddComponent<Listener>();
        return service;
    }
    void Drop(const std::string& name, const std::string& content) {
        fs::create_directories(data / "inbox");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next frame. Binary mode keeps the bytes exactly as given.
        std::ofstream(data / "inbox" / name, std::ios::binary) << content;
    }
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        std::error_code ignored;
        // With the error code, a folder that does not exist gives an empty list instead of an
        // exception.
        for (const auto& entry : fs::directory_iterator(folder, ignored))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified, so the names are sorted to allow exact comparison.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PushServiceTest, TokenArrivesOnceInTheFirstFrameAndIsWrittenNowhere) {
    Start();
    world.Run(3);
    ASSERT_EQ(listener->tokens.size(), 1u);
    const std::string token = listener->tokens[0];
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    for (const auto& entry : platform::Log::Captured()) EXPECT_EQ(entry.text.find(token), std::string::npos);
    // Searches every regular file under the data folder, at any depth, for the token's text.
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(content.find(token), std::string::npos) << entry.path();
    }
}

TEST_F(PushServiceTest, TokensDifferBetweenRuns) {
    LocalPushService a(data), b(data);
    std::string first, second;
    struct Catch {
        std::string* into;
        void On(PushClient&, const platform::TokenReceivedEventArgs& args) { *into = args.token; }
    } ca{&first}, cb{&second};
    a.TokenReceived.Add(&ca, &Catch::On);
    b.TokenReceived.Add(&cb, &Catch::On);
    // No world runs here: calling SampleInput directly is enough to deliver the token.
    a.SampleInput();
    b.SampleInput();
    // Without this check, an empty first token would still differ from a good second one.
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, second);
}

TEST_F(PushServiceTest, DroppedFileIsDeliveredOnceAndMovedToDelivered) {
    Start();
    // The service is already running and has found nothing before the file appears at 1.0.
    world.Run(1);
    // The "extra" member is unknown to the message and must not cause a rejection.
    Drop("0001.json", R"({"from": "news", "id": "m-1", "title": "Hello", "body": "New outfits",
                          "data": {"outfit": "pirate"}, "extra": 7})");
    world.Run(2);
    ASSERT_EQ(listener->messages.size(), 1u);
    // This refers into the messages vector, which may reallocate when it grows, so it must not be
    // used after the second delivery below.
    const platform::PushMessage& m = listener->messages[0];
    EXPECT_EQ(m.from, "news");
    EXPECT_EQ(m.messageId, "m-1");
    EXPECT_EQ(m.title, "Hello");
    EXPECT_EQ(m.body, "New outfits");
    EXPECT_EQ(m.data.at("outfit"), "pirate");
    EXPECT_LE(listener->messageTimes[0], 1.0 + 0.5 + 1e-6);  // at the next look, half a second apart
    // Only delivered/ is left: the file has moved, and no rejected/ folder was made.
    EXPECT_EQ(Names(data / "inbox"), (std::vector<std::string>{"delivered"}));
    EXPECT_EQ(Names(data / "inbox" / "delivered"), (std::vector<std::string>{"0001.json"}));
    // The same name again is a new message; the first copy is kept beside it.
    Drop("0001.json", R"({"from": "again"})");
    world.Run(1);
    ASSERT_EQ(listener->messages.size(), 2u);
    EXPECT_EQ(listener->messages[1].from, "again");
    EXPECT_EQ(Names(data / "inbox" / "delivered"), (std::vector<std::string>{"0001.json", "0001.json.1"}));
}

TEST_F(PushServiceTest, SeveralFilesArriveInNameOrder) {
    // Written out of order and before Start, so all three are waiting at the first look and one
    // frame is enough. An empty object is still a message, with an empty sender.
    Drop("b.json", R"({"from": "second"})");
    Drop("a.json", R"({"from": "first"})");
    Drop("c.json", "{}");
    Start();
    world.Step();
    ASSERT_EQ(listener->messages.size(), 3u);
    EXPECT_EQ(listener->messages[0].from, "first");
    EXPECT_EQ(listener->messages[1].from, "second");
    EXPECT_EQ(listener->messages[2].from, "");
}

TEST_F(PushServiceTest, FilesBeingWrittenWaitUntilRenamed) {
    Start();
    Drop(".partial.json", R"({"from": "hidden"})");
    Drop("upload.json.tmp", R"({"from": "temporary"})");
    world.Run(2);
    EXPECT_TRUE(listener->messages.empty());
    // Renaming makes the finished file appear under its final name in one step, so the service
    // cannot see half of it. The dot file keeps its name and stays undelivered.
    fs::rename(data / "inbox" / "upload.json.tmp", data / "inbox" / "upload.json");
    world.Run(1);
    ASSERT_EQ(listener->messages.size(), 1u);
    EXPECT_EQ(listener->messages[0].from, "temporary");
}

struct MalformedCase {
    const char* name;
    std::string content;
    // The reason expected in parentheses in the warning, matched word for word.
    const char* why;
};

// The cases cover text that does not parse, a top level that is not an object, members of the
// wrong type and excess size. The bytes FF and FE never occur in UTF-8. The last case is
// well-formed JSON with 70000 letters, so only the 65536-byte limit can refuse it.
const MalformedCase kMalformed[] = {
    {"empty", "", "not valid JSON"},
    {"not_json", "Message: hello", "not valid JSON"},
    {"truncated", R"({"from": "ne)", "not valid JSON"},
    {"array", R"(["from", "news"])", "not a JSON object"},
    {"from_not_text", R"({"from": 12})", "\"from\" is not a string"},
    {"body_null", R"({"body": null})", "\"body\" is not a string"},
    {"data_not_object", R"({"data": "x"})", "\"data\" is not an object"},
    {"data_value_not_text", R"({"data": {"n": 1}})", "\"data\" member \"n\" is not a string"},
    {"bad_utf8", "{\"from\": \"\xff\xfe\"}", "not valid JSON"},
    {"too_large", "{\"body\": \"" + std::string(70000, 'x') + "\"}", "larger than 65536 bytes"},
};

class MalformedPushTest : public PushServiceTest, public testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedPushTest, IsSetAsideWithAWarningAndTheNextFileStillArrives) {
    Start();
    // Files are taken in name order, so the prefixes put the bad file ahead of the good one.
    Drop("1-bad.json", GetParam().content);
    Drop("2-good.json", R"({"from": "ok"})");
    world.Run(2);
    ASSERT_EQ(listener->messages.size(), 1u);
    EXPECT_EQ(listener->messages[0].from, "ok");
    EXPECT_EQ(Names(data / "inbox" / "rejected"), (std::vector<std::string>{"1-bad.json"}));
    EXPECT_TRUE(world.Logged(std::string("push inbox: 1-bad.json is not a message (") + GetParam().why +
                             "); setting it aside in rejected/"));
    EXPECT_EQ(Warnings(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedPushTest, testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PushServiceTest, FileNamesAndKeysInWarningsCannotForgeLogLines) {
    Start();
    // The file name holds a real newline and escape character. In the raw string, \n is a JSON
    // escape that becomes a newline only when parsed, so the key reaches the warning with a real
    // one as well.
    Drop("evil\n0.500 INFO win\x1b[2J.json", R"({"data": {"k\n1.000 INFO x": 1}})");
    world.Run(2);
    EXPECT_TRUE(
        world.Logged("push inbox: evil\\n0.500 INFO win\\x1B[2J.json is not a message "
                     "(\"data\" member \"k\\n1.000 INFO x\" is not a string); setting it aside in rejected/"))
        << testing::PrintToString(world.LogTexts());
    // Checks every captured entry, not just the expected warning, for raw control characters.
    for (const auto& entry : platform::Log::Captured()) {
        EXPECT_EQ(entry.text.find_first_of("\n\x1b"), std::string::npos) << entry.text;
    }
}

TEST_F(PushServiceTest, InboxThatCannotBeMadeWarnsOnceAndTheGameGoesOn) {
    std::ofstream(data / "blocker") << "a file where the data folder should be";
    // A folder cannot be created beneath a regular file, so making the inbox must fail. This has
    // to happen before Start reads the path.
    data = data / "blocker";
    Start();
    world.Run(3);
    EXPECT_EQ(listener->tokens.size(), 1u);
    // Three seconds hold several half-second looks, yet the failure is reported once.
    EXPECT_EQ(Warnings(), 1u);
    data = data.parent_path();
}

}  // namespace

namespace {

// A quiet inbox is not listed again; a file dropped into it later must still arrive.
TEST_F(PushServiceTest, FileDroppedIntoALongQuietInboxStillArrives) {
    fs::create_directories(data / "inbox");
    // Setting the folder's modification time back an hour makes it look long unchanged when the
    // service starts.
    const auto longAgo = fs::last_write_time(data / "inbox") - std::chrono::hours(1);
    fs::last_write_time(data / "inbox", longAgo);
    Start();
    world.Run(2);
    ASSERT_TRUE(listener->messages.empty());
    // Creating the file updates the folder's modification time, ending the quiet period.
    Drop("late.json", R"({"from": "later"})");
    world.Run(1);
    ASSERT_EQ(listener->messages.size(), 1u);
    EXPECT_EQ(listener->messages[0].from, "later");
}

}  // namespace

namespace {

// Nothing is read or moved through a link: not the inbox itself, not a file in it, not the
// folders files are moved to.
TEST_F(PushServiceTest, LinksNeverLeadOutOfTheDataFolder) {
    const testing_support::TempFolder outside;
    const fs::path away(outside.path());
    std::ofstream(away / "secret.json") << R"({"from": "outside"})";
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so they convert to plain function pointers.
        void (*arrange)(const fs::path& inbox, const fs::path& away);
        // Compared as a prefix only, so the text that follows it may vary.
        const char* warning;  // the one warning it gives
    };
    const Case cases[] = {
        {"the inbox a link",
         [](const fs::path& inbox, const fs::path& away) { fs::create_directory_symlink(away, inbox); },
         "push inbox "},
        {"a file a link",
         [](const fs::path& inbox, const fs::path& away) {
             fs::create_directories(inbox);
             fs::create_symlink(away / "secret.json", inbox / "0001.json");
         },
         "push inbox: 0001.json is not a message (a link, not a file); setting it aside in rejected/"},
        {"delivered/ a link",
         [](const fs::path& inbox, const fs::path& away) {
             fs::create_directories(inbox);
             fs::create_directory_symlink(away, inbox / "delivered");
             std::ofstream(inbox / "0002.json") << R"({"from": "inside"})";
         },
         "push inbox: 0002.json cannot be moved to delivered/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all deletes a link itself and not what it points to, so the outside folder
        // survives from one case to the next.
        fs::remove_all(data / "inbox");
        // A fresh world and service for each case keep earlier warnings and files already taken
        // from affecting the next.
        testing_support::TestWorld run{0.1f};
        auto& service = run.scene().AddSystem<LocalPushService>(data);
        std::vector<std::string> from;
        struct Catch {
            std::vector<std::string>* into;
            void On(PushClient&, const platform::MessageReceivedEventArgs& args) {
                into->push_back(args.message.from);
            }
        } catcher{&from};
        // The links must be in place before the first frame runs, since the service may look at
        // the inbox then.
        c.arrange(data / "inbox", away);
        service.MessageReceived.Add(&catcher, &Catch::On);
        const std::size_t before = platform::Log::Count(platform::LogLevel::Warning);
        run.Run(2);
        // Only the outside file's sender is counted, because in the last case the message from
        // inside may properly arrive.
        EXPECT_EQ(std::count(from.begin(), from.end(), "outside"), 0);
        EXPECT_EQ(Names(away), (std::vector<std::string>{"secret.json"})) << "nothing moved out there";
        // Two seconds cover several looks, so a warning repeated at each look would push the count
        // above one.
        EXPECT_EQ(platform::Log::Count(platform::LogLevel::Warning) - before, 1u)
            << testing::PrintToString(run.LogTexts());
        const auto texts = run.LogTexts();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
            return text.rfind(c.warning, 0) == 0;
        })) << testing::PrintToString(texts);
        // The catcher is destroyed before the world, so it is unsubscribed while both still exist.
        service.MessageReceived.Remove(&catcher, &Catch::On);
    }
    // The last case's folders are still there after the loop, so these checks apply to the
    // delivered/ link.
    EXPECT_TRUE(fs::is_symlink(data / "inbox" / "delivered"));
    EXPECT_TRUE(fs::exists(data / "inbox" / "0002.json")) << "taken once, left where it was";
}

}  // namespace
