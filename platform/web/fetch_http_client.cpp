/*
 * Gives each request a numeric id under which the page runs its transfer. start() hands over the
 * address, the form body and the limits, then files the shared request in waiting_ and its cap in
 * caps_ under that id. A started transfer completes only in poll(), which turns each ended one
 * into a response and drops both entries together, so poll() has to keep being called while
 * requests are in flight.
 */
#include "platform/web/fetch_http_client.h"

#include <cstdlib>
#include <vector>

#include "platform/net/place_http_client.h"

extern "C" {
void tiffinora_web_http_start(std::uint32_t id, const char* method, const char* url, const char* body,
                              std::size_t bodyLength, double maxBytes, double stallSeconds,
                              double stallBytes);
int tiffinora_web_http_state(std::uint32_t id);
int tiffinora_web_http_status(std::uint32_t id);
int tiffinora_web_http_outcome(std::uint32_t id);
char* tiffinora_web_http_error(std::uint32_t id);
std::size_t tiffinora_web_http_body_size(std::uint32_t id);
void tiffinora_web_http_take_body(std::uint32_t id, char* target);
}

namespace engine {

std::unique_ptr<HttpClient> openPlaceHttpClient(const HttpTransferLimits& limits) {
    return std::make_unique<FetchHttpClient>(limits);
}

HttpRequestHandle FetchHttpClient::post(std::string_view url, FormFields formFields, size_t maxBytes) {
    return start(url, encodeForm(formFields), maxBytes);
}

HttpRequestHandle FetchHttpClient::get(std::string_view url, size_t maxBytes) {
    return start(url, std::nullopt, maxBytes);
}

HttpRequestHandle FetchHttpClient::start(std::string_view url, std::optional<std::string> postBody,
                                         size_t maxBytes) {
    auto request = std::make_shared<HttpRequest>();
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        finish(*request, failedResponse("only http and https addresses are fetched"));
        return request;
    }
    const std::uint32_t id = nextId_++;
    const std::string address(url);
    // An absent body means GET; a form encoded to an empty string is still a POST, of length 0.
    tiffinora_web_http_start(id, postBody ? "POST" : "GET", address.c_str(),
                             postBody ? postBody->c_str() : nullptr, postBody ? postBody->size() : 0,
                             static_cast<double>(maxBytes), static_cast<double>(limits_.stallTime.count()),
                             static_cast<double>(limits_.stallBytesPerSecond));
    waiting_.emplace(id, request);
    caps_.emplace(id, maxBytes);
    return request;
}

void FetchHttpClient::poll() {
    // Ids are gathered first because erasing from waiting_ inside its own loop would invalidate
    // the iterator.
    std::vector<std::uint32_t> finished;
    for (const auto& [id, request] : waiting_) {
        if (tiffinora_web_http_state(id) != 0) {
            finished.push_back(id);
        }
    }
    for (const std::uint32_t id : finished) {
        const int status = tiffinora_web_http_status(id);
        const int outcome = tiffinora_web_http_outcome(id);
        HttpResponse response;
        if (outcome == 0) {
            std::string body(tiffinora_web_http_body_size(id), '\0');
            tiffinora_web_http_take_body(id, body.data());
            response = transferResponse(status, std::move(body));
        } else {
            // Outcome 2 is answered with the cap recorded at the start, other failures with this
            // text, which has to be freed here either way.
            char* error = tiffinora_web_http_error(id);
            response = outcome == 2 ? oversizedResponse(caps_[id], status) : failedResponse(error, status);
            std::free(error);
            tiffinora_web_http_take_body(id, nullptr);
        }
        finish(*waiting_[id], std::move(response));
        waiting_.erase(id);
        caps_.erase(id);
    }
}

}  // namespace engine
