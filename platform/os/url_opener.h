#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ConsoleLog;

// How one request to open an address ended, filled in by the opener, possibly on another
// thread; the main thread polls it (a routine waits with `wait::until(... done())`).
class UrlOpening {
  public:
    enum class Outcome { Pending, Opened, Failed };

    Outcome outcome() const { return outcome_.load(std::memory_order_acquire); }
    bool done() const { return outcome() != Outcome::Pending; }
    // The address that opened (a store's web page when its app address had no handler).
    std::string openedAddress() const;
    // Why nothing opened.
    std::string error() const;

    void succeed(std::string openedAddress);
    void fail(std::string error);

  private:
    mutable std::mutex mutex_;
    std::string openedAddress_;
    std::string error_;
    std::atomic<Outcome> outcome_{Outcome::Pending};
};

using UrlOpeningHandle = std::shared_ptr<const UrlOpening>;

// The store's web page for a store app address: "market://details?id=X" and
// "market://search?q=X" go to the Play store's site, "amzn://apps/android?..." to the Amazon
// store's; every other address gives an empty text.
std::string storeWebPageAddress(std::string_view address);

// Opens an external address (a store page, a web page) the way the device does.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual UrlOpeningHandle open(std::string_view address) = 0;
};

// Hands the address to `program` (xdg-open) as its one argument, without a shell, so no
// character of the address is ever interpreted. Returns at once; the child is waited for in
// the background. A store app address that nothing opens (a desktop has no store app) is
// followed by the store's web page for the same identifier. Addresses that the program would
// read as an option (leading '-') or that hold control characters are refused with a
// warning; a missing program fails the opening.
class DesktopUrlOpener final : public UrlOpener {
  public:
    explicit DesktopUrlOpener(ConsoleLog& log, std::string program = "xdg-open")
        : log_(log), program_(std::move(program)) {}
    UrlOpeningHandle open(std::string_view address) override;

  private:
    ConsoleLog& log_;
    std::string program_;
};

// Headless runs and tests: writes "open-url <address>" to the log and keeps the address. The
// opening succeeds, unless a test made it fail.
class RecordingUrlOpener final : public UrlOpener {
  public:
    explicit RecordingUrlOpener(ConsoleLog& log) : log_(log) {}
    UrlOpeningHandle open(std::string_view address) override;

    const std::vector<std::string>& opened() const { return opened_; }
    // From now on every opening fails with `error` (empty: succeeds again).
    void failWith(std::string error) { failure_ = std::move(error); }

  private:
    ConsoleLog& log_;
    std::vector<std::string> opened_;
    std::string failure_;
};

}  // namespace engine
