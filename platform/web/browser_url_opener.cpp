/*
 * Hands an address to the browser, first swapped for a web page when storeWebPageAddress gives
 * one; the handle returned is already settled, failed or succeeded.
 */
#include "platform/web/browser_url_opener.h"

#include <string>

#include "platform/os/console_log.h"

extern "C" void tiffinora_web_open_url(const char* url);

namespace engine {

UrlOpeningHandle BrowserUrlOpener::open(std::string_view address) {
    auto opening = std::make_shared<UrlOpening>();
    const std::string storePage = storeWebPageAddress(address);
    const std::string target = storePage.empty() ? std::string(address) : storePage;
    const bool web = target.starts_with("https://") || target.starts_with("http://");
    // An address holding a NUL would be cut there by c_str() below; the length 4 keeps that byte
    // in the searched set.
    const bool clean = target.find_first_of(std::string_view("\0\r\n\t", 4)) == std::string::npos;
    if (!web || !clean) {
        log_.warning("open-url refused an address that is not a plain http or https address");
        opening->fail("the browser opens only http and https addresses");
        return opening;
    }
    log_.info("open-url " + target);
    tiffinora_web_open_url(target.c_str());
    opening->succeed(target);
    return opening;
}

}  // namespace engine
