// The game binary in a headless run on a fresh data directory, with the development server
// up or down: the player accepts the consent pop-up and the networks start.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/dev_server_process.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/temporary_directory.h"

namespace tiffinora {
namespace {

// The path comes from the build, so the tests run the binary of the same build tree.
const std::string kGame = std::string(TIFFINORA_BIN_DIR) + "/tiffinora";
// The whole log line, with its prefix and colour tag. Each test requires one of the two lines and
// rejects the other, which tells the two ways of starting apart.
const std::string kFetched =
    R"(info: <color=yellow>QVINFO - "ADNETWORK INITIALIZED FROM SUCCESSFUL FETCH"</color>)";
const std::string kExpired =
    R"(info: <color=yellow>QVINFO - "ADNETWORK INITIALIZED FROM TIME EXPIRATION"</color>)";

class HeadlessRunTest : public ::testing::Test {
  protected:
    // Writes the script, runs the game to its end and returns its exit code and output. The data
    // directory lies in the test's own temporary directory, so no earlier consent or settings are
    // found there.
    testing_support::ChildProcess::Outcome play(const std::string& baseUrl, const std::string& script,
                                                bool fast) {
        const auto scriptPath = directory.path() / "accept.txt";
        // The stream is a temporary that closes at the end of this statement, so the script is
        // complete on disk before the game starts.
        std::ofstream(scriptPath) << script;
        std::vector<std::string> arguments = {"--headless",
                                              "--script",
                                              scriptPath.string(),
                                              "--data-dir",
                                              (directory.path() / "data").string(),
                                              "--set",
                                              "hub.baseUrl=" + baseUrl};
        if (fast) {
            arguments.push_back("--fast");
        }
        return testing_support::ChildProcess(kGame, arguments).finish();
    }
    engine::TemporaryDirectory directory;
};

TEST_F(HeadlessRunTest, AcceptingWithTheServerUpStartsTheNetworksFromTheFetch) {
    testing::DevServerProcess server(testing::DevServerProcess::sampleRoot());
    const auto outcome = play(server.baseUrl(),
                              "expect-active QVConsentPopUpPortrait\n"
                              "tap QVConsentPopUpPortrait/Button_Accept\n"
                              "expect-inactive QVConsentPopUpPortrait\n"
                              "wait 3\n",
                              /*fast=*/false);
    // Prints both output streams when the game fails, as the child's own messages are the only
    // hint at what went wrong.
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err << outcome.out;
    EXPECT_NE(outcome.out.find(kFetched), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.out.find(kExpired), std::string::npos);
}

TEST_F(HeadlessRunTest, AcceptingWithTheServerDownStartsThemWhenTheTimeRunsOut) {
    // Nothing listens on this port, so the configuration request cannot succeed and only the time
    // limit can start the networks.
    const std::string closed =
        "http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) + "/GSrvrsControl/";
    // The wait of 8 has to outlast the hub's time limit; a shorter script would end before the
    // expected line is logged.
    const auto outcome = play(closed, "tap QVConsentPopUpPortrait/Button_Accept\nwait 8\n", /*fast=*/true);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err << outcome.out;
    EXPECT_NE(outcome.out.find(kExpired), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.out.find(kFetched), std::string::npos);
}

}  // namespace
}  // namespace tiffinora
