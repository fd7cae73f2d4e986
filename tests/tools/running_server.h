#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/child_process.h"

namespace tiffinora::testing {

inline const std::string kServerProgram = std::string(TIFFINORA_BIN_DIR) + "/tiffinora-server";

// Writes `bytes` to `relative` below `root`, making the folders on the way.
void writeBelow(const std::filesystem::path& root, const std::filesystem::path& relative,
                std::string_view bytes);

// The server binary on a free loopback port, ended when this goes.
class RunningServer {
  public:
    explicit RunningServer(const std::filesystem::path& root, std::vector<std::string> extra = {});

    int port() const { return port_; }
    std::string url(std::string_view path) const { return base_ + std::string(path); }
    std::optional<std::string> nextLogLine();

  private:
    testing_support::ChildProcess process_;
    int port_ = 0;
    std::string base_;
};

}  // namespace tiffinora::testing
