/*
 * Runs the HTTP client against scripted servers on the local machine. A request returns a handle
 * at once; the test then calls poll() until the handle is done and reads its response. Success
 * needs a 200 answer with a non-empty body within the size cap; the tested failures leave ok
 * false, the body empty and a text in error. The tests also cover when the library is loaded,
 * stalled transfers, redirects and the client's shutdown.
 */
#include "platform/net/curl_http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/loopback_http_server.h"
#include "tests/support/mapped_library.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing_support::LoopbackHttpServer;
using testing_support::ReceivedHttpRequest;
using testing_support::ScriptedHttpReply;

// Polls as the main loop does, once per "frame", until the request is done.
bool pollUntilDone(HttpClient& client, const HttpRequestHandle& request,
                   std::chrono::milliseconds limit = 10s) {
    // The steady clock does not jump when the system time is changed, so the limit holds.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!request->done() && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        std::this_thread::sleep_for(2ms);
    }
    // Asked again because the last poll may have completed the request just as the time ran out.
    // False means the limit passed first.
    return request->done();
}

// Holds the connection open without a word.
ScriptedHttpReply silence() {
    ScriptedHttpReply reply;
    reply.neverAnswer = true;
    return reply;
}

ScriptedHttpReply replyWith(int status, std::string body) {
    ScriptedHttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

// Runs that make no request never pay for loading the library. Checked in a freshly started
// copy of this program, where no earlier test has loaded it.
TEST(CurlHttpClient, LoadsTheLibraryAtTheFirstRequestOnly) {
    // This style starts the program afresh for the child instead of only forking, so the child
    // does not inherit libraries that are already mapped here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child process, whose variables cannot be read here, so it prints what
    // it saw to stderr for the pattern at the end to match. "before" is taken after a client was
    // built and polled once, so neither step may load the library. _Exit ends the child at once,
    // without running destructors.
    EXPECT_EXIT(
        {
            LoopbackHttpServer server([](const ReceivedHttpRequest&) { return replyWith(200, "up"); });
            CurlHttpClient client;
            client.poll();
            const bool before = testing_support::isLibraryMapped("libcurl.so.4");
            const HttpRequestHandle request = client.get(server.url("/status"), kConfigurationMaxBytes);
            const bool answered = pollUntilDone(client, request) && request->response().body == "up";
            const bool after = testing_support::isLibraryMapped("libcurl.so.4");
            std::fprintf(stderr, "mapped before: %d, after: %d, answered: %d\n", before, after, answered);
            std::fflush(stderr);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "mapped before: 0, after: 1, answered: 1");
}

TEST(CurlHttpClient, PostsTheFormInOrderAndReturnsTheBody) {
    LoopbackHttpServer server([](const ReceivedHttpRequest&) { return replyWith(200, "<AdNetwork/>"); });
    CurlHttpClient client;

    const HttpRequestHandle request = client.post(
        server.url("/GSrvrsControl/ADN/Seladn.php"),
        {{"bundle", "com.glimmerkeep.tiffinora"}, {"platform", "Amazon"}, {"domain", "Glimmer Keep&Co"}},
        kConfigurationMaxBytes);
    ASSERT_TRUE(pollUntilDone(client, request));

    EXPECT_TRUE(request->response().ok) << request->response().error;
    EXPECT_EQ(request->response().status, 200);
    EXPECT_EQ(request->response().body, "<AdNetwork/>");
    const std::vector<ReceivedHttpRequest> received = server.received();
    // Must hold before received[0] is read, and also shows that the form was sent once.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, "/GSrvrsControl/ADN/Seladn.php");
    EXPECT_EQ(received[0].headers.at("content-type"), "application/x-www-form-urlencoded");
    // The fields keep the order they were given in. A space becomes %20 and the ampersand inside
    // the value becomes %26, as a bare one would start a new field.
    EXPECT_EQ(received[0].body,
              "bundle=com.glimmerkeep.tiffinora&platform=Amazon&domain=Glimmer%20Keep%26Co");
}

TEST(CurlHttpClient, GetKeepsBinaryBytesIntact) {
    // The length is given because the bytes contain a zero; without it the string would end after
    // the first 4 of its 10 bytes.
    const std::string bytes("\x89PNG\0\r\n\x1a\n\xff", 10);
    // The handler holds a reference to the bytes, which are declared first and so outlive the
    // server.
    LoopbackHttpServer server([&](const ReceivedHttpRequest&) { return replyWith(200, bytes); });
    CurlHttpClient client;

    const HttpRequestHandle request =
        client.get(server.url("/GSrvrsControl/ADN/PromoImages/a.png"), kPictureMaxBytes);
    ASSERT_TRUE(pollUntilDone(client, request));

    EXPECT_TRUE(request->response().ok);
    EXPECT_EQ(request->response().body, bytes);
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].method, "GET");
}

