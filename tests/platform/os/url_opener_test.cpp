/*
 * Runs the desktop opener against real child processes and reads back what they did. The fixture
 * writes shell scripts named xdg-open into a temporary folder, points PATH at that folder, and the
 * scripts leave files that the tests compare with the address they passed in. An opening goes on
 * after open returns, so the tests wait for a script's file or poll the returned handle before
 * they look at the result. Failures that need no child process are checked straight after the
 * call. The last tests start no process: they cover the mapping from store app addresses to web
 * pages and the opener that only records.
 */
#include "platform/os/url_opener.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/os/console_log.h"
#include "tests/support/temporary_directory.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// PATH holds only an empty folder, so no xdg-open is found, until installStandIn puts a
// stand-in there, first on the usual PATH. The stand-in writes its argument count and
// arguments, one a line. PATH is restored afterwards.
class DesktopUrlOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        // Copied before the setenv below, because changing the variable can invalidate the pointer
        // that getenv returned.
        savedPath_ = path ? path : "";
        setenv("PATH", bin().c_str(), 1);
        log_.setCapture(true);
    }
    // The environment belongs to the whole process, so without this the tests that run later would
    // inherit the temporary folder's PATH.
    void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

    std::filesystem::path bin() const { return dir_.path(); }
    std::filesystem::path output() const { return dir_.path() / "arguments.txt"; }

    void installStandIn() {
        const std::filesystem::path script = bin() / "xdg-open";
        // The stream is a temporary, so the script is flushed and closed by the end of this
        // statement, before anything can run it. The script writes to a .tmp file and then renames
        // it, so arguments.txt either does not exist or is complete, and a waiting test cannot
        // read half of it. The count from $# comes first, which tells one argument containing a
        // space from two arguments.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "printf '%s\\n' \"$#\" \"$@\" > '" << output().string() << ".tmp'\n"
                              << "mv '" << output().string() << ".tmp' '" << output().string() << "'\n";
        // A file created through ofstream has no execute permission, and without it the script
        // could not be started as a program.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // The usual PATH has to follow the folder because the script itself calls mv, which the
        // shell looks up there.
        setenv("PATH", (bin().string() + ":" + savedPath_).c_str(), 1);
    }

    // A stand-in that appends each address it is given to calls.txt and ends with status 1
    // for those that start with one of `refused` (as xdg-open does when no program handles
    // an address's scheme).
    void installChoosyStandIn(const std::vector<std::string>& refused) {
        const std::filesystem::path script = bin() / "xdg-open";
        std::ofstream out(script);
        // Appending with >> keeps the record of earlier calls, so calls.txt shows how many tries
        // were made and in what order.
        out << "#!/bin/sh\n"
            << "printf '%s\\n' \"$1\" >> '" << calls().string() << "'\n"
            << "case \"$1\" in\n";
        for (const std::string& prefix : refused) {
            out << "  '" << prefix << "'*) exit 1 ;;\n";
        }
        out << "esac\n";
        // Unlike the temporary stream in installStandIn, this one lives until the end of the
        // method, so it is closed by hand to have the whole script on disk before it can be run.
        out.close();
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        setenv("PATH", (bin().string() + ":" + savedPath_).c_str(), 1);
    }
    std::filesystem::path calls() const { return dir_.path() / "calls.txt"; }
    // Gives an empty string when no script has run yet and calls.txt does not exist.
    std::string readCalls() const {
        std::ifstream stream(calls());
        std::stringstream text;
        text << stream.rdbuf();
        return text.str();
    }
    // Polls for at most 500 times 10 ms, about five seconds, so a hung child fails the test
    // instead of blocking it. The final done() also counts an opening that finished during the
    // last sleep. Call it before reading the outcome of an opening that started a child.
    static bool finish(const UrlOpening& opening) {
        for (int i = 0; i < 500 && !opening.done(); ++i) {
            std::this_thread::sleep_for(10ms);
        }
        return opening.done();
    }

    // The stand-in's record, once it has written it.
    std::string waitForOutput() {
        // Gives up after about five seconds. The file is then still absent and the result is an
        // empty string, which the callers treat as a failure.
        for (int i = 0; i < 500 && !std::filesystem::exists(output()); ++i) {
            std::this_thread::sleep_for(10ms);
        }
        std::ifstream stream(output());
        std::stringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    TemporaryDirectory dir_;
    std::string savedPath_;
    ConsoleLog log_;
};

