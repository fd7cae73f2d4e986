#pragma once

#include <memory>

#include "platform/net/http_client.h"
#include "platform/net/http_transfer_limits.h"

namespace engine {

// The HTTP client of the place the game is built for: libcurl's on the desktop
// (CurlHttpClient), the browser's fetch in the web build (FetchHttpClient).
std::unique_ptr<HttpClient> openPlaceHttpClient(const HttpTransferLimits& limits);

}  // namespace engine
