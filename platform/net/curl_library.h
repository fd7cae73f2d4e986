#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

// libcurl, opened with dlopen at the first request rather than mapped at start-up: with its
// TLS, Kerberos and LDAP libraries it adds tens of milliseconds and about 6 MiB to every
// start, and many runs make no request. Each entry has the type of the function it stands for,
// so calls through it are checked against the header we build with; the names drop the
// library's prefix because the header defines some of its own names as macros.
struct CurlLibrary {
    // The process's one copy, opened and globally initialised by the first caller and kept for
    // the life of the process (libcurl's global state is per process, too); null with the
    // reason in `error`, on every call, when the library or one of its entries is missing.
    static const CurlLibrary* shared(std::string* error);

    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
};

}  // namespace engine
