/*
 * Checks percent-encoding, form encoding, the rule that turns a status and a body into a response,
 * and a fake HTTP client that tests can script. The first three tests run tables of cases through
 * free functions. The fixture tests follow a request through the fake: get() or post() records it
 * and returns a handle, complete() or completeNext() supplies an answer, and poll() delivers that
 * answer to the handle.
 */
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/fake_http_client.h"

namespace engine {
namespace {

// Bytes are encoded one at a time as % and two uppercase hex digits, so the two bytes of é give
// %C3%A9. A space gives %20, not the + that HTML forms use, and a literal + becomes %2B.
TEST(PercentEncode, KeepsOnlyUnreservedCharacters) {
    const struct {
        // A view carries its own length, which lets the last case hold a NUL byte. Built from the
        // pointer alone it would end at that byte and test an empty text.
        std::string_view text;
        std::string_view encoded;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"promo video.mp4", "promo%20video.mp4"},
        {"../../etc/passwd", "..%2F..%2Fetc%2Fpasswd"},
        {"a?b=c&d#e", "a%3Fb%3Dc%26d%23e"},
        {"100%+", "100%25%2B"},
        {"\xC3\xA9", "%C3%A9"},
        {std::string_view("\0\x7F", 2), "%00%7F"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(percentEncode(c.text), c.encoded) << "text: " << c.text;
    }
}

TEST(EncodeForm, KeepsFieldOrderAndEncodesBothSides) {
    EXPECT_EQ(encodeForm({}), "");
    EXPECT_EQ(
        encodeForm(
            {{"bundle", "com.glimmerkeep.tiffinora"}, {"platform", "Android"}, {"domain", "Glimmer Keep"}}),
        "bundle=com.glimmerkeep.tiffinora&platform=Android&domain=Glimmer%20Keep");
    // Separators inside a name or a value must be escaped, or the receiver would split the form at
    // them. An empty value still keeps its name and equals sign.
    EXPECT_EQ(encodeForm({{"a&b", "c=d"}, {"empty", ""}}), "a%26b=c%3Dd&empty=");
}

// Success needs both a status from 200 to 299 and a body with content, so 204 without a body fails
// as empty. For a status outside that range the error names the number.
TEST(TransferResponse, OkOnlyForSuccessStatusWithBody) {
    const struct {
        int status;
        std::string body;
        bool ok;
        std::string_view errorMentions;
    } cases[] = {
        {200, "<AdNetwork/>", true, ""},
        {299, "x", true, ""},
        {200, "", false, "empty"},
        {204, "", false, "empty"},
        {199, "x", false, "199"},
        {301, "moved", false, "301"},
        {404, "<html>not found</html>", false, "404"},
        {500, "oops", false, "500"},
    };
    for (const auto& c : cases) {
        const HttpResponse response = transferResponse(c.status, c.body);
        EXPECT_EQ(response.ok, c.ok) << c.status;
        EXPECT_EQ(response.status, c.status);
        if (c.ok) {
            EXPECT_EQ(response.body, c.body);
            EXPECT_TRUE(response.error.empty());
        } else {
            EXPECT_TRUE(response.body.empty())
                << "a failure must not carry a body that could pass for content";
            EXPECT_NE(response.error.find(c.errorMentions), std::string::npos) << response.error;
        }
    }
}

// GoogleTest builds a new fixture for each test, so request indices start again at 0.
class FakeHttpClientTest : public ::testing::Test {
  protected:
    testing::FakeHttpClient client;
};

TEST_F(FakeHttpClientTest, RecordsEveryRequest) {
    client.post("http://server/ADN/Seladn.php", {{"bundle", "b"}, {"platform", "Amazon"}},
                kConfigurationMaxBytes);
    client.get("http://server/ADN/PromoImages/a.png", kPictureMaxBytes);

    // This must be an ASSERT, because the indexing below needs both records to exist.
    ASSERT_EQ(client.requests().size(), 2u);
    const testing::RecordedHttpRequest& post = client.requests()[0];
    EXPECT_EQ(post.method, testing::HttpMethod::Post);
    EXPECT_EQ(post.url, "http://server/ADN/Seladn.php");
    EXPECT_EQ(post.formFields, (FormFields{{"bundle", "b"}, {"platform", "Amazon"}}));
    EXPECT_EQ(post.maxBytes, kConfigurationMaxBytes);
    const testing::RecordedHttpRequest& get = client.requests()[1];
    EXPECT_EQ(get.method, testing::HttpMethod::Get);
    EXPECT_TRUE(get.formFields.empty());
    EXPECT_EQ(get.maxBytes, kPictureMaxBytes);
}

TEST_F(FakeHttpClientTest, AnswerArrivesAtTheNextPollInAnyOrder) {
    const HttpRequestHandle first = client.get("http://server/a", 100);
    const HttpRequestHandle second = client.get("http://server/b", 100);
    EXPECT_EQ(client.pending(), (std::vector<size_t>{0, 1}));

    client.complete(1, transferResponse(200, "bee"));
    // Request 1 leaves the pending list as soon as it is answered, although its handle is not done
    // until poll() runs.
    EXPECT_EQ(client.pending(), (std::vector<size_t>{0}));
    EXPECT_FALSE(second->done()) << "an answer is delivered by poll(), not before";
    client.poll();
    EXPECT_TRUE(second->done());
    EXPECT_TRUE(second->response().ok);
    EXPECT_EQ(second->response().body, "bee");
    EXPECT_FALSE(first->done());

    // Request 0 is the only one still unanswered, so completeNext() gives it this failure.
    client.completeNext(failedResponse("no route"));
    client.poll();
    EXPECT_TRUE(first->done());
    EXPECT_FALSE(first->response().ok);
    EXPECT_EQ(first->response().error, "no route");
    EXPECT_TRUE(client.pending().empty());
}

TEST_F(FakeHttpClientTest, BodyOverTheCapFailsAsWithTheRealClient) {
    // The cap is inclusive: with a cap of 4, the body "1234" passes and "12345" fails. The body
    // that is too long is dropped whole, not cut to four bytes.
    const HttpRequestHandle atCap = client.get("http://server/a", 4);
    const HttpRequestHandle overCap = client.get("http://server/b", 4);
    client.complete(0, transferResponse(200, "1234"));
    client.complete(1, transferResponse(200, "12345"));
    client.poll();
    EXPECT_TRUE(atCap->response().ok);
    EXPECT_FALSE(overCap->response().ok);
    EXPECT_TRUE(overCap->response().body.empty());
    EXPECT_NE(overCap->response().error.find("cap"), std::string::npos);
}

TEST_F(FakeHttpClientTest, AnsweringWrongRequestIsATestMistake) {
    EXPECT_THROW(client.completeNext(transferResponse(200, "x")), std::logic_error);
    client.get("http://server/a", 10);
    // Only index 0 exists here, so index 1 names no request.
    EXPECT_THROW(client.complete(1, transferResponse(200, "x")), std::logic_error);
    client.complete(0, transferResponse(200, "x"));
    // A second answer is refused even though no poll() has delivered the first.
    EXPECT_THROW(client.complete(0, transferResponse(200, "y")), std::logic_error);
}

}  // namespace
}  // namespace engine
