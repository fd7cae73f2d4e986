#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/net/http_client.h"
#include "platform/net/http_transfer_limits.h"

namespace engine {

// HTTP over libcurl, opened at the first request. One worker thread runs every transfer side by side;
// finished ones are handed to the main thread, which completes them in poll(). Only http and https addresses
// are fetched, and redirects are not followed: a 3xx answer fails the request, so that no
// form is re-sent to, and no answer taken from, a host other than the one asked.
class CurlHttpClient final : public HttpClient {
  public:
    explicit CurlHttpClient(const HttpTransferLimits& limits = {});
    // Stops the worker and abandons the transfers still running; their requests read as done
    // and failed, so nothing waits on them for ever.
    ~CurlHttpClient() override;

    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestHandle post(std::string_view url, FormFields formFields, size_t maxBytes) override;
    HttpRequestHandle get(std::string_view url, size_t maxBytes) override;
    void poll() override;
    bool hasRequestsInFlight() const override { return !waiting_.empty(); }

  private:
    class Worker;

    HttpRequestHandle start(std::string_view url, std::optional<std::string> postBody, size_t maxBytes);

    const HttpTransferLimits limits_;
    // Started with the first request, which opens the library; until then nothing is loaded.
    std::unique_ptr<Worker> worker_;
    // Main thread only: the requests whose transfers have not been handed back yet.
    std::unordered_map<std::uint64_t, std::shared_ptr<HttpRequest>> waiting_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
