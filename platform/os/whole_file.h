#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The bytes of `file`, read with one read of its size; nullopt when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

}  // namespace engine
