// Sections, in order (each begins with a "// --- name ---" line):
//   fixtures      a content root, requests
//   serving       configurations, request log, media
//   samples       the shipped documents and media
//   command line  options, port in use, version, help

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <thread>

#include "platform/media/image.h"
#include "platform/net/curl_http_client.h"
#include "platform/os/xml_document.h"
#include "tests/support/child_process.h"
#include "tests/support/temporary_directory.h"
#include "tests/tools/raw_http.h"
#include "tests/tools/running_server.h"

namespace {

using namespace std::chrono_literals;
using engine::CurlHttpClient;
using engine::HttpRequestHandle;
using engine::HttpResponse;
using engine::TemporaryDirectory;
using testing_support::ChildProcess;
using tiffinora::testing::exchange;
using tiffinora::testing::formPost;
using tiffinora::testing::kServerProgram;
using tiffinora::testing::plainRequest;
using tiffinora::testing::RawResponse;
using tiffinora::testing::RunningServer;
using tiffinora::testing::writeBelow;
namespace fs = std::filesystem;

// The samples are read from the source tree named by the build's TIFFINORA_SOURCE_DIR, so the
// tests below see an edit to a shipped document or picture in place.
const fs::path kSampleRoot = fs::path(TIFFINORA_SOURCE_DIR) / "tools/dev_server/root";

// --- fixtures --------------------------------------------------------------------------------

HttpResponse await(CurlHttpClient& client, const HttpRequestHandle& request) {
    // The steady clock keeps the ten-second limit independent of changes to the system's time. The
    // loop polls the client itself, so a test needs no second thread to move its request along.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!request->done() && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        std::this_thread::sleep_for(2ms);
    }
    // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and this
    // function must return one. After a time-out the caller therefore still gets a response and
    // goes on to its own checks.
    EXPECT_TRUE(request->done()) << "no answer in time";
    return request->response();
}

// Sends the form through the engine's own HTTP client and waits for the answer. Only bundle and
// platform vary; the fixed domain has a space in it, which the log test expects to find decoded.
HttpResponse postConfiguration(CurlHttpClient& client, const RunningServer& server, std::string bundle,
                               std::string platform) {
    return await(client, client.post(server.url("ADN/Seladn.php"),
                                     {{"bundle", std::move(bundle)},
                                      {"platform", std::move(platform)},
                                      {"domain", "Glimmer Keep"}},
                                     engine::kConfigurationMaxBytes));
}

// The path is relative to the server's base: "ADN/PromoImages/missing.png" is requested as
// "/GSrvrsControl/ADN/PromoImages/missing.png". It is not escaped here, so a caller with an
// arbitrary file name must percent-encode it first.
HttpResponse getMedia(CurlHttpClient& client, const RunningServer& server, std::string_view path) {
    return await(client, client.get(server.url(path), engine::kVideoMaxBytes));
}

// gtest builds a new fixture for each test, so every test has its own content root, filled before
// the test body starts a server on it. The "which" element tells the documents apart: its text
// says which file answered.
class DevServerTest : public ::testing::Test {
  protected:
    DevServerTest() {
        writeBelow(root.path(), "config/default.xml", "<AdNetwork><which>default</which></AdNetwork>");
        writeBelow(root.path(), "config/com.example.game.xml", "<AdNetwork><which>game</which></AdNetwork>");
        // The name is the bundle, a dot and the platform: "com.example.game" with "Amazon" finds
        // this file, while "Android" has none of its own and falls back to com.example.game.xml.
        writeBelow(root.path(), "config/com.example.game.Amazon.xml",
                   "<AdNetwork><which>game on Amazon</which></AdNetwork>");
        writeBelow(root.path(), "PromoImages/picture.png", kPicture);
        writeBelow(root.path(), "PromoVideos/clip.mp4", kVideo);
        // This file and config/secret.xml really exist, so a path that escapes its folder would
        // find something to serve. Without them a refusal could not be told from a plain missing
        // file.
        writeBelow(root.path(), "secret.txt", "must never be served");
        writeBelow(root.path(), "config/secret.xml", "<AdNetwork><which>secret</which></AdNetwork>");
    }

    // The length is given because this is binary data: 8 bytes of signature and 14 of text make
    // 22. Change it together with the literal.
    static constexpr std::string_view kPicture{"\x89PNG\r\n\x1a\n picture bytes", 22};
    // The data begins with a zero byte, so without the explicit length the view would be empty.
    // The literal is in two pieces because "f" is a hexadecimal digit and would otherwise be read
    // as part of the \x18 escape. 4 bytes and 14 make 18.
    static constexpr std::string_view kVideo{
        "\0\0\0\x18"
        "ftypisom video",
        18};

