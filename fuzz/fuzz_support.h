#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace tiffinora::fuzzing {

// The fuzzer's bytes as text.
inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Stops the run on a broken rule: the message goes to stderr and the abort makes libFuzzer
// keep the input as a crash.
[[noreturn]] void fail(std::string_view what);

// Checks a rule the code under test promises; fails with `what` when it does not hold.
inline void check(bool holds, std::string_view what) {
    if (!holds) {
        fail(what);
    }
}

// Replaces the file's contents with `bytes`; fails the run when that is impossible, because
// then the target would test nothing.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tiffinora::fuzzing
