/*
 * Opens an external address by starting a separate program and reports the result through a shared
 * UrlOpening. DesktopUrlOpener checks the address and starts the first attempt on the calling
 * thread, then leaves the waiting and a possible second attempt to a detached thread. That thread
 * shares ownership of the opening, so caller and thread may let go of it in either order.
 * RecordingUrlOpener starts nothing and settles its opening before returning it.
 */
#include "platform/os/url_opener.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/os/console_log.h"

extern char** environ;

namespace engine {

namespace {

bool hasControlCharacters(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
        // character without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            return true;
        }
    }
    return false;
}

// Owns the spawn attributes for one call.
class SpawnActions {
  public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    posix_spawn_file_actions_t* get() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

// Starts `program address`; the child's pid, or the spawn error as a negative number.
pid_t spawnOpener(const std::string& program, const std::string& address) {
    // argv wants writable char pointers, so the program name gets a copy that lives until the
    // spawn call has returned.
    std::string programArgument = program;
    char* const argv[] = {programArgument.data(), const_cast<char*>(address.c_str()), nullptr};
    // The child must not read the game's terminal.
    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    const int result = posix_spawnp(&child, program.c_str(), actions.get(), nullptr, argv, environ);
    // posix_spawnp returns its error number instead of setting errno. Pids are positive, so the
    // sign alone tells the caller which of the two it got.
    return result == 0 ? child : -result;
}

// Waits for the child (only this one) and tells whether it ended well.
bool endedWell(pid_t child) {
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR waits again; another
    // error means there is no status to judge.
    while (waitpid(child, &status, 0) == -1) {
        if (errno != EINTR) {
            return false;
        }
    }
    // A child killed by a signal has no exit code and counts as failed, like one with a nonzero
    // code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string afterPrefix(std::string_view address, std::string_view prefix) {
    return address.substr(0, prefix.size()) == prefix ? std::string(address.substr(prefix.size())) : "";
}

}  // namespace

std::string UrlOpening::openedAddress() const {
    const std::lock_guard lock(mutex_);
    return openedAddress_;
}

std::string UrlOpening::error() const {
    const std::lock_guard lock(mutex_);
    return error_;
}

void UrlOpening::succeed(std::string openedAddress) {
    {
        const std::lock_guard lock(mutex_);
        openedAddress_ = std::move(openedAddress);
    }
    // Stored after the text is in place: a reader whose acquire load sees Opened is sure to find
    // the address filled in.
    outcome_.store(Outcome::Opened, std::memory_order_release);
}

void UrlOpening::fail(std::string error) {
    {
        const std::lock_guard lock(mutex_);
        error_ = std::move(error);
    }
    outcome_.store(Outcome::Failed, std::memory_order_release);
}

std::string storeWebPageAddress(std::string_view address) {
    struct Mapping {
        std::string_view app;
        std::string_view web;
    };
    static constexpr Mapping kStores[] = {
        {"market://details?", "https://play.google.com/store/apps/details?"},
        {"market://search?", "https://play.google.com/store/search?"},
        {"amzn://apps/android?", "https://www.amazon.com/gp/mas/dl/android?"},
    };
    for (const Mapping& store : kStores) {
        const std::string query = afterPrefix(address, store.app);
        if (!query.empty()) {
            return std::string(store.web) + query;
        }
    }
    return {};
}

UrlOpeningHandle DesktopUrlOpener::open(std::string_view address) {
    auto opening = std::make_shared<UrlOpening>();
    // The empty test must come first, since front() needs at least one character.
    if (address.empty() || address.front() == '-' || hasControlCharacters(address)) {
        log_.warning(
            "open-url refused an address that is empty, starts with '-' or holds control characters");
        opening->fail("the address is empty, starts with '-' or holds control characters");
        return opening;
    }
    std::vector<std::string> candidates = {std::string(address)};
    if (std::string web = storeWebPageAddress(address); !web.empty()) {
        candidates.push_back(std::move(web));
    }
    // Started before the thread exists, so a program that cannot be started is logged and the
    // opening has already failed when the caller receives it.
    const pid_t first = spawnOpener(program_, candidates.front());
    if (first < 0) {
        const std::string error =
            fmt::format("{} could not be started ({})", program_, std::strerror(-first));
        log_.warning(fmt::format("cannot open \"{}\": {}", candidates.front(), error));
        opening->fail(error);
        return opening;
    }
    // The opener may wait for the program it starts, so the waiting happens off the main
    // thread; it reaps only its own children, tries the next address when one fails, and
    // touches nothing but the opening it reports to.
    std::thread([opening, first, candidates = std::move(candidates), program = program_] {
        pid_t child = first;
        for (std::size_t i = 0;; ++i) {
            if (endedWell(child)) {
                opening->succeed(candidates[i]);
                return;
            }
            if (i + 1 == candidates.size()) {
                break;
            }
            child = spawnOpener(program, candidates[i + 1]);
            if (child < 0) {
                break;
            }
        }
        // Names the address that was asked for, not the web page tried after it.
        opening->fail(fmt::format("nothing on this computer opens {}", candidates.front()));
    }).detach();
    return opening;
}

UrlOpeningHandle RecordingUrlOpener::open(std::string_view address) {
    log_.info(fmt::format("open-url {}", address));
    opened_.emplace_back(address);
    auto opening = std::make_shared<UrlOpening>();
    if (failure_.empty()) {
        opening->succeed(std::string(address));
    } else {
        opening->fail(failure_);
    }
    return opening;
}

}  // namespace engine
