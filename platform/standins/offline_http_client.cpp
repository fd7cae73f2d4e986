/*
 * Answers post and get alike through failed(), which finishes a new request before returning its
 * handle, so poll() has nothing left to do.
 */
#include "platform/standins/offline_http_client.h"

namespace engine {

HttpRequestHandle OfflineHttpClient::post(std::string_view, FormFields, size_t) {
    return failed();
}

HttpRequestHandle OfflineHttpClient::get(std::string_view, size_t) {
    return failed();
}

HttpRequestHandle OfflineHttpClient::failed() {
    auto request = std::make_shared<HttpRequest>();
    finish(*request, failedResponse("no network"));
    return request;
}

}  // namespace engine
