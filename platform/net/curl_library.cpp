/*
 * Loads libcurl at run time, looks up every entry the table holds and starts the library, in a
 * single pass whose result is kept in a function-local static. Later requests read that stored
 * result, so a failure is final for the process: nothing is retried, and the same reason is handed
 * out each time.
 */
#include "platform/net/curl_library.h"

#include <memory>

#include "platform/os/shared_library.h"

namespace engine {

namespace {

// The soname of the header we build with (its ABI has been version 4 since 2006).
constexpr const char* kCurlSoname = "libcurl.so.4";

// A non-null `file` is the only sign of success; `error` is not consulted for that. The entries
// point into the library that `file` holds, so they may be called only while it is set.
struct Loaded {
    std::unique_ptr<SharedLibrary> file;
    CurlLibrary entries;
    std::string error;
};

Loaded load() {
    Loaded loaded;
    loaded.file = SharedLibrary::open(kCurlSoname, &loaded.error);
    if (!loaded.file) {
        loaded.error = "cannot load the HTTP library: " + loaded.error;
        return loaded;
    }
    const SharedLibrary& file = *loaded.file;
    CurlLibrary& l = loaded.entries;
    // The chain stops at the first entry that cannot be resolved, so no later lookup can write
    // over its error.
    const bool complete = file.resolve("curl_global_init", &l.global_init, &loaded.error) &&
                          file.resolve("curl_easy_init", &l.easy_init, &loaded.error) &&
                          file.resolve("curl_easy_cleanup", &l.easy_cleanup, &loaded.error) &&
                          file.resolve("curl_easy_setopt", &l.easy_setopt, &loaded.error) &&
                          file.resolve("curl_easy_getinfo", &l.easy_getinfo, &loaded.error) &&
                          file.resolve("curl_easy_strerror", &l.easy_strerror, &loaded.error) &&
                          file.resolve("curl_multi_init", &l.multi_init, &loaded.error) &&
                          file.resolve("curl_multi_cleanup", &l.multi_cleanup, &loaded.error) &&
                          file.resolve("curl_multi_add_handle", &l.multi_add_handle, &loaded.error) &&
                          file.resolve("curl_multi_remove_handle", &l.multi_remove_handle, &loaded.error) &&
                          file.resolve("curl_multi_perform", &l.multi_perform, &loaded.error) &&
                          file.resolve("curl_multi_poll", &l.multi_poll, &loaded.error) &&
                          file.resolve("curl_multi_wakeup", &l.multi_wakeup, &loaded.error) &&
                          file.resolve("curl_multi_info_read", &l.multi_info_read, &loaded.error);
    // Some entries may already be filled in here. Dropping `file` makes the whole table count as
    // unavailable, so no caller receives a partly filled one.
    if (!complete) {
        loaded.file.reset();
        return loaded;
    }
    // Runs after the lookups, so a library lacking an entry is never started. The static in
    // shared() guarantees a single call, even when several threads ask at once.
    if (l.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.error = "the HTTP library could not start";
        loaded.file.reset();
    }
    return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::shared(std::string* error) {
    // Initialised once, thread-safely, by the first request of the process.
    static const Loaded loaded = load();
    if (!loaded.file) {
        if (error != nullptr) {
            *error = loaded.error;
        }
        return nullptr;
    }
    return &loaded.entries;
}

}  // namespace engine
