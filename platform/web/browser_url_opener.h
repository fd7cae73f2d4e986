#pragma once

#include "platform/os/url_opener.h"

namespace engine {

// Opens addresses in the browser, in a new tab cut off from the game's page (window.open with
// noopener). A store app address (market://, amzn://) opens as the store's web page, since a
// page cannot hand it to an app; only http and https addresses open, so no address can run
// script in the page (javascript:) or read its data. The browser gives no word on a blocked
// pop-up, so an address handed to it counts as opened.
class BrowserUrlOpener final : public UrlOpener {
  public:
    explicit BrowserUrlOpener(ConsoleLog& log) : log_(log) {}
    UrlOpeningHandle open(std::string_view address) override;

  private:
    ConsoleLog& log_;
};

}  // namespace engine
