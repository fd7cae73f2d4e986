#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/net/http_client.h"

namespace tiffinora::testing {

// Puts a real HTTP client under the test's control of time. Tests step frames much faster
// than a server answers, so a test waits for the answers with settle() (wall-clock time, no
// frame stepped) before it steps on; while `held`, poll() delivers nothing, so the game sees
// a server that has not answered yet, however many frames go by.
class SettlingHttpClient final : public engine::HttpClient {
  public:
    explicit SettlingHttpClient(engine::HttpClient& inner) : inner_(inner) {}

    engine::HttpRequestHandle post(std::string_view url, engine::FormFields formFields,
                                   size_t maxBytes) override;
    engine::HttpRequestHandle get(std::string_view url, size_t maxBytes) override;
    void poll() override;

    // Polls until every request made so far is done; false when the time ran out.
    bool settle(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    bool held = false;
    // "POST <url>" or "GET <url>", in the order made.
    std::vector<std::string> requests;

  private:
    engine::HttpClient& inner_;
    std::vector<engine::HttpRequestHandle> made_;
};

}  // namespace tiffinora::testing
