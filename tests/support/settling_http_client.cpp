/*
 * Forwards requests to the wrapped client, noting each one's text and keeping its handle so that
 * settle() can later tell whether the answers are in. Progress comes from the wrapped client's
 * poll(): the frame-driven path is gated by `held`, the waiting path clears that gate first.
 */
#include "tests/support/settling_http_client.h"

#include <algorithm>
#include <thread>

namespace tiffinora::testing {

engine::HttpRequestHandle SettlingHttpClient::post(std::string_view url, engine::FormFields formFields,
                                                   size_t maxBytes) {
    requests.push_back("POST " + std::string(url));
    made_.push_back(inner_.post(url, std::move(formFields), maxBytes));
    return made_.back();
}

engine::HttpRequestHandle SettlingHttpClient::get(std::string_view url, size_t maxBytes) {
    requests.push_back("GET " + std::string(url));
    made_.push_back(inner_.get(url, maxBytes));
    return made_.back();
}

void SettlingHttpClient::poll() {
    if (!held) {
        inner_.poll();
    }
}

bool SettlingHttpClient::settle(std::chrono::milliseconds timeout) {
    // The release outlasts this call: a test that wants the server silent again sets `held` anew.
    held = false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        inner_.poll();
        const bool allDone = std::all_of(made_.begin(), made_.end(),
                                         [](const engine::HttpRequestHandle& r) { return r->done(); });
        if (allDone) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace tiffinora::testing