TEST(CurlHttpClient, CompletesOnlyDuringPoll) {
    LoopbackHttpServer server([](const ReceivedHttpRequest&) { return replyWith(200, "done"); });
    CurlHttpClient client;

    const HttpRequestHandle request = client.get(server.url("/a"), 100);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Waits for the request to arrive without calling poll(), since a poll would be allowed to
    // complete it and spoil the check below.
    while (server.received().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(2ms);
    }
    std::this_thread::sleep_for(100ms);  // ample time for the transfer itself to finish
    EXPECT_FALSE(request->done()) << "only poll() on the main thread may complete a request";
    client.poll();
    // The single poll above may already have completed the request; if not, this goes on polling
    // up to the usual limit.
    ASSERT_TRUE(pollUntilDone(client, request));
    EXPECT_EQ(request->response().body, "done");
}

TEST(CurlHttpClient, ReportsUnusableAnswersAsFailures) {
    constexpr size_t kCap = 64;
    // The cap is inclusive: 64 bytes pass and 65 fail. An empty body is a failure even with status
    // 200.
    const struct {
        const char* path;
        int status;
        std::string body;
        bool ok;
        const char* errorMentions;
    } cases[] = {
        {"/ok-at-cap", 200, std::string(kCap, 'x'), true, ""},
        {"/over-cap", 200, std::string(kCap + 1, 'x'), false, "cap"},
        {"/missing", 404, "<html>missing</html>", false, "404"},
        {"/broken", 500, "trace", false, "500"},
        {"/empty", 200, "", false, "empty"},
    };
    LoopbackHttpServer server([&](const ReceivedHttpRequest& request) {
        // The handler reads the same table as the checks, so each path gets its own scripted
        // answer, and an unknown path gets a 400.
        for (const auto& c : cases) {
            if (request.target == c.path) {
                return replyWith(c.status, c.body);
            }
        }
        return replyWith(400, "");
    });
    CurlHttpClient client;

    std::vector<HttpRequestHandle> requests;
    // All requests are started before the first one is waited for, so they are under way together.
    // Their order matches the table, which lets the index below pair them up.
    for (const auto& c : cases) {
        requests.push_back(client.get(server.url(c.path), kCap));
    }
    for (size_t i = 0; i < requests.size(); ++i) {
        const auto& c = cases[i];
        ASSERT_TRUE(pollUntilDone(client, requests[i])) << c.path;
        const HttpResponse& response = requests[i]->response();
        EXPECT_EQ(response.ok, c.ok) << c.path << ": " << response.error;
        if (c.ok) {
            EXPECT_EQ(response.body, c.body);
        } else {
            // The error page of a 404 or 500 must not reach the caller as a body, nor may part of
            // an oversized answer.
            EXPECT_TRUE(response.body.empty()) << c.path;
            EXPECT_NE(response.error.find(c.errorMentions), std::string::npos)
                << c.path << ": " << response.error;
        }
    }
}

