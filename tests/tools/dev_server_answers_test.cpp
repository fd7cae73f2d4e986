// Sections, in order (each begins with a "// --- name ---" line):
//   fixtures       a content root
//   caching        entity tags, Last-Modified, 304, HEAD, the source header
//   limits         heads, bodies and headers over the limits, time-outs, connections per address
//   slow clients   idle and trickling connections do not hold up anyone else

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "tests/support/temporary_directory.h"
#include "tests/tools/raw_http.h"
#include "tests/tools/running_server.h"

namespace {

using namespace std::chrono_literals;
using engine::TemporaryDirectory;
using tiffinora::testing::exchange;
using tiffinora::testing::formPost;
using tiffinora::testing::plainRequest;
using tiffinora::testing::RawConnection;
using tiffinora::testing::RawResponse;
using tiffinora::testing::RunningServer;
using tiffinora::testing::writeBelow;

constexpr std::string_view kConfiguration = "/GSrvrsControl/ADN/Seladn.php";
constexpr std::string_view kPicture = "/GSrvrsControl/ADN/PromoImages/picture.png";
const std::string kGameForm = "bundle=com.example.game&platform=Android&domain=Glimmer%20Keep";

// --- fixtures --------------------------------------------------------------------------------

class DevServerAnswers : public ::testing::Test {
  protected:
    DevServerAnswers() {
        writeBelow(root.path(), "config/com.example.game.xml", "<AdNetwork><which>game</which></AdNetwork>");
        writeBelow(root.path(), "PromoImages/picture.png", "\x89PNG picture bytes");
    }

    TemporaryDirectory root;
};

// --- caching ---------------------------------------------------------------------------------

TEST_F(DevServerAnswers, ConfigurationsCarryTheirCacheTimeAndATagThatFollowsTheFile) {
    RunningServer server(root.path(), {"--quiet", "--cache-seconds", "7"});
    const std::optional<RawResponse> first = exchange(server.port(), formPost(kConfiguration, kGameForm));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(first->header("cache-control"), "max-age=7");
    EXPECT_FALSE(first->header("etag").empty());
    const std::optional<RawResponse> again = exchange(server.port(), formPost(kConfiguration, kGameForm));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->header("etag"), first->header("etag"));

    // The same length, other bytes: a new document and a new tag.
    writeBelow(root.path(), "config/com.example.game.xml", "<AdNetwork><which>GAME</which></AdNetwork>");
    const std::optional<RawResponse> changed = exchange(server.port(), formPost(kConfiguration, kGameForm));
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->body, "<AdNetwork><which>GAME</which></AdNetwork>");
    EXPECT_NE(changed->header("etag"), first->header("etag"));
}

TEST_F(DevServerAnswers, MediaAnswerTheirTagOrDateWithNotModified) {
    RunningServer server(root.path(), {"--quiet"});
    const std::optional<RawResponse> full = exchange(server.port(), plainRequest("GET", kPicture));
    ASSERT_TRUE(full);
    const std::string etag = full->header("etag");
    const std::string modified = full->header("last-modified");
    ASSERT_FALSE(etag.empty());
    ASSERT_TRUE(modified.ends_with(" GMT")) << modified;

    const struct {
        std::string headers;
        int status;
    } cases[] = {
        {"If-None-Match: " + etag + "\r\n", 304},
        {"If-None-Match: \"other\", W/" + etag + "\r\n", 304},
        {"If-None-Match: *\r\n", 304},
        {"If-None-Match: \"other\"\r\n", 200},
        {"If-Modified-Since: " + modified + "\r\n", 304},
        {"If-Modified-Since: Thu, 01 Jan 1970 00:00:00 GMT\r\n", 200},
        // a tag that does not match wins over a date that would
        {"If-None-Match: \"other\"\r\nIf-Modified-Since: " + modified + "\r\n", 200},
        {"If-Modified-Since: yesterday\r\n", 200},
    };
    for (const auto& c : cases) {
        const std::optional<RawResponse> answer =
            exchange(server.port(), plainRequest("GET", kPicture, c.headers));
        ASSERT_TRUE(answer) << c.headers;
        EXPECT_EQ(answer->status, c.status) << c.headers;
        EXPECT_EQ(answer->header("etag"), etag) << c.headers;
        EXPECT_EQ(answer->body, c.status == 200 ? full->body : "") << c.headers;
    }

    RawConnection connection(server.port());
    connection.send(plainRequest("HEAD", kPicture) + plainRequest("GET", kPicture));
    const std::optional<RawResponse> head = connection.readResponse(5s, true);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->header("content-length"), std::to_string(full->body.size()));
    EXPECT_EQ(head->header("etag"), etag);
    // Nothing of a body followed the head: the next answer on the connection is whole.
    const std::optional<RawResponse> after = connection.readResponse(5s);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->body, full->body);
}

