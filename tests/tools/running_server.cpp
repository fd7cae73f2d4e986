/*
 * Starts the server program for a test and finds out where it listens. The server gets port 0, so
 * the system picks a free port and tests can run side by side; the constructor then reads the
 * chosen port from the first line the server prints. That line is used up there, and nextLogLine
 * gives those after it.
 */
#include "tests/tools/running_server.h"

#include <fstream>
#include <regex>
#include <stdexcept>

namespace tiffinora::testing {

namespace {

std::vector<std::string> serverArguments(const std::filesystem::path& root, std::vector<std::string> extra) {
    std::vector<std::string> all = {"--root", root.string(), "--port", "0"};
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
}

}  // namespace

void writeBelow(const std::filesystem::path& root, const std::filesystem::path& relative,
                std::string_view bytes) {
    std::filesystem::create_directories((root / relative).parent_path());
    std::ofstream file(root / relative, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

RunningServer::RunningServer(const std::filesystem::path& root, std::vector<std::string> extra)
    : process_(kServerProgram, serverArguments(root, std::move(extra))) {
    // Waiting for the address also means that no test connects before the server has announced
    // itself. If this throws, process_ is already built and is destroyed with its child.
    const std::optional<std::string> line = process_.readLine(std::chrono::seconds(10));
    if (!line) {
        throw std::runtime_error("the server printed no address");
    }
    std::smatch match;
    if (!std::regex_search(*line, match, std::regex(R"(http://127\.0\.0\.1:(\d+)/GSrvrsControl/)"))) {
        throw std::runtime_error("unexpected first line: " + *line);
    }
    port_ = std::stoi(match[1].str());
    base_ = "http://127.0.0.1:" + match[1].str() + "/GSrvrsControl/";
}

std::optional<std::string> RunningServer::nextLogLine() {
    return process_.readLine(std::chrono::seconds(5));
}

}  // namespace tiffinora::testing
