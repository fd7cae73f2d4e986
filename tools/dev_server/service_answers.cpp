/*
 * Chooses an answer by a request's method and path and builds it from files under the content
 * root. answer() is the entry point and passes configuration requests to configuration() and
 * promotion files to media(). Both find a path through the ContentRoot, load it through the
 * FileCache and let fileAnswer() make the common part, then add their own caching headers. A
 * failure at either step ends in an empty 404. The root and the cache are held by reference, so
 * both must outlive the ServiceAnswers object.
 */
#include "tools/dev_server/service_answers.h"

#include <fmt/format.h>

#include "tools/dev_server/dev_server.h"
#include "tools/dev_server/form_fields.h"

namespace tiffinora::devserver {

namespace {

constexpr int kStatusNoContent = 204;
constexpr int kStatusNotModified = 304;
constexpr int kStatusBadRequest = 400;
constexpr int kStatusNotFound = 404;
constexpr int kStatusMethodNotAllowed = 405;
// How long a browser may keep a preflight's answer.
constexpr const char* kPreflightMaxAgeSeconds = "86400";

// Only the last extension counts, and its case matters: "a.b.png" is image/png, while a name
// without a listed extension gets the general binary type.
const char* contentTypeOf(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".xml") {
        return "text/xml; charset=utf-8";
    }
    if (extension == ".png") {
        return "image/png";
    }
    if (extension == ".jpg" || extension == ".jpeg") {
        return "image/jpeg";
    }
    if (extension == ".mp4") {
        return "video/mp4";
    }
    if (extension == ".webm") {
        return "video/webm";
    }
    return "application/octet-stream";
}

HttpAnswer emptyAnswer(int status) {
    HttpAnswer answer;
    answer.status = status;
    return answer;
}

// HTTP requires a 405 to say which methods are allowed, so callers pass the list that fits the
// path.
HttpAnswer methodNotAllowed(const char* allowed) {
    HttpAnswer answer = emptyAnswer(kStatusMethodNotAllowed);
    answer.headers.emplace_back("Allow", allowed);
    return answer;
}

// The preflight a browser sends before a request it may not make unasked.
HttpAnswer preflight() {
    HttpAnswer answer = emptyAnswer(kStatusNoContent);
    answer.headers.emplace_back("Access-Control-Allow-Methods", "GET, HEAD, POST, OPTIONS");
    answer.headers.emplace_back("Access-Control-Allow-Headers", "Content-Type");
    answer.headers.emplace_back("Access-Control-Max-Age", kPreflightMaxAgeSeconds);
    return answer;
}

// Whether an If-None-Match value names `etag` (weakly, as that header compares) or is "*".
bool namesTag(std::string_view list, std::string_view etag) {
    // Takes one entry per round. For the list W/"a", "b" and the etag "b", the first round strips
    // W/ and compares "a", the second matches "b".
    while (!list.empty()) {
        const size_t comma = list.find(',');
        std::string_view tag = trimmedOfBlanks(list.substr(0, comma));
        if (tag.starts_with("W/")) {
            tag.remove_prefix(2);
        }
        if (tag == "*" || tag == etag) {
            return true;
        }
        // Without another comma the list becomes empty, which ends the loop.
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return false;
}

// Whether the client's copy is this version: If-None-Match when sent, else If-Modified-Since.
bool clientHoldsVersion(const HttpRequest& request, const FileVersion& version) {
    const std::string_view noneMatch = request.header("if-none-match");
    // A tag that was sent decides alone: if it does not match, the date is not consulted, even if
    // it would have said the copy is current.
    if (!noneMatch.empty()) {
        return namesTag(noneMatch, version.etag);
    }
    const std::optional<time_t> since = parseHttpDate(request.header("if-modified-since"));
    // Equal times count as held, because a client sends back the Last-Modified it got from
    // media(). No usable date means a full answer.
    return since && version.modified <= *since;
}

}  // namespace

ServiceAnswers::ServiceAnswers(const ContentRoot& content, FileCache& files, AnswerOptions options)
    : content_(content), files_(files), options_(std::move(options)) {}

void ServiceAnswers::addCommonHeaders(HttpAnswer& answer) const {
    // Appends without looking for an existing entry, so call it once per answer.
    answer.headers.emplace_back("Access-Control-Allow-Origin", options_.allowOrigin);
}

HttpAnswer ServiceAnswers::answer(const HttpRequest& request) {
    const std::string_view path = request.path;
    HttpAnswer answer;
    // Tested before the path, so a preflight for an unknown path also gets a 204.
    if (request.method == "OPTIONS") {
        answer = preflight();
    } else if (path == kConfigurationPath) {
        answer = request.method == "POST" ? configuration(request) : methodNotAllowed("POST, OPTIONS");
    } else if (path.starts_with(kPromoImagesPath) || path.starts_with(kPromoVideosPath)) {
        const bool images = path.starts_with(kPromoImagesPath);
        // Cuts off the prefix that matched; the rest is still percent-encoded, and media() decodes
        // it.
        const std::string_view name = path.substr((images ? kPromoImagesPath : kPromoVideosPath).size());
        // HEAD gets the same answer as GET, body included; HttpServer::enqueue() has an omitBody
        // flag for leaving it out.
        if (request.method == "GET" || request.method == "HEAD") {
            answer = media(request, images ? kPromoImagesFolder : kPromoVideosFolder, name);
        } else {
            answer = methodNotAllowed("GET, HEAD, OPTIONS");
        }
    } else {
        answer = emptyAnswer(kStatusNotFound);
    }
    // Placed after all branches so that a 404 or 405 carries the origin header too; without it a
    // browser hides the answer from a page of another origin.
    addCommonHeaders(answer);
    if (options_.nameSources && !answer.source.empty()) {
        answer.headers.emplace_back(kSourceHeader, answer.source);
    }
    return answer;
}

HttpAnswer ServiceAnswers::configuration(const HttpRequest& request) {
    const FormFields fields = parseForm(request.body);
    const std::string_view bundle = formValue(fields, "bundle");
    const std::string_view platform = formValue(fields, "platform");
    // Both names come from the client and select a file, so this check must stay ahead of the
    // lookup. An empty platform is let through and handed on as it is.
    if (!isPlainName(bundle) || (!platform.empty() && !isPlainName(platform))) {
        return textAnswer(kStatusBadRequest, "bundle and platform must be plain names\n");
    }
    const std::optional<std::filesystem::path> file = content_.configurationFile(bundle, platform);
    // A version exists only if a file was found, so testing the version alone makes both
    // dereferences below valid.
    const std::optional<FileVersion> version = file ? files_.load(*file) : std::nullopt;
    if (!version) {
        return emptyAnswer(kStatusNotFound);
    }
    HttpAnswer answer = fileAnswer(*file, *version);
    answer.headers.emplace_back("Cache-Control",
                                fmt::format("max-age={}", options_.configurationMaxAgeSeconds));
    answer.headers.emplace_back("ETag", version->etag);
    return answer;
}

HttpAnswer ServiceAnswers::media(const HttpRequest& request, std::string_view folder,
                                 std::string_view encodedName) {
    // One path segment, checked as a plain name once decoded ("..%2F" never reaches a file).
    const std::optional<std::filesystem::path> file =
        encodedName.find('/') == std::string_view::npos
            ? content_.mediaFile(folder, percentDecode(encodedName))
            : std::nullopt;
    const std::optional<FileVersion> version = file ? files_.load(*file) : std::nullopt;
    if (!version) {
        return emptyAnswer(kStatusNotFound);
    }
    HttpAnswer answer = fileAnswer(*file, *version);
    answer.headers.emplace_back("ETag", version->etag);
    answer.headers.emplace_back("Last-Modified", httpDate(version->modified));
    // Runs after the headers are set, so a 304 still carries the ETag and Last-Modified that the
    // client needs for its next check.
    if (clientHoldsVersion(request, *version)) {
        answer.status = kStatusNotModified;
        answer.body = nullptr;
    }
    return answer;
}

HttpAnswer ServiceAnswers::fileAnswer(const std::filesystem::path& file, const FileVersion& version) const {
    HttpAnswer answer;
    answer.headers.emplace_back("Content-Type", contentTypeOf(file));
    answer.body = version.bytes;
    // Relative to the root, with forward slashes: for a root of /srv/c, the file
    // /srv/c/config/a.xml becomes "config/a.xml". The path is worked out from the text alone,
    // without touching the disk. Answers not built here keep the source they started with, which
    // answer() tests before naming it.
    answer.source = file.lexically_relative(content_.path()).generic_string();
    return answer;
}

}  // namespace tiffinora::devserver
