#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace tiffinora::testing {

// The development server (build/bin/tiffinora-server) on a free loopback port of its own,
// serving `root`; stopped when this goes.
class DevServerProcess {
  public:
    explicit DevServerProcess(const std::filesystem::path& root);

    // The server base the game's hub.baseUrl takes, ending in "GSrvrsControl/".
    const std::string& baseUrl() const { return baseUrl_; }
    // Every request line the server has logged so far, oldest first; waits up to `quiet` for
    // one more line before it answers.
    const std::vector<std::string>& requestLines(
        std::chrono::milliseconds quiet = std::chrono::milliseconds(300));

    static std::filesystem::path sampleRoot();

  private:
    testing_support::ChildProcess process_;
    std::string baseUrl_;
    std::vector<std::string> lines_;
};

}  // namespace tiffinora::testing