TEST(CurlHttpClient, ReportsTransportFailures) {
    CurlHttpClient client;
    // Three ways to fail before any HTTP answer: a port that refuses the connection, a scheme
    // other than HTTP, and text that is no address. Each still returns a handle, and the failure
    // is reported through it like any other.
    const HttpRequestHandle refused =
        client.get("http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) + "/a", 100);
    const HttpRequestHandle fileAddress = client.get("file:///etc/hostname", 100);
    const HttpRequestHandle malformed = client.get("not an address", 100);

    for (const HttpRequestHandle& request : {refused, fileAddress, malformed}) {
        ASSERT_TRUE(pollUntilDone(client, request));
        EXPECT_FALSE(request->response().ok);
        // Zero stands for no HTTP status, because no server answered.
        EXPECT_EQ(request->response().status, 0);
        EXPECT_FALSE(request->response().error.empty());
        EXPECT_TRUE(request->response().body.empty());
    }
}

TEST(CurlHttpClient, SilentServerTimesOutWithoutHoldingOtherRequests) {
    LoopbackHttpServer server([](const ReceivedHttpRequest& request) {
        if (request.target == "/silent") {
            return silence();
        }
        return replyWith(200, "quick");
    });
    // One second keeps the test short while staying well inside the 10 s that pollUntilDone()
    // waits.
    CurlHttpClient client({.connectTime = 1s, .stallTime = 1s});

    // The silent request goes first on purpose: a client that worked through its requests one by
    // one would keep the quick one waiting.
    const HttpRequestHandle silent = client.get(server.url("/silent"), 100);
    const HttpRequestHandle quick = client.get(server.url("/quick"), 100);
    ASSERT_TRUE(pollUntilDone(client, quick));
    EXPECT_TRUE(quick->response().ok);
    EXPECT_FALSE(silent->done()) << "the silent transfer runs beside the quick one";

    ASSERT_TRUE(pollUntilDone(client, silent));
    EXPECT_FALSE(silent->response().ok);
    EXPECT_NE(silent->response().error.find("timed out"), std::string::npos) << silent->response().error;
}

// A slow link that keeps moving finishes, however long it takes; one that stops fails.
TEST(CurlHttpClient, OnlyAStalledTransferTimesOut) {
    const std::string video(40, 'v');
    LoopbackHttpServer server([&](const ReceivedHttpRequest& request) {
        ScriptedHttpReply reply = replyWith(200, video);
        if (request.target == "/slow.mp4") {
            reply.pauseBeforeEachByte = 100ms;  // 40 bytes over 4 s
        } else {
            // Two bytes arrive and then nothing, so the transfer has begun before it stalls.
            reply.silentAfterBytes = 2;
        }
        return reply;
    });
    // The shortest stall time the settings allow.
    const HttpTransferLimits limits{.connectTime = 1s, .stallTime = 2s, .stallBytesPerSecond = 1};
    CurlHttpClient client(limits);

    // Taken before the request starts, so the measured time covers the whole transfer.
    const auto started = std::chrono::steady_clock::now();
    const HttpRequestHandle slow = client.get(server.url("/slow.mp4"), kVideoMaxBytes);
    const HttpRequestHandle stopped = client.get(server.url("/stopped.mp4"), kVideoMaxBytes);
    ASSERT_TRUE(pollUntilDone(client, slow));
    EXPECT_TRUE(slow->response().ok) << slow->response().error;
    EXPECT_EQ(slow->response().body, video);
    // 40 pauses of 100 ms add up to at least 4 s, which is twice the stall time of 2 s.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 2 * limits.stallTime)
        << "the transfer outlasted any fixed limit as short as the stall time";

    ASSERT_TRUE(pollUntilDone(client, stopped));
    EXPECT_FALSE(stopped->response().ok);
    EXPECT_EQ(stopped->response().status, 200) << "the answer had begun";
    // The two bytes that did arrive are dropped, so a caller never sees part of a file.
    EXPECT_TRUE(stopped->response().body.empty());
    EXPECT_NE(stopped->response().error.find("timed out"), std::string::npos) << stopped->response().error;
}

// No redirect is followed: the form is never re-sent elsewhere and no other answer is taken.
TEST(CurlHttpClient, ARedirectFailsTheRequestAndReachesNobodyElse) {
    // Declared first because its address goes into the table of redirects below.
    LoopbackHttpServer elsewhere([](const ReceivedHttpRequest&) { return replyWith(200, "<AdNetwork/>"); });
    struct Case {
        int status;
        std::string location;
    };
    // 307 and 308 ask a client to repeat the POST with its form, while 301 and 302 commonly turn
    // it into a GET. The targets are another port, the same host and a local file.
    const std::vector<Case> cases = {
        {307, elsewhere.url("/GSrvrsControl/ADN/Seladn.php")},  // another port: another host
        {308, elsewhere.url("/moved")},
        {302, "/same-host"},
        {301, "file:///etc/hostname"},
    };
    LoopbackHttpServer origin([&](const ReceivedHttpRequest& request) {
        for (const Case& c : cases) {
            if (request.target == "/" + std::to_string(c.status)) {
                ScriptedHttpReply reply = replyWith(c.status, "moved");
                reply.headers = {{"Location", c.location}};
                return reply;
            }
        }
        // A client that followed "/same-host" would end up here and get a usable 200, so the
        // checks on ok and on the request count would both fail.
        return replyWith(200, "the same host, asked again");
    });
    CurlHttpClient client;

    for (const Case& c : cases) {
        // Adds the status to the message of any check that fails in this round.
        SCOPED_TRACE(c.status);
        const HttpRequestHandle request =
            client.post(origin.url("/" + std::to_string(c.status)), {{"bundle", "com.glimmerkeep.tiffinora"}},
                        kConfigurationMaxBytes);
        ASSERT_TRUE(pollUntilDone(client, request));
        const HttpResponse& response = request->response();
        EXPECT_FALSE(response.ok);
        // The redirect's own status is kept, so the caller can tell it from a transport failure,
        // which has status 0.
        EXPECT_EQ(response.status, c.status);
        EXPECT_TRUE(response.body.empty());
        EXPECT_NE(response.error.find("not followed"), std::string::npos) << response.error;
    }
    EXPECT_TRUE(elsewhere.received().empty());
    EXPECT_EQ(origin.received().size(), cases.size()) << "one request each, none repeated";
}

TEST(CurlHttpClient, ShutdownAbandonsRunningTransfers) {
    LoopbackHttpServer server([](const ReceivedHttpRequest&) { return silence(); });
    // Declared outside the block so that the handle outlives the client and can be read after the
    // client is gone.
    HttpRequestHandle request;
    {
        CurlHttpClient client;
        request = client.get(server.url("/silent"), 100);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // Waits until the server has the request, so that the client is destroyed in the middle of
        // a transfer and not before it starts.
        while (server.received().empty() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(2ms);
        }
        ASSERT_EQ(server.received().size(), 1u);
    }
    // Nothing here calls poll(): destroying the client must itself finish the handle with an
    // error, or its holder would wait for ever.
    EXPECT_TRUE(request->done());
    EXPECT_FALSE(request->response().ok);
    EXPECT_NE(request->response().error.find("shut down"), std::string::npos);
}

}  // namespace
}  // namespace engine
