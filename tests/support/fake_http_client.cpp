/*
 * Keeps requests without sending them and delivers the answers a test gives. post() and get() pass
 * through record(), complete() checks and stores an answer, and the next poll() finishes the
 * request with it. requests_ and entries_ grow together, so one index serves both.
 */
#include "tests/support/fake_http_client.h"

#include <fmt/format.h>

#include <stdexcept>

namespace engine::testing {

HttpRequestHandle FakeHttpClient::post(std::string_view url, FormFields formFields, size_t maxBytes) {
    return record({HttpMethod::Post, std::string(url), std::move(formFields), maxBytes});
}

HttpRequestHandle FakeHttpClient::get(std::string_view url, size_t maxBytes) {
    return record({HttpMethod::Get, std::string(url), {}, maxBytes});
}

HttpRequestHandle FakeHttpClient::record(RecordedHttpRequest recorded) {
    requests_.push_back(std::move(recorded));
    auto request = std::make_shared<HttpRequest>();
    entries_.push_back({request, std::nullopt, false});
    return request;
}

void FakeHttpClient::poll() {
    for (Entry& entry : entries_) {
        if (entry.answer) {
            finish(*entry.request, std::move(*entry.answer));
            // A moved-from optional still holds a value, so without the reset the next poll()
            // would finish the request again.
            entry.answer.reset();
        }
    }
}

std::vector<size_t> FakeHttpClient::pending() const {
    std::vector<size_t> indices;
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Tests answered and not answer, which is empty again once poll() has delivered it.
        if (!entries_[i].answered) {
            indices.push_back(i);
        }
    }
    return indices;
}

void FakeHttpClient::complete(size_t index, HttpResponse response) {
    if (index >= entries_.size()) {
        throw std::logic_error(
            fmt::format("FakeHttpClient: no request {} (made {})", index, entries_.size()));
    }
    Entry& entry = entries_[index];
    if (entry.answered) {
        throw std::logic_error(fmt::format("FakeHttpClient: request {} was already answered", index));
    }
    const size_t maxBytes = requests_[index].maxBytes;
    // A body of exactly maxBytes passes: with a cap of 10, 10 bytes go through and 11 become the
    // failure.
    if (response.body.size() > maxBytes) {
        response = oversizedResponse(maxBytes, response.status);
    }
    entry.answer = std::move(response);
    entry.answered = true;
}

void FakeHttpClient::completeNext(HttpResponse response) {
    const std::vector<size_t> waiting = pending();
    if (waiting.empty()) {
        throw std::logic_error("FakeHttpClient: no request is waiting for an answer");
    }
    complete(waiting.front(), std::move(response));
}

}  // namespace engine::testing