    // A server declared in a test body is destroyed before this member, so the directory outlasts
    // the server that reads from it.
    TemporaryDirectory root;
};

// Gives the text of the "which" element, or nothing when the request failed, the body does not
// parse or the element is absent. Callers that care which of these happened must look at the
// response too.
std::optional<std::string> whichDocument(const HttpResponse& response) {
    if (!response.ok) {
        return std::nullopt;
    }
    const std::optional<engine::XmlDocument> document = engine::XmlDocument::parse(response.body, nullptr);
    return document ? document->text("AdNetwork/which") : std::nullopt;
}

// --- serving ---------------------------------------------------------------------------------

TEST_F(DevServerTest, ChoosesTheConfigurationByBundleThenPlatform) {
    RunningServer server(root.path());
    CurlHttpClient client;
    const struct {
        const char* bundle;
        const char* platform;
        // No value means that the request must be refused. That differs from an unknown bundle,
        // which is answered with the default document; likewise an empty platform is allowed but
        // an empty bundle is not.
        std::optional<std::string> which;
    } cases[] = {
        {"com.example.game", "Amazon", "game on Amazon"},
        {"com.example.game", "Android", "game"},
        {"com.example.game", "", "game"},
        {"com.other.game", "Amazon", "default"},
        // names that are not plain names are refused, never looked up
        {"../secret", "", std::nullopt},
        {"com.example.game", "../../secret", std::nullopt},
        {"config/secret", "", std::nullopt},
        {".hidden", "", std::nullopt},
        {"", "Android", std::nullopt},
    };
    for (const auto& c : cases) {
        const HttpResponse response = postConfiguration(client, server, c.bundle, c.platform);
        EXPECT_EQ(whichDocument(response), c.which)
            << c.bundle << " / " << c.platform << ": " << response.error;
        // An empty result alone could also come from a broken connection or a bad document, so the
        // status is checked to show that the server refused the name.
        if (!c.which) {
            EXPECT_EQ(response.status, 400) << c.bundle << " / " << c.platform;
        }
    }
}

TEST_F(DevServerTest, LogsOneLinePerRequestWithTheFormFields) {
    // Started without --quiet, since the test reads the request log.
    RunningServer server(root.path());
    CurlHttpClient client;
    // The line break in the platform tries to start a second log line. Each helper waits for its
    // answer before the next request goes out, which fixes the order of the lines expected below.
    postConfiguration(client, server, "com.example.game", "Amazon\nGET /forged");
    getMedia(client, server, "ADN/PromoImages/missing.png");

    // The line break must appear as the four characters \x0A, so that one request stays one line.
    // The refused request is logged with all its fields and its status.
    EXPECT_EQ(
        server.nextLogLine(),
        "POST /GSrvrsControl/ADN/Seladn.php bundle=\"com.example.game\" platform=\"Amazon\\x0AGET /forged\" "
        "domain=\"Glimmer Keep\" -> 400");
    // A request without a form has nothing between its path and the arrow.
    EXPECT_EQ(server.nextLogLine(), "GET /GSrvrsControl/ADN/PromoImages/missing.png -> 404");
}

TEST_F(DevServerTest, ServesMediaByPlainFileNameOnly) {
    RunningServer server(root.path(), {"--quiet"});
    CurlHttpClient client;
    // The two good files come first: they show that the folders are served at all, so the refusals
    // below mean something.
    const HttpResponse picture = getMedia(client, server, "ADN/PromoImages/picture.png");
    EXPECT_TRUE(picture.ok) << picture.error;
    EXPECT_EQ(picture.body, kPicture);
    const HttpResponse video = getMedia(client, server, "ADN/PromoVideos/clip.mp4");
    EXPECT_TRUE(video.ok) << video.error;
    EXPECT_EQ(video.body, kVideo);

    // The escapes stand for characters of a path: %2F is a slash, %5C a backslash and %2E a dot.
    // Decoded, "PromoImages/..%2Fsecret.txt" would reach the secret.txt that the fixture wrote in
    // the root.
    const char* const refused[] = {
        "ADN/PromoImages/clip.mp4",  // each folder serves its own files only
        "ADN/PromoImages/..%2Fsecret.txt",
        "ADN/PromoImages/..%2F..%2Fsecret.txt",
        "ADN/PromoImages/%2E%2E%2Fsecret.txt",
        "ADN/PromoImages/..%5Csecret.txt",
        "ADN/PromoImages/..",
        "ADN/PromoImages/%2E%2E",
        "ADN/PromoImages/",
        "ADN/PromoVideos/..%2Fconfig%2Fsecret.xml",
        "ADN/secret.txt",
        "secret.txt",
    };
    for (const char* path : refused) {
        const HttpResponse response = getMedia(client, server, path);
        EXPECT_FALSE(response.ok) << path;
        // A forbidden media path looks just like a missing file, 404, whereas a bad bundle or
        // platform name gets 400.
        EXPECT_EQ(response.status, 404) << path;
    }
}

