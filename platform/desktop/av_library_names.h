#pragma once

#include <string>

namespace engine {

// The shared objects of the video decoder, opened by name when the first video plays.
struct AvLibraryNames {
    std::string avformat;
    std::string avcodec;
    std::string avutil;
    std::string swscale;

    // The sonames of the headers the game is built with.
    static AvLibraryNames installed();
};

}  // namespace engine