TEST_F(DevServerAnswers, NamesTheFileBehindAnAnswerOnlyForDevelopment) {
    for (const bool development : {false, true}) {
        RunningServer server(root.path(), development ? std::vector<std::string>{"--quiet", "--dev"}
                                                      : std::vector<std::string>{"--quiet"});
        const std::optional<RawResponse> answer =
            exchange(server.port(), formPost(kConfiguration, kGameForm));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->header("x-tiffinora-source"), development ? "config/com.example.game.xml" : "");
        EXPECT_EQ(answer->has("x-tiffinora-source"), development);
    }
}

// --- limits ----------------------------------------------------------------------------------

// A refusal comes as soon as the head shows it, the connection ends after it, and the server
// goes on serving others: nothing of the refused request was kept.
TEST_F(DevServerAnswers, RefusesOversizedRequestsUnreadAndGoesOn) {
    std::string manyHeaders = "GET /GSrvrsControl/ADN/PromoImages/picture.png HTTP/1.1\r\nHost: h\r\n";
    for (int i = 0; i < 1000; ++i) {
        manyHeaders += "X-" + std::to_string(i) + ": v\r\n";
    }
    const struct {
        std::string request;
        int status;
    } cases[] = {
        // 256 MiB announced in one chunk, and as a length: refused before a byte of it.
        {"POST /GSrvrsControl/ADN/Seladn.php HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: "
         "chunked\r\n\r\n10000000\r\n",
         413},
        {"POST /GSrvrsControl/ADN/Seladn.php HTTP/1.1\r\nHost: h\r\nContent-Length: 268435456\r\n\r\n", 413},
        // every route has the limit, not only the configuration's
        {"GET /GSrvrsControl/ADN/PromoImages/picture.png HTTP/1.1\r\nHost: h\r\nContent-Length: "
         "70000\r\n\r\n",
         413},
        {manyHeaders, 431},
        {"GET /GSrvrsControl/ADN/PromoImages/picture.png HTTP/1.1\r\nHost: h\r\nX: " +
             std::string(9000, 'a') + "\r\n\r\n",
         431},
        {"GET / HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\nContent-Length: 2\r\n\r\n", 400},
    };
    RunningServer server(root.path(), {"--quiet"});
    for (const auto& c : cases) {
        const std::string firstLine = c.request.substr(0, c.request.find('\r'));
        RawConnection connection(server.port());
        connection.send(c.request);
        const std::optional<RawResponse> answer = connection.readResponse(5s);
        ASSERT_TRUE(answer) << firstLine;
        EXPECT_EQ(answer->status, c.status) << firstLine;
        EXPECT_EQ(answer->header("connection"), "close") << firstLine;
        EXPECT_EQ(answer->header("access-control-allow-origin"), "*") << firstLine;
        EXPECT_TRUE(connection.closedWithin(5s)) << firstLine;
        const std::optional<RawResponse> next = exchange(server.port(), plainRequest("GET", kPicture));
        ASSERT_TRUE(next) << "after " << firstLine;
        EXPECT_EQ(next->status, 200);
    }
}

TEST_F(DevServerAnswers, EndsConnectionsThatWaitOrSendTooSlowly) {
    RunningServer server(root.path(), {"--quiet", "--idle-timeout", "0.3", "--request-timeout", "0.5"});
    // Connected and silent: closed without a word.
    RawConnection silent(server.port());
    EXPECT_TRUE(silent.closedWithin(3s));

    // A request begun and trickled a byte at a time: told 408, though it keeps sending.
    RawConnection trickling(server.port());
    const std::string request = plainRequest("GET", kPicture);
    std::optional<RawResponse> answer;
    for (size_t i = 0; i < request.size() && !answer; ++i) {
        trickling.send(request.substr(i, 1));
        answer = trickling.readResponse(100ms);
    }
    ASSERT_TRUE(answer) << "the trickled request was served";
    EXPECT_EQ(answer->status, 408);
    EXPECT_TRUE(trickling.closedWithin(5s));

    // Kept alive and then idle: the first answer, then the close.
    RawConnection kept(server.port());
    kept.send(plainRequest("GET", kPicture));
    const std::optional<RawResponse> served = kept.readResponse(5s);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    EXPECT_TRUE(kept.closedWithin(3s));
}

