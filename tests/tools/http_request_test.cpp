// Reading requests from a connection's bytes, with the server's limits.

#include <gtest/gtest.h>

#include <string>

#include "tools/dev_server/http_request.h"

namespace {

using tiffinora::devserver::HttpRequest;
using tiffinora::devserver::RequestLimits;
using tiffinora::devserver::RequestReader;
using Progress = RequestReader::Progress;

// In this order the limits are 1024 bytes of head, 8 header fields and 100 bytes of body. The
// refusal cases below are sized to land just past them, so a change here means new numbers there.
constexpr RequestLimits kLimits{1024, 8, 100};

// What one read came to. `request` is filled only on Complete. An input without a single byte
// leaves the defaults, since the loop in readFrom never calls the reader then.
struct ReadOutcome {
    Progress progress = Progress::NeedMore;
    HttpRequest request;
    int failure = 0;
    std::string left;  // what stays unread in the input
};

// Feeds `bytes` in pieces of `step` bytes, as a slow connection would.
ReadOutcome readFrom(std::string_view bytes, size_t step = 0) {
    RequestReader reader(kLimits);
    std::string input;
    ReadOutcome outcome;
    // Stops at the first Complete or Failed, so pieces after that point are never handed over and
    // do not show up in `left` either.
    for (size_t at = 0; at < bytes.size() && outcome.progress == Progress::NeedMore;) {
        // A step of 0 hands over everything at once. The last piece may be shorter than `step`,
        // because substr cuts at the end: 10 bytes in steps of 7 arrive as 7 and 3.
        const size_t piece = step == 0 ? bytes.size() : step;
        input.append(bytes.substr(at, piece));
        at += piece;
        outcome.progress = reader.advance(input);
    }
    if (outcome.progress == Progress::Complete) {
        outcome.request = reader.take();
    }
    outcome.failure = reader.failureStatus();
    outcome.left = input;
    return outcome;
}

TEST(HttpRequestReader, ReadsHeadAndBodyWhateverPiecesTheyArriveIn) {
    // The body "bundle=a.b&" is 11 bytes, as Content-Length says. Here the padding around the
    // X-Name value has to go, while the space inside it has to stay.
    const std::string post =
        "POST /a/b?x=1 HTTP/1.1\r\nHost: h\r\nContent-Length: 11\r\nX-Name:  spaced value "
        "\r\n\r\nbundle=a.b&";
    // The same 11 bytes in chunks of 5 and 6. The chunk extension and the trailer field must be
    // read over without reaching the body.
    const std::string chunked =
        "POST /c HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n"
        "5;ext=1\r\nbundl\r\n6\r\ne=a.b&\r\n0\r\nTrailer: t\r\n\r\n";
    // With one byte at a time every "\r\n" and every chunk size line arrives split, so the reader
    // has to resume from any point. Steps of 7 put the cuts at other places.
    for (const size_t step : {0, 1, 7}) {
        SCOPED_TRACE(step);
        const ReadOutcome plain = readFrom(post, step);
        ASSERT_EQ(plain.progress, Progress::Complete);
        EXPECT_EQ(plain.request.method, "POST");
        EXPECT_EQ(plain.request.target, "/a/b?x=1");
        EXPECT_EQ(plain.request.path, "/a/b");
        EXPECT_EQ(plain.request.header("x-name"), "spaced value");
        EXPECT_EQ(plain.request.body, "bundle=a.b&");

        const ReadOutcome decoded = readFrom(chunked, step);
        ASSERT_EQ(decoded.progress, Progress::Complete);
        EXPECT_EQ(decoded.request.body, "bundle=a.b&");
        // The trailer and the blank line after it belong to the request. Left in the input, they
        // would be taken for the start of the next one.
        EXPECT_TRUE(decoded.left.empty());
    }
}

// One reader and one input serve the whole connection. Each advance() stops at the end of a
// request and leaves the following bytes in the input, and take() hands the request out before the
// next advance().
TEST(HttpRequestReader, PipelinedRequestsAreReadOneAfterTheOther) {
    RequestReader reader(kLimits);
    std::string input = "GET /one HTTP/1.1\r\nHost: h\r\n\r\nGET /two HTTP/1.1\r\nHost: h\r\n\r\nGET /thr";
    ASSERT_EQ(reader.advance(input), Progress::Complete);
    EXPECT_EQ(reader.take().path, "/one");
    ASSERT_EQ(reader.advance(input), Progress::Complete);
    EXPECT_EQ(reader.take().path, "/two");
    EXPECT_EQ(reader.advance(input), Progress::NeedMore);
    // "GET /thr" is part of a request, so started() tells a connection cut off in the middle of
    // one from an idle one. After the last take() nothing is left and it turns false.
    EXPECT_TRUE(reader.started(input));
    input += "ee HTTP/1.1\r\nHost: h\r\n\r\n";
    ASSERT_EQ(reader.advance(input), Progress::Complete);
    EXPECT_EQ(reader.take().path, "/three");
    EXPECT_FALSE(reader.started(input));
}

// HTTP/1.1 keeps the connection unless told to close, and HTTP/1.0 closes it unless told to keep
// it. The option is matched whatever its case ("Close") and anywhere in the comma-separated list
// ("te, close"). The 1.0 requests pass without a Host, which 1.1 requires.
TEST(HttpRequestReader, KeepsTheConnectionAsTheVersionAndConnectionHeaderSay) {
    const struct {
        const char* head;
        bool keepAlive;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: h\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nHost: h\r\nConnection: Close\r\n\r\n", false},
        {"GET / HTTP/1.1\r\nHost: h\r\nConnection: te, close\r\n\r\n", false},
        {"GET / HTTP/1.0\r\n\r\n", false},
        {"GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", true},
    };
    for (const auto& c : cases) {
        const ReadOutcome outcome = readFrom(c.head);
        ASSERT_EQ(outcome.progress, Progress::Complete) << c.head;
        EXPECT_EQ(outcome.request.keepAlive, c.keepAlive) << c.head;
    }
}

// Every refusal comes as soon as the bytes show it, without reading on: a body over the limit
// is refused on its announced length or its first chunk too large, never read to its end.
TEST(HttpRequestReader, RefusesWhatBreaksTheRulesOrTheLimits) {
    // Host and the eight X- fields make nine, one more than kLimits allows, while the head stays
    // far below 1024 bytes. So only the count can cause the 431.
    std::string manyHeaders = "GET / HTTP/1.1\r\nHost: h\r\n";
    for (int i = 0; i < 8; ++i) {
        manyHeaders += "X-" + std::to_string(i) + ": v\r\n";
    }
    // The X-Long head never ends, yet its 33 + 1024 = 1057 bytes are enough for a 431. A length
    // too large for 64 bits must count as too large (413), not as malformed (400). Chunk sizes are
    // hexadecimal: each 40 is 64 bytes and fits alone, but two make 128, over the limit of 100, so
    // the second size line is refused before its data comes.
    const struct {
        std::string bytes;
        int status;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: h\r\nX-Long: " + std::string(1024, 'a'), 431},
        {manyHeaders + "\r\n", 431},
        {"POST / HTTP/1.1\r\nHost: h\r\nContent-Length: 101\r\n\r\n", 413},
        {"POST / HTTP/1.1\r\nHost: h\r\nContent-Length: 99999999999999999999999\r\n\r\n", 413},
        {"POST / HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n10000000\r\n", 413},
        {"POST / HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n40\r\n" + std::string(64, 'a') +
             "\r\n40\r\n",
         413},
        {"POST / HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
        {"POST / HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n", 400},
        {"POST / HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n", 400},
        {"POST / HTTP/1.1\r\nHost: h\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\n", 400},
        {"POST / HTTP/1.1\r\nHost: h\r\nContent-Length: 3x\r\n\r\n", 400},
        {"POST / HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", 501},
        {"POST / HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"GET / HTTP/2.0\r\nHost: h\r\n\r\n", 505},
        {"GET / HTTP/1.1\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: h\r\n continued\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost : h\r\n\r\n", 400},
        {"GET /a b HTTP/1.1\r\nHost: h\r\n\r\n", 400},
        {"G(T / HTTP/1.1\r\nHost: h\r\n\r\n", 400},
    };
    for (const auto& c : cases) {
        const ReadOutcome outcome = readFrom(c.bytes);
        EXPECT_EQ(outcome.progress, Progress::Failed) << c.bytes;
        EXPECT_EQ(outcome.failure, c.status) << c.bytes;
    }
}

// The wish is handed out once, so a caller that asks after each advance() sends a single "100
// Continue" for a request.
TEST(HttpRequestReader, AsksForContinueOnlyWhenABodyIsAwaited) {
    RequestReader reader(kLimits);
    std::string input = "POST / HTTP/1.1\r\nHost: h\r\nExpect: 100-continue\r\nContent-Length: 3\r\n\r\n";
    EXPECT_EQ(reader.advance(input), Progress::NeedMore);
    EXPECT_TRUE(reader.takeContinueWish());
    EXPECT_FALSE(reader.takeContinueWish());
    input += "abc";
    ASSERT_EQ(reader.advance(input), Progress::Complete);
    EXPECT_EQ(reader.take().body, "abc");

    // An announced body of 0 bytes leaves nothing to wait for: the request is complete at once,
    // and asking the client to continue would be pointless.
    input = "POST / HTTP/1.1\r\nHost: h\r\nExpect: 100-continue\r\nContent-Length: 0\r\n\r\n";
    EXPECT_EQ(reader.advance(input), Progress::Complete);
    EXPECT_FALSE(reader.takeContinueWish());
}

}  // namespace
