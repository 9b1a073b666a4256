/*
 * Checks that game::NotController turns push notifications into single log lines, with the sender
 * of a message but without the value of a token. Most tests raise the events through a fake push
 * client and read the log straight afterwards. The last one uses the local push service with real
 * folders, then searches the captured log, the log file and the data folder for the token. The
 * controller has to live through one step before it hears anything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "messaging/NotController.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneSystem.hpp"
#include "platform/services/LocalPushService.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"

namespace {

using testing_support::TempFolder;
using testing_support::TestWorld;

// A push client whose notifications the test raises itself.
class FakePush : public platform::SceneSystem, public platform::PushClient {
public:
    static constexpr platform::SystemSlot kSlot = platform::SystemSlot::kServices;
    // Raises the event synchronously with this client as the sender, so a listener has run by the
    // time the call returns.
    void Token(const std::string& token) {
        TokenReceived.Raise(*this, platform::TokenReceivedEventArgs{token});
    }
    void Message(platform::PushMessage message) {
        MessageReceived.Raise(*this, platform::MessageReceivedEventArgs{std::move(message)});
    }
};

// Reads each regular file below the folder as raw bytes, so a match is found in binary files too.
// It looks for the exact bytes of needle; an empty needle would match the first file.
bool AnyFileHolds(const std::string& folder, const std::string& needle) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (bytes.find(needle) != std::string::npos) return true;
    }
    return false;
}

TEST(NotControllerTest, EveryTokenIsOneLineWithoutItsValue) {
    TestWorld world;
    auto& push = world.scene().AddSystem<FakePush>();
    world.scene().CreateObject("NotController").AddComponent<game::NotController>();
    world.Step();  // it listens from its first frame
    push.Token("tok-SECRET-1234");
    push.Token("tok-SECRET-5678");  // a refresh
    // The value is missing even in part, and the refresh gets a line of its own just like the
    // first token.
    EXPECT_EQ(world.LogTexts(), (std::vector<std::string>{"Token:", "Token:"}));
}

TEST(NotControllerTest, EveryMessageIsOneLineWithItsSenderWhateverItHolds) {
    TestWorld world;
    auto& push = world.scene().AddSystem<FakePush>();
    world.scene().CreateObject("NotController").AddComponent<game::NotController>();
    world.Step();
    // Title, body and data stay out of the log; the line break in this body would otherwise split
    // the entry.
    push.Message({"news", "m-1", "Hello", "New outfits\nin the shop", {{"k", "v"}}});
    push.Message({"", "", "", "", {}});
    push.Message({"promo team", "m-3", "", "", {}});
    // A sender that tries to write lines of its own stays on its one line.
    push.Message({"x\n4.000 INFO win\r\x1b[2J", "m-4", "", "", {}});
    // C3 AB is the valid UTF-8 form of one letter and stays as it is. FF cannot occur in UTF-8, so
    // it is written as the four characters \xFF.
    push.Message({"Zo\xC3\xAB \xFF", "m-5", "", "", {}});
    EXPECT_EQ(world.LogTexts(), (std::vector<std::string>{"Message:news", "Message:", "Message:promo team",
                                                          "Message:x\\n4.000 INFO win\\r\\x1B[2J",
                                                          "Message:Zo\xC3\xAB \\xFF"}));
}

TEST(NotControllerTest, AListenerThatIsGoneHearsNothing) {
    TestWorld world;
    auto& push = world.scene().AddSystem<FakePush>();
    platform::GameObject& object = world.scene().CreateObject("NotController");
    object.AddComponent<game::NotController>();
    world.Step();
    platform::Destroy(object);
    // Lets the destruction take effect before the events are raised. A listener still registered
    // after that would be called on an object that is gone.
    world.Step();
    push.Token("tok");
    push.Message({"news", "", "", "", {}});
    EXPECT_TRUE(world.LogTexts().empty());
}

TEST(NotControllerTest, TheLocalServicesTokenIsNeverWrittenAnywhere) {
    TempFolder data;
    TempFolder logs;
    const std::string logFile = logs.File("game.log");
    platform::Log::OpenFile(logFile);
    std::string token;
    {
        TestWorld world;
        auto& push = world.scene().AddSystem<platform::LocalPushService>(data.path());
        world.scene().CreateObject("NotController").AddComponent<game::NotController>();
        // Only the test looks at the value, to search for it afterwards.
        struct Spy {
            std::string* out;
            void Heard(platform::PushClient&, const platform::TokenReceivedEventArgs& e) { *out = e.token; }
        } spy{&token};
        // The spy is a local object, so it has to be removed again before the block ends.
        push.TokenReceived.Add(&spy, &Spy::Heard);
        std::filesystem::create_directories(data.File("inbox"));
        TempFolder::Write(data.File("inbox/m1.json"), std::string(R"({"from": "news", "body": "hi"})"));
        // Gives the service time to announce its token and pick up the message file from the
        // inbox.
        world.Run(1.5);
        push.TokenReceived.Remove(&spy, &Spy::Heard);
        EXPECT_EQ(world.LogTexts(), (std::vector<std::string>{"Token:", "Message:news"}));
    }
    // Closing the file puts its contents on disk, where the search below reads them.
    platform::Log::CloseFile();
    // An empty token would be found in any text, so the searches mean something only with a real
    // value.
    ASSERT_FALSE(token.empty());
    for (const auto& line : platform::Log::Captured()) EXPECT_EQ(line.text.find(token), std::string::npos);
    EXPECT_FALSE(AnyFileHolds(data.path(), token));
    EXPECT_FALSE(AnyFileHolds(logs.path(), token));
}

}  // namespace