TEST_F(DevServerAnswers, LimitsTheConnectionsOfEachClientAddress) {
    RunningServer server(root.path(), {"--quiet", "--max-connections-per-address", "3"});
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawConnection>(server.port(), "127.0.0.1"));
        held.back()->send(plainRequest("GET", kPicture));
        ASSERT_TRUE(held.back()->readResponse(5s)) << i;
    }
    // The fourth from the same address is turned away; another address is served.
    RawConnection fourth(server.port(), "127.0.0.1");
    fourth.send(plainRequest("GET", kPicture));
    const std::optional<RawResponse> refused = fourth.readResponse(5s);
    EXPECT_TRUE(!refused || refused->status == 503);
    EXPECT_TRUE(fourth.closedWithin(5s));

    RawConnection other(server.port(), "127.0.0.2");
    other.send(plainRequest("GET", kPicture));
    const std::optional<RawResponse> served = other.readResponse(5s);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);

    // A connection that ends gives its place back.
    held.pop_back();
    std::optional<RawResponse> again;
    for (int attempt = 0; attempt < 50 && !(again && again->status == 200); ++attempt) {
        again = exchange(server.port(), plainRequest("GET", kPicture), 1s);
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
}

// --- slow clients ----------------------------------------------------------------------------

// Makes room for this many connections in this process, or says it cannot.
bool allowDescriptors(rlim_t wanted) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur >= wanted) {
        return true;
    }
    if (limit.rlim_max < wanted) {
        return false;
    }
    limit.rlim_cur = wanted;
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

// A thousand connections that never send, 64 that trickle a byte now and then, and normal
// requests beside them still answered at once.
TEST_F(DevServerAnswers, IdleAndTricklingClientsDoNotHoldUpOthers) {
    constexpr int kIdle = 1000;
    constexpr int kTrickling = 64;
    if (!allowDescriptors(kIdle + kTrickling + 256)) {
        GTEST_SKIP() << "this process may not open " << kIdle + kTrickling << " connections";
    }
    RunningServer server(root.path(), {"--quiet", "--idle-timeout", "60", "--request-timeout", "60",
                                       "--max-connections-per-address", "2000"});
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < kIdle; ++i) {
        idle.push_back(std::make_unique<RawConnection>(server.port()));
        ASSERT_TRUE(idle.back()->connected()) << i;
    }
    std::vector<std::unique_ptr<RawConnection>> trickling;
    const std::string slowRequest = formPost(kConfiguration, kGameForm);
    for (int i = 0; i < kTrickling; ++i) {
        trickling.push_back(std::make_unique<RawConnection>(server.port()));
        ASSERT_TRUE(trickling.back()->connected()) << i;
    }

    std::vector<double> milliseconds;
    for (int round = 0; round < 20; ++round) {
        // every slow client sends one more byte of its request
        for (auto& slow : trickling) {
            slow->send(slowRequest.substr(static_cast<size_t>(round), 1));
        }
        const auto start = std::chrono::steady_clock::now();
        const std::optional<RawResponse> answer =
            exchange(server.port(), formPost(kConfiguration, kGameForm), 5s);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ASSERT_TRUE(answer) << "round " << round;
        EXPECT_EQ(answer->status, 200);
        std::this_thread::sleep_for(20ms);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    // The median and all but the slowest of 20, so that one stall of a loaded test machine
    // does not count; the old thread-per-connection server took seconds here.
    EXPECT_LT(milliseconds[milliseconds.size() / 2], 50.0);
    EXPECT_LT(milliseconds[milliseconds.size() - 2], 50.0);

    // The idle ones are still there and served when they ask.
    idle.front()->send(plainRequest("GET", kPicture));
    const std::optional<RawResponse> late = idle.front()->readResponse(5s);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->status, 200);
}

}  // namespace