TEST_F(DesktopUrlOpenerTest, PassesTheAddressAsOneUninterpretedArgument) {
    installStandIn();
    DesktopUrlOpener opener(log_);
    // Holds a space, both kinds of quotes, a command substitution, backticks, a pipe and a star.
    // Passed through a shell, it would be split, expanded or run; handed over directly, it arrives
    // unchanged.
    const std::string address = "https://example.com/a b?q='x'&r=\"y\";$(touch pwned) `id` | *";
    opener.open(address);

    EXPECT_EQ(waitForOutput(), "1\n" + address + "\n");
    // A shell that expanded the address would have run touch in the working directory, which the
    // child inherits from this process.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
    EXPECT_TRUE(log_.entries().empty());
}

TEST_F(DesktopUrlOpenerTest, ReapsTheChild) {
    installStandIn();
    DesktopUrlOpener opener(log_);
    opener.open("market://details?id=com.example.lunch");
    // Proves that a child really ran. Without this, the loop below could succeed simply because
    // none had been started.
    ASSERT_FALSE(waitForOutput().empty());

    // Once the stand-in is gone, no child of ours is left, not even a zombie. WNOWAIT only
    // looks, so this check does not do the reaping itself.
    bool reaped = false;
    for (int i = 0; i < 500 && !reaped; ++i) {
        siginfo_t info{};
        // With WNOHANG, waitid returns 0 while a child is still running, and also when it finds a
        // zombie. Only -1 with ECHILD means that this process has no children left, so other child
        // processes started by the test program would keep the loop going.
        reaped = waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(reaped);
}

TEST_F(DesktopUrlOpenerTest, AMissingXdgOpenIsAWarning) {
    DesktopUrlOpener opener(log_);
    opener.open("https://example.com/");
    // Read without any waiting, so the warning has to be logged by the time open returns.
    ASSERT_EQ(log_.entries().size(), 1u);
    EXPECT_EQ(log_.entries()[0].level, LogLevel::Warning);
    EXPECT_NE(log_.entries()[0].text.find("xdg-open"), std::string::npos);
}

TEST_F(DesktopUrlOpenerTest, RefusesAddressesXdgOpenWouldMisread) {
    installStandIn();
    DesktopUrlOpener opener(log_);
    // An empty address, two that begin with a dash and would be taken as options, and two that
    // contain control characters, a newline and DEL.
    for (const char* address : {"", "--help", "-x", "https://a\nb", "https://a\x7f"}) {
        // Cleared for each address so that exactly one warning can be demanded for each, not a
        // growing total.
        log_.clear();
        opener.open(address);
        ASSERT_EQ(log_.entries().size(), 1u) << address;
        EXPECT_EQ(log_.entries()[0].level, LogLevel::Warning);
    }
    // A refusal shows only in what does not happen, so a script started by mistake gets a moment
    // to write its file before the check.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(std::filesystem::exists(output()));
}

TEST_F(DesktopUrlOpenerTest, AStoreAddressWithNoHandlerFallsBackToTheStoresWebPage) {
    installChoosyStandIn({"market:", "amzn:"});
    DesktopUrlOpener opener(log_);
    // The script answers amzn: with status 1, which sends the opener on to the web page. The https
    // address matches no refused prefix and ends with 0, so the opening succeeds and openedAddress
    // is the second address, not the one asked for.
    const UrlOpeningHandle opening = opener.open("amzn://apps/android?p=com.example.lunch");
    ASSERT_TRUE(finish(*opening));
    EXPECT_EQ(opening->outcome(), UrlOpening::Outcome::Opened);
    EXPECT_EQ(opening->openedAddress(), "https://www.amazon.com/gp/mas/dl/android?p=com.example.lunch");
    EXPECT_EQ(readCalls(),
              "amzn://apps/android?p=com.example.lunch\n"
              "https://www.amazon.com/gp/mas/dl/android?p=com.example.lunch\n");
}

TEST_F(DesktopUrlOpenerTest, AnAddressThatOpensAtOnceIsNotTriedAgain) {
    installChoosyStandIn({});
    DesktopUrlOpener opener(log_);
    const UrlOpeningHandle opening = opener.open("market://details?id=com.example.lunch");
    ASSERT_TRUE(finish(*opening));
    EXPECT_EQ(opening->outcome(), UrlOpening::Outcome::Opened);
    EXPECT_EQ(opening->openedAddress(), "market://details?id=com.example.lunch");
    // A single line proves that status 0 on the first try stops the opener from going on to the
    // web page.
    EXPECT_EQ(readCalls(), "market://details?id=com.example.lunch\n");
}

TEST_F(DesktopUrlOpenerTest, WhenNothingOpensTheOpeningFailsWithTheReason) {
    installChoosyStandIn({"market:", "https:"});
    DesktopUrlOpener opener(log_);
    const UrlOpeningHandle opening = opener.open("market://search?q=pub:Glimmerkeep");
    ASSERT_TRUE(finish(*opening));
    EXPECT_EQ(opening->outcome(), UrlOpening::Outcome::Failed);
    // The error has to name the address the caller asked for, even though the last one tried was
    // the web page.
    EXPECT_NE(opening->error().find("market://search?q=pub:Glimmerkeep"), std::string::npos)
        << opening->error();
    EXPECT_EQ(readCalls(),
              "market://search?q=pub:Glimmerkeep\nhttps://play.google.com/store/search?q=pub:Glimmerkeep\n");

    // This address has no store page to fall back to, so one refusal settles it.
    const UrlOpeningHandle web = opener.open("https://example.com/privacy");
    ASSERT_TRUE(finish(*web));
    EXPECT_EQ(web->outcome(), UrlOpening::Outcome::Failed) << "a web address has no second try";
}

TEST_F(DesktopUrlOpenerTest, AMissingProgramAndARefusedAddressFailAtOnce) {
    DesktopUrlOpener opener(log_);
    // The outcome is read straight from the returned handle without polling: when nothing can be
    // started, the opening is already finished as it is handed back.
    EXPECT_EQ(opener.open("https://example.com/")->outcome(), UrlOpening::Outcome::Failed);
    // With a working script on PATH, the next failure can come only from the address and not from
    // a missing program.
    installStandIn();
    EXPECT_EQ(opener.open("-x")->outcome(), UrlOpening::Outcome::Failed);
}

TEST(StoreWebPageAddress, MapsEachStoreAppAddressToItsSite) {
    // Whatever follows the question mark is carried over unchanged, as &showAll=1 shows. An empty
    // result means that there is no web page: for an address that is already https, for a details
    // address with nothing after the question mark, and for one without the two slashes.
    const struct {
        const char* app;
        const char* web;
    } cases[] = {
        {"market://details?id=com.example.lunch",
         "https://play.google.com/store/apps/details?id=com.example.lunch"},
        {"market://search?q=pub:Glimmerkeep", "https://play.google.com/store/search?q=pub:Glimmerkeep"},
        {"amzn://apps/android?p=com.example.lunch&showAll=1",
         "https://www.amazon.com/gp/mas/dl/android?p=com.example.lunch&showAll=1"},
        {"https://example.com/privacy", ""},
        {"market://details?", ""},
        {"market:details?id=x", ""},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(storeWebPageAddress(each.app), each.web) << each.app;
    }
}

TEST(RecordingUrlOpener, OpeningsSucceedUntilATestMakesThemFail) {
    ConsoleLog log;
    RecordingUrlOpener opener(log);
    EXPECT_EQ(opener.open("https://example.com/")->outcome(), UrlOpening::Outcome::Opened);
    // Affects the openings made from here on, and the text given becomes their error.
    opener.failWith("no browser");
    const UrlOpeningHandle failed = opener.open("https://example.com/");
    EXPECT_EQ(failed->outcome(), UrlOpening::Outcome::Failed);
    EXPECT_EQ(failed->error(), "no browser");
    EXPECT_EQ(opener.opened().size(), 2u) << "a failed opening is still recorded";
}

TEST(RecordingUrlOpener, LogsAndRecordsEachAddress) {
    ConsoleLog log;
    log.setCapture(true);
    RecordingUrlOpener opener(log);
    opener.open("market://details?id=com.example.lunch");
    opener.open("https://example.com/privacy");

    // The addresses are kept in the order they were opened, and the log lines below follow the
    // same order.
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"market://details?id=com.example.lunch",
                                                         "https://example.com/privacy"}));
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Info);
    EXPECT_EQ(log.entries()[0].text, "open-url market://details?id=com.example.lunch");
    EXPECT_EQ(log.entries()[1].text, "open-url https://example.com/privacy");
}

}  // namespace
}  // namespace engine
