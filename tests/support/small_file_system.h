#pragma once

#include <filesystem>

namespace testing_support {

// Mounts a tmpfs of `kilobytes` on `directory` in a mount namespace of the calling process
// only (in a user namespace of its own first, when it is not root), so call it in a child
// (runInChild). False where the system allows neither.
bool mountSmallFileSystem(const std::filesystem::path& directory, int kilobytes);

// Fills the file system of `path` up with that one file.
void fillUp(const std::filesystem::path& path);

// The exit status of a child that found no small file system to mount.
constexpr int kNoSmallFileSystem = 77;

}  // namespace testing_support
