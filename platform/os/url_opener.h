#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ConsoleLog;

// Opens an external address (a store page, a web page) the way the device does.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual void open(std::string_view address) = 0;
};

// Hands the address to xdg-open as its one argument, without a shell, so no character of the
// address is ever interpreted. Returns at once; the child is reaped in the background.
// Addresses that xdg-open would read as an option (leading '-') or that hold control
// characters are refused with a warning, as is a missing xdg-open.
class DesktopUrlOpener final : public UrlOpener {
  public:
    explicit DesktopUrlOpener(ConsoleLog& log) : log_(log) {}
    void open(std::string_view address) override;

  private:
    ConsoleLog& log_;
};

// Headless runs and tests: writes "open-url <address>" to the log and keeps the address.
class RecordingUrlOpener final : public UrlOpener {
  public:
    explicit RecordingUrlOpener(ConsoleLog& log) : log_(log) {}
    void open(std::string_view address) override;

    const std::vector<std::string>& opened() const { return opened_; }

  private:
    ConsoleLog& log_;
    std::vector<std::string> opened_;
};

}  // namespace engine
