#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/http_client.h"

namespace engine::testing {

enum class HttpMethod { Get, Post };

struct RecordedHttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    FormFields formFields;
    size_t maxBytes = 0;
};

// The HTTP client of tests: records every request and lets the test answer request i at the frame it
// chooses. An answer given with complete() is delivered, as with the real client, by the next
// poll(). A body over the request's cap is turned into the same failure the real client gives.
// Answering an unknown or already answered request is a mistake in the test and throws
// std::logic_error.
class FakeHttpClient final : public HttpClient {
  public:
    HttpRequestHandle post(std::string_view url, FormFields formFields, size_t maxBytes) override;
    HttpRequestHandle get(std::string_view url, size_t maxBytes) override;
    void poll() override;

    // Every request so far, in the order made; index i is the i-th request.
    const std::vector<RecordedHttpRequest>& requests() const { return requests_; }
    // Indices of the requests not answered yet, oldest first.
    std::vector<size_t> pending() const;

    void complete(size_t index, HttpResponse response);
    // Answers the oldest request not answered yet.
    void completeNext(HttpResponse response);

  private:
    struct Entry {
        std::shared_ptr<HttpRequest> request;
        std::optional<HttpResponse> answer;  // given, waiting for poll()
        bool answered = false;
    };

    HttpRequestHandle record(RecordedHttpRequest recorded);

    std::vector<RecordedHttpRequest> requests_;
    std::vector<Entry> entries_;
};

}  // namespace engine::testing
