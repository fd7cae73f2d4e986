/*
 * Aborts the run on a broken rule and writes input files, where a failed write counts as a broken
 * rule too.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace tiffinora::fuzzing {

void fail(std::string_view what) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error is in the stream's state before the check
    // reads it.
    stream.close();
    check(static_cast<bool>(stream), "cannot write " + path.string());
}

}  // namespace tiffinora::fuzzing
