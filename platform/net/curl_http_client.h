#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/net/http_client.h"

namespace engine {

// HTTP over libcurl. One worker thread runs every transfer side by side; finished ones are
// handed to the main thread, which completes them in poll(). Only http and https addresses
// are followed, redirects included.
class CurlHttpClient final : public HttpClient {
  public:
    // Guards against a server that never answers: without them a hung request would hold
    // its transfer for the rest of the run.
    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{10'000};
    static constexpr std::chrono::milliseconds kDefaultTransferTimeout{120'000};

    explicit CurlHttpClient(std::chrono::milliseconds connectTimeout = kDefaultConnectTimeout,
                            std::chrono::milliseconds transferTimeout = kDefaultTransferTimeout);
    // Stops the worker and abandons the transfers still running; their requests read as done
    // and failed, so nothing waits on them for ever.
    ~CurlHttpClient() override;

    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestHandle post(std::string_view url, FormFields formFields, size_t maxBytes) override;
    HttpRequestHandle get(std::string_view url, size_t maxBytes) override;
    void poll() override;

  private:
    class Worker;

    HttpRequestHandle start(std::string_view url, std::optional<std::string> postBody, size_t maxBytes);

    std::unique_ptr<Worker> worker_;
    // Main thread only: the requests whose transfers have not been handed back yet.
    std::unordered_map<std::uint64_t, std::shared_ptr<HttpRequest>> waiting_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