// A page on another origin (the web build) may read every answer, errors included, and its
// browser's preflight is answered.
TEST_F(DevServerTest, EveryAnswerAllowsTheConfiguredOrigin) {
    // Kept in a variable because it is sent twice: once among the cases for its status and origin,
    // and once more for the headers that only a preflight needs. Each header line carries its own
    // line end.
    const std::string preflight = plainRequest("OPTIONS", "/GSrvrsControl/ADN/Seladn.php",
                                               "Origin: https://play.example\r\n"
                                               "Access-Control-Request-Method: POST\r\n"
                                               "Access-Control-Request-Headers: content-type\r\n");
    // One request for each kind of answer: a document, a refused name, a file, a missing file, a
    // wrong method and the preflight. An error without the origin header would be unreadable to
    // the page.
    const struct {
        std::string request;
        int status;
    } cases[] = {
        {formPost("/GSrvrsControl/ADN/Seladn.php", "bundle=com.example.game&platform=Amazon&domain=x"), 200},
        {formPost("/GSrvrsControl/ADN/Seladn.php", "bundle=..%2Fsecret&platform=&domain=x"), 400},
        {plainRequest("GET", "/GSrvrsControl/ADN/PromoImages/picture.png"), 200},
        {plainRequest("GET", "/GSrvrsControl/ADN/PromoVideos/missing.mp4"), 404},
        {plainRequest("GET", "/GSrvrsControl/ADN/Seladn.php"), 405},
        {preflight, 204},
    };
    // The empty string means that --allow-origin is not given, and the header must then be "*".
    for (const char* origin : {"", "https://play.example"}) {
        std::vector<std::string> extra = {"--quiet"};
        if (*origin != '\0') {
            // The option and its value are two separate arguments.
            extra.insert(extra.end(), {"--allow-origin", origin});
        }
        // The origin is fixed when the server starts, so each one needs a server of its own.
        RunningServer server(root.path(), extra);
        for (const auto& c : cases) {
            const std::string firstLine = c.request.substr(0, c.request.find('\r'));
            const std::optional<RawResponse> response = exchange(server.port(), c.request);
            ASSERT_TRUE(response) << firstLine;
            EXPECT_EQ(response->status, c.status) << firstLine;
            EXPECT_EQ(response->header("access-control-allow-origin"), *origin == '\0' ? "*" : origin)
                << firstLine;
        }
        const std::optional<RawResponse> answer = exchange(server.port(), preflight);
        ASSERT_TRUE(answer);
        // These searches respect case: the preflight asks for "content-type", but the answer must
        // spell it "Content-Type".
        EXPECT_NE(answer->header("access-control-allow-methods").find("POST"), std::string::npos);
        EXPECT_NE(answer->header("access-control-allow-headers").find("Content-Type"), std::string::npos);
        EXPECT_TRUE(answer->body.empty());
    }
}

// --- samples ---------------------------------------------------------------------------------

