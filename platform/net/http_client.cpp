/*
 * Turns the result of a transfer into an HttpResponse, hands it to the waiting request, and builds
 * the encoded text of forms. Failures here are built by failedResponse, which leaves the body
 * empty; only transferResponse sets `ok`.
 */
#include "platform/net/http_client.h"

#include <fmt/format.h>

namespace engine {

HttpResponse transferResponse(int status, std::string body) {
    // A 301 or 404 fails here even if a body arrived; that body is dropped and the status kept.
    if (status < 200 || status > 299) {
        return failedResponse(fmt::format("HTTP status {}", status), status);
    }
    // A 204 therefore counts as a failure, with status 204.
    if (body.empty()) {
        return failedResponse(fmt::format("empty body (HTTP status {})", status), status);
    }
    return HttpResponse{true, status, {}, std::move(body)};
}

HttpResponse failedResponse(std::string error, int status) {
    return HttpResponse{false, status, std::move(error), {}};
}

HttpResponse oversizedResponse(size_t maxBytes, int status) {
    return failedResponse(fmt::format("body exceeds the cap of {} bytes", maxBytes), status);
}

void HttpClient::finish(HttpRequest& request, HttpResponse response) {
    // The response is stored before the flag is set. Neither is synchronised, so this must run on
    // the thread that reads done().
    request.response_ = std::move(response);
    request.done_ = true;
}

namespace {

bool isUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string percentEncode(std::string_view text) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        if (isUnreserved(c)) {
            encoded += c;
        } else {
            // Where char is signed, bytes from 0x80 up are negative and would index outside the
            // digits. The UTF-8 bytes C3 A9 become "%C3%A9", and a space "%20".
            const auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += kHexDigits[byte >> 4];
            encoded += kHexDigits[byte & 0x0F];
        }
    }
    return encoded;
}

std::string encodeForm(const FormFields& formFields) {
    std::string body;
    for (const auto& [name, value] : formFields) {
        // Each pair adds at least "=", so an empty body means the first pair, even when its name
        // and value are empty.
        if (!body.empty()) {
            body += '&';
        }
        body += percentEncode(name);
        body += '=';
        body += percentEncode(value);
    }
    return body;
}

}  // namespace engine
