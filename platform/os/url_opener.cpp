#include "platform/os/url_opener.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/os/console_log.h"

extern char** environ;

namespace engine {

namespace {

bool hasControlCharacters(std::string_view text) {
    for (const char c : text) {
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

}  // namespace

void DesktopUrlOpener::open(std::string_view address) {
    if (address.empty() || address.front() == '-' || hasControlCharacters(address)) {
        log_.warning(
            "open-url refused an address that is empty, starts with '-' or holds control characters");
        return;
    }
    const std::string argument(address);
    char program[] = "xdg-open";
    char* const argv[] = {program, const_cast<char*>(argument.c_str()), nullptr};

    // The child must not read the game's terminal.
    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    pid_t child = 0;
    const int result = posix_spawnp(&child, program, actions.get(), nullptr, argv, environ);
    if (result != 0) {
        log_.warning(fmt::format("cannot open \"{}\": xdg-open could not be started ({})", argument,
                                 std::strerror(result)));
        return;
    }
    // xdg-open may wait for the program it starts, so the wait happens off the main thread;
    // it only reaps this one child and touches nothing else.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
        }
    }).detach();
}

void RecordingUrlOpener::open(std::string_view address) {
    log_.info(fmt::format("open-url {}", address));
    opened_.emplace_back(address);
}

}  // namespace engine