// The shipped sample content must be what the game reads: the documents name files that the
// server holds, and the picture and video are real ones.
TEST(DevServerSamples, GameConfigurationsPromoteWithServedBannerAndVideo) {
    RunningServer server(kSampleRoot, {"--quiet"});
    CurlHttpClient client;
    // Both cases use the same bundle, so the platform alone selects between the banner document
    // and the video document.
    const struct {
        const char* platform;
        const char* placement;
    } cases[] = {{"Android", "BannerBottom"}, {"Amazon", "Video"}};
    for (const auto& c : cases) {
        const HttpResponse response =
            postConfiguration(client, server, "com.glimmerkeep.tiffinora", c.platform);
        ASSERT_TRUE(response.ok) << response.error;
        const std::optional<engine::XmlDocument> document =
            engine::XmlDocument::parse(response.body, nullptr);
        ASSERT_TRUE(document);
        EXPECT_EQ(document->text("AdNetwork/showCrossPromo"), "1") << c.platform;
        EXPECT_EQ(document->text("AdNetwork/crossPromoAdType"), c.placement) << c.platform;

        // A missing name becomes an empty one. The request is then for the folder itself, which is
        // no file to serve, and the assertion on the answer fails.
        const std::string pictureName = document->text("AdNetwork/crossPromoBannerImageName").value_or("");
        // File names in a document are plain text and may hold characters that a URL cannot, so
        // they are encoded before they are joined to the path.
        const HttpResponse picture =
            getMedia(client, server, "ADN/PromoImages/" + engine::percentEncode(pictureName));
        ASSERT_TRUE(picture.ok) << pictureName << ": " << picture.error;
        std::string error;
        const std::optional<engine::Image> image = engine::decodeImage(picture.body, &error);
        ASSERT_TRUE(image) << error;
        EXPECT_GT(image->width, image->height) << "a banner is wide";

        const std::string videoName = document->text("AdNetwork/promoVideoName").value_or("");
        const HttpResponse video =
            getMedia(client, server, "ADN/PromoVideos/" + engine::percentEncode(videoName));
        ASSERT_TRUE(video.ok) << videoName << ": " << video.error;
        // An MP4 file begins with a box: four bytes of size, then four of type, which is "ftyp"
        // for the first one. Hence the offset of 4.
        EXPECT_EQ(video.body.substr(4, 4), "ftyp") << "an MP4 file";
    }
    // Another game's bundle must still get a valid document, one with cross promotion switched
    // off.
    const HttpResponse other = postConfiguration(client, server, "com.glimmerkeep.othergame", "Android");
    ASSERT_TRUE(other.ok) << other.error;
    const std::optional<engine::XmlDocument> document = engine::XmlDocument::parse(other.body, nullptr);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->text("AdNetwork/showCrossPromo"), "0");
}

// The pattern admits surrounding spaces and a sign but not an empty string, so a missing element
// read as "" fails. The wider type lets the range be tested: "2147483648" matches the pattern and
// is then rejected as one too large.
bool isInt32(const std::string& text) {
    static const std::regex kInteger(R"(\s*[+-]?\d+\s*)");
    if (!std::regex_match(text, kInteger)) {
        return false;
    }
    const long long value = std::stoll(text);
    return value >= INT32_MIN && value <= INT32_MAX;
}

// The whole text must be adapter names joined by single commas. "QVIronSource,QVOmbrixAds" passes;
// an empty text, a space after the comma or a trailing comma does not.
bool namesOnlyAdapters(const std::string& pattern) {
    static const std::regex kAdapters(R"((QVIronSource|QVOmbrixAds)(,(QVIronSource|QVOmbrixAds))*)");
    return std::regex_match(pattern, kAdapters);
}

// Every shipped document is one the game applies completely: required elements present,
// numbers in range, only known adapters and placements.
TEST(DevServerSamples, EveryShippedConfigurationIsCompleteAndValid) {
    // Names are compared exactly, case included. A placement added to the game has to be added
    // here before a sample can use it.
    const std::set<std::string> placements = {
        "BannerTopLeft", "BannerTop",        "BannerTopRight", "BannerLeft",        "BannerCenter",
        "BannerRight",   "BannerBottomLeft", "BannerBottom",   "BannerBottomRight", "Video"};
    // Counted so that an empty folder, where the loop checks nothing, cannot pass.
    int documents = 0;
    // Every entry of the folder is taken, whatever its extension, so anything put there must parse
    // as a configuration.
    for (const fs::directory_entry& entry : fs::directory_iterator(kSampleRoot / "config")) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream file(entry.path());
        // The extra parentheses around the first iterator keep this from being read as the
        // declaration of a function.
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::string error;
        const std::optional<engine::XmlDocument> document = engine::XmlDocument::parse(text, &error);
        ASSERT_TRUE(document) << error;
        ++documents;
        EXPECT_EQ(document->rootName(), "AdNetwork");
        EXPECT_TRUE(isInt32(document->text("AdNetwork/interstitialRateGameOver").value_or("")));
        for (const char* pattern :
             {"bannerPriorityPattern", "interstitialPriorityPattern", "videoPriorityPattern"}) {
            const std::optional<std::string> value = document->text(std::string("AdNetwork/") + pattern);
            // A priority pattern may be left out, but one that is present must be valid.
            EXPECT_TRUE(!value || namesOnlyAdapters(*value)) << pattern << ": " << value.value_or("");
        }
        const std::optional<std::string> showCrossPromo = document->text("AdNetwork/showCrossPromo");
        ASSERT_TRUE(showCrossPromo);
        // The switch itself is required above; the elements after this point matter only to
        // documents that promote a game.
        if (*showCrossPromo != "1") {
            continue;
        }
        EXPECT_EQ(placements.count(document->text("AdNetwork/crossPromoAdType").value_or("")), 1u);
        for (const char* required : {"crossPromoGameName", "crossPromoGameBundle", "crossPromoGameIOSID"}) {
            // Only presence is required here, not a value.
            EXPECT_TRUE(document->has(std::string("AdNetwork/") + required)) << required;
        }
        EXPECT_TRUE(isInt32(document->text("AdNetwork/isConsistent").value_or("")));
        const std::string picture = document->text("AdNetwork/crossPromoBannerImageName").value_or("");
        const std::string video = document->text("AdNetwork/promoVideoName").value_or("");
        // Picture and video are both required whatever the placement, so a document that shows a
        // video still needs its banner. They must lie in the folders that the server serves them
        // from.
        EXPECT_TRUE(!picture.empty() && fs::is_regular_file(kSampleRoot / "PromoImages" / picture))
            << picture;
        EXPECT_TRUE(!video.empty() && fs::is_regular_file(kSampleRoot / "PromoVideos" / video)) << video;
    }
    EXPECT_GE(documents, 3);
}

