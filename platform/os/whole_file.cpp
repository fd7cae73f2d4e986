/*
 * Loads a file into a string, opening it at the end to learn its size.
 */
#include "platform/os/whole_file.h"

#include <algorithm>
#include <fstream>

namespace engine {

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    // A failed tellg gives -1, which must not become a huge size.
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
