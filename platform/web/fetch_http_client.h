#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/net/http_client.h"
#include "platform/net/http_transfer_limits.h"

namespace engine {

// HTTP on the browser's fetch. The browser runs the transfers; poll() completes the finished
// ones on the game's thread. As on the desktop: only http and https addresses, no redirect
// followed (a 3xx answer fails the request), a body over its cap fails at once, and a
// transfer that stalls (fewer than the stall speed for the stall time, the wait for the answer
// included) fails. A page cannot see the connection being made: the browser's own connect
// timeout stands in for http.connectSeconds. A page on another origin is answered only by a server
// that sends the CORS headers (the development server does).
class FetchHttpClient final : public HttpClient {
  public:
    explicit FetchHttpClient(const HttpTransferLimits& limits = {}) : limits_(limits) {}
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    HttpRequestHandle post(std::string_view url, FormFields formFields, size_t maxBytes) override;
    HttpRequestHandle get(std::string_view url, size_t maxBytes) override;
    void poll() override;
    bool hasRequestsInFlight() const override { return !waiting_.empty(); }

  private:
    HttpRequestHandle start(std::string_view url, std::optional<std::string> postBody, size_t maxBytes);

    const HttpTransferLimits limits_;
    std::unordered_map<std::uint32_t, std::shared_ptr<HttpRequest>> waiting_;
    std::unordered_map<std::uint32_t, size_t> caps_;
    std::uint32_t nextId_ = 1;
};

}  // namespace engine
