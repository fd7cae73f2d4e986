/*
 * Starts the development server and learns its address from the first line it prints. Later lines
 * are taken as request lines and gathered in lines_.
 */
#include "tests/support/dev_server_process.h"

#include <regex>
#include <stdexcept>

namespace tiffinora::testing {

namespace {

std::vector<std::string> serverArguments(const std::filesystem::path& root) {
    // Port 0 lets the system pick a free port, so servers running side by side do not clash; the
    // real number comes from the printed address.
    return {"--root", root.string(), "--port", "0"};
}

}  // namespace

DevServerProcess::DevServerProcess(const std::filesystem::path& root)
    : process_(std::string(TIFFINORA_BIN_DIR) + "/tiffinora-server", serverArguments(root)) {
    const std::optional<std::string> first = process_.readLine(std::chrono::seconds(10));
    std::smatch match;
    if (!first ||
        !std::regex_search(*first, match, std::regex(R"(http://127\.0\.0\.1:\d+/GSrvrsControl/)"))) {
        throw std::runtime_error("the development server did not say where it listens: " +
                                 first.value_or("(nothing)"));
    }
    baseUrl_ = match[0].str();
}

const std::vector<std::string>& DevServerProcess::requestLines(std::chrono::milliseconds quiet) {
    // The quiet time starts anew with each line, so the wait ends only after a pause that long or
    // at the end of the output.
    while (const std::optional<std::string> line = process_.readLine(quiet)) {
        lines_.push_back(*line);
    }
    return lines_;
}

std::filesystem::path DevServerProcess::sampleRoot() {
    return std::filesystem::path(TIFFINORA_SOURCE_DIR) / "tools/dev_server/root";
}

}  // namespace tiffinora::testing
