/*
 * Accepts a file that is regular, opens and holds at least one byte, then answers with a blank
 * stream that is not given the file.
 */
#include "platform/headless/state_video_server.h"

#include <fstream>

#include "platform/standins/blank_video_server.h"

namespace engine {

std::unique_ptr<VideoStream> StateVideoServer::open(const std::filesystem::path& file, std::string* error) {
    std::error_code ignored;
    std::ifstream in(file, std::ios::binary);
    // The peek catches empty files, which open without an error.
    if (!std::filesystem::is_regular_file(file, ignored) || !in ||
        in.peek() == std::ifstream::traits_type::eof()) {
        if (error != nullptr) {
            *error = "no readable file at " + file.string();
        }
        return nullptr;
    }
    return blankVideoStream();
}

}  // namespace engine
