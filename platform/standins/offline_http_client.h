#pragma once

#include "platform/net/http_client.h"

namespace engine {

// The HTTP client of a place without a network: every request is done at once and failed
// ("no network"), so whoever waits for it goes on at the next frame.
class OfflineHttpClient final : public HttpClient {
  public:
    HttpRequestHandle post(std::string_view url, FormFields formFields, size_t maxBytes) override;
    HttpRequestHandle get(std::string_view url, size_t maxBytes) override;
    void poll() override {}

  private:
    static HttpRequestHandle failed();
};

}  // namespace engine
