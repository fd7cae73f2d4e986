#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/test_display.h"

// The X client libraries behind the window keep allocations until exit; nothing to hunt here.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace tiffinora {
namespace {

using testing_support::ChildProcess;
using testing_support::TestDisplay;

const std::string kGame = std::string(TIFFINORA_BIN_DIR) + "/tiffinora";

// What a shell command printed, without its last newline; empty when it failed.
std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            out += buffer;
        }
        if (pclose(pipe) != 0) {
            out.clear();
        }
    }
    while (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
}

template <class Condition>
bool within(std::chrono::seconds limit, Condition done) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// The game's own window, opened by the program as `make play` opens it, on a fresh data
// directory: the first start asks for consent.
class DesktopGame : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string whyNot;
        display = TestDisplay::acquire(&whyNot);
        if (!display) {
            GTEST_SKIP() << whyNot;
        }
        dataDir = (directory.path() / "data").string();
        game = std::make_unique<ChildProcess>(
            kGame, std::vector<std::string>{"--data-dir", dataDir, "--set",
                                            "hub.baseUrl=http://127.0.0.1:9/GSrvrsControl/"});
        bool menusCreated = false;
        while (const std::optional<std::string> line = game->readLine(std::chrono::seconds(20))) {
            if (*line == "info: Creating Menu ToppingsScene") {
                menusCreated = true;
                break;
            }
        }
        if (!menusCreated) {
            GTEST_SKIP() << "the game window did not open here: " << game->finish().err;
        }
        ASSERT_TRUE(within(std::chrono::seconds(10), [&] {
            window =
                commandOutput("xdotool search --onlyvisible --name '^Tiffinora$' 2>/dev/null | head -n 1");
            return !window.empty();
        }));
        EXPECT_EQ(consent(), "") << "not answered before";
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }

    std::string consent() const {
        return commandOutput(kGame + " prefs get USERCONSENT --data-dir " + dataDir + " 2>/dev/null");
    }

    std::unique_ptr<TestDisplay> display;
    engine::TemporaryDirectory directory;
    std::string dataDir;
    std::unique_ptr<ChildProcess> game;
    std::string window;
};

// A synthetic click on "Accept" answers it for good.
TEST_F(DesktopGame, TheWindowOpensAndASyntheticClickAnswersTheConsentQuestion) {
    // "Accept" stands at design (155, -290); the 540 x 960 window shows the 720 x 1280 design
    // screen at three quarters, its centre at (270, 480).
    ASSERT_EQ(std::system(("xdotool mousemove --window " + window + " 386 697 click 1").c_str()), 0);
    EXPECT_TRUE(within(std::chrono::seconds(10), [&] { return consent() == "1"; }))
        << "the click reached the Accept button and the answer was stored";
}

// A script in the window: its lines run against the real window, a tap through the same hit
// test, and the run ends with the script's status; a failing line says which, with status 1.
TEST(DesktopScript, AScriptRunsInTheWindowAndEndsWithItsStatus) {
    std::string whyNot;
    const std::unique_ptr<TestDisplay> display = TestDisplay::acquire(&whyNot);
    if (!display) {
        GTEST_SKIP() << whyNot;
    }
    engine::TemporaryDirectory directory;
    struct Case {
        std::string lines;
        int status;
        std::string err;
        std::string consent;
    };
    const Case cases[] = {
        {"frames 1\ntap QVConsentPopUpPortrait/Button_Accept\nexpect-inactive QVConsentPopUpPortrait\n"
         "expect-active MainMenuPanel/PlayButton\nscreenshot " +
             (directory.path() / "menu.png").string() + "\nquit\n",
         0, "", "1"},
        {"frames 1\nexpect-inactive QVConsentPopUpPortrait\nquit\n", 1,
         "script line 2 failed: expect-inactive QVConsentPopUpPortrait", ""},
    };
    int run = 0;
    for (const Case& c : cases) {
        const std::string dataDir = (directory.path() / ("data" + std::to_string(++run))).string();
        const std::string script = (directory.path() / ("script" + std::to_string(run))).string();
        std::FILE* file = std::fopen(script.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs(c.lines.c_str(), file);
        std::fclose(file);
        const ChildProcess::Outcome outcome =
            ChildProcess(kGame, {"--script", script, "--data-dir", dataDir, "--set",
                                 "hub.baseUrl=http://127.0.0.1:9/GSrvrsControl/"})
                .finish();
        if (outcome.err.find("cannot open the game window") != std::string::npos) {
            GTEST_SKIP() << outcome.err;
        }
        EXPECT_EQ(outcome.exitCode, c.status) << c.lines << outcome.err;
        EXPECT_NE(outcome.err.find(c.err), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.out.find("info: Creating Menu MainMenu"), std::string::npos) << outcome.out;
        EXPECT_EQ(commandOutput(kGame + " prefs get USERCONSENT --data-dir " + dataDir + " 2>/dev/null"),
                  c.consent);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(directory.path() / "menu.png"));
}

// The keyboard alone answers it: the first key shows the focus on "Decline", the first in
// reading order, Right moves it to "Accept" and Return presses that.
TEST_F(DesktopGame, TheKeyboardAloneAnswersTheConsentQuestion) {
    // The pointer rests in the window, on nothing, so that the keys go to it.
    ASSERT_EQ(std::system(("xdotool mousemove --window " + window + " 270 40").c_str()), 0);
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window + " key Down Right Return").c_str()), 0);
    EXPECT_TRUE(within(std::chrono::seconds(10), [&] { return consent() == "1"; }))
        << "the keys reached the focus and the answer was stored";
}

}  // namespace
}  // namespace tiffinora