// --- command line ----------------------------------------------------------------------------

TEST(DevServerCommandLine, BadOptionsExitWithStatusOneAndAReason) {
    TemporaryDirectory root;
    // From the fourth case on the root is a valid one, so the option after it must be the reason
    // for the failure. 65536 is one above the highest port, and port 0 in the last case asks for
    // any free one, which leaves only the host to blame.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--root"},
        {"--root", (root.path() / "missing").string()},
        {"--root", root.path().string(), "--port", "65536"},
        {"--root", root.path().string(), "--port", "-1"},
        {"--root", root.path().string(), "--port", "eighty"},
        {"--root", root.path().string(), "--unknown"},
        {"--root", root.path().string(), "--host", "not a host", "--port", "0"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        // The joined arguments label a failure, since the cases have no names.
        std::string shown;
        for (const std::string& argument : arguments) {
            shown += argument + " ";
        }
        ChildProcess process(kServerProgram, arguments);
        const ChildProcess::Outcome outcome = process.finish();
        EXPECT_EQ(outcome.exitCode, 1) << shown;
        EXPECT_FALSE(outcome.err.empty()) << shown;
    }
}

TEST(DevServerCommandLine, PortInUseIsAnError) {
    TemporaryDirectory root;
    // This server must live until the second has finished, because it is what holds the port.
    RunningServer first(root.path(), {"--quiet"});
    ChildProcess second(kServerProgram,
                        {"--root", root.path().string(), "--port", std::to_string(first.port())});
    const ChildProcess::Outcome outcome = second.finish();
    EXPECT_EQ(outcome.exitCode, 1);
    // No --host is given, so the address in the message is the default one. The text after the
    // port is the system's own wording for the error.
    EXPECT_NE(outcome.err.find("cannot listen on 127.0.0.1:" + std::to_string(first.port()) +
                               ": Address already in use"),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(outcome.out, "") << "an error goes to standard error only";
}

TEST(DevServerCommandLine, VersionIsTheBuildsProjectVersion) {
    ChildProcess process(kServerProgram, {"--version"});
    const ChildProcess::Outcome outcome = process.finish();
    EXPECT_EQ(outcome.exitCode, 0);
    // Compared whole, line end included, so any extra output fails. The expected version comes
    // from the build, and a new release needs no change here.
    EXPECT_EQ(outcome.out, std::string("tiffinora-server ") + TIFFINORA_EXPECTED_VERSION + "\n");
}

TEST(DevServerCommandLine, HelpNamesTheOptions) {
    ChildProcess process(kServerProgram, {"--help"});
    const ChildProcess::Outcome outcome = process.finish();
    EXPECT_EQ(outcome.exitCode, 0);
    // Only the names are looked for, on standard output, which leaves the wording and layout of
    // the help free to change.
    for (const char* option : {"--root", "--host", "--port", "--allow-origin", "--quiet"}) {
        EXPECT_NE(outcome.out.find(option), std::string::npos) << option;
    }
}

}  // namespace
