#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// What moving an earlier version's cache found: how many files moved, and each file that
// could not (with the reason), which stays where it was.
struct CacheMove {
    int moved = 0;
    int kept = 0;  // already in the cache under that name: the cache's copy stays
    std::vector<std::string> problems;
};

// Earlier versions cached files (the promotion videos) in <data-dir>/files; they belong in
// the cache directory. Moves each plain file of `earlier` into `cache` (renamed, or copied
// and removed where the two are on different file systems), never over a file the cache
// already holds (the earlier copy is then dropped), and removes `earlier` once it is empty,
// so the move happens once. Half-written files (dot names) are dropped, folders left alone.
// Nothing to do when `earlier` does not exist or is the cache itself.
CacheMove moveEarlierCache(const std::filesystem::path& earlier, const std::filesystem::path& cache);

}  // namespace engine
