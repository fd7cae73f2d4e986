/*
 * Selects libcurl as the HTTP implementation behind openPlaceHttpClient(), passing the limits on.
 */
#include "platform/net/curl_http_client.h"
#include "platform/net/place_http_client.h"

namespace engine {

std::unique_ptr<HttpClient> openPlaceHttpClient(const HttpTransferLimits& limits) {
    return std::make_unique<CurlHttpClient>(limits);
}

}  // namespace engine
