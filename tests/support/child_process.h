#pragma once

#include <sys/types.h>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// Runs a program with its standard output and error captured. Destroying a running child
// ends it (SIGTERM, then waits for it).
class ChildProcess {
  public:
    struct Outcome {
        int exitCode = -1;  // -1 when ended by a signal
        std::string out;
        std::string err;
    };

    ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of standard output without its newline; nullopt at its end or when none
    // arrives within the timeout.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);
    // Sends `signal` to the child: SIGKILL ends it at once, as a phone's system ends an app.
    void sendSignal(int signal);
    // Waits for the child to end by itself and collects the rest of its output.
    Outcome finish();

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string pendingOut_;
};

}  // namespace testing_support
