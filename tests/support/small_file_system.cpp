/*
 * Gives a test a tiny disk that can really run full: mountSmallFileSystem() moves the process into
 * a private mount namespace and mounts a tmpfs there, and fillUp() then uses up its space.
 */
#include "tests/support/small_file_system.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/support/killed_store.h"

namespace testing_support {

bool mountSmallFileSystem(const std::filesystem::path& directory, int kilobytes) {
    // Read before unshare(), because inside the new user namespace the ids are unmapped until the
    // maps are written.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (uid != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return false;
        }
        // Without this, the kernel refuses an unprivileged process's gid_map.
        writeFileBytes("/proc/self/setgroups", "deny");
        writeFileBytes("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
        writeFileBytes("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    } else if (unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    // Nothing mounted here may reach the namespace the tests run in.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return false;
    }
    const std::string options = "size=" + std::to_string(kilobytes) + "k";
    return mount("tmpfs", directory.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

void fillUp(const std::filesystem::path& path) {
    const std::string block(4096, 'f');
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // Flushing each block makes a full disk show at once instead of hiding in the stdio buffer.
    while (file != nullptr && std::fwrite(block.data(), 1, block.size(), file) == block.size() &&
           std::fflush(file) == 0) {
    }
    if (file != nullptr) {
        std::fclose(file);
    }
}

}  // namespace testing_support
