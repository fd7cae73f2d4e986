/*
 * Saves a drawing of a scene as a PNG, under a free name in the saver's folder or at an exact
 * path. save() first reserves a name by creating an empty file, then passes that path to saveTo(),
 * which renders the scene and writes the picture over it. When that fails, save() tries to remove
 * the reserved file, so that no empty picture stays behind.
 */
#include "platform/sdl/offscreen_picture_saver.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/sdl/offscreen_renderer.h"

namespace engine {

namespace {

// Creates `file` empty unless something of that name is there already: the name is ours
// from then on. False with errno set when it cannot.
bool claimName(const std::filesystem::path& file) {
    // O_EXCL makes the check and the creation one step, so two processes saving at once cannot
    // both take the same name.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

// Enough for many pictures within one second; a folder that refuses more is full of them.
constexpr int kMostNamesTried = 1000;

}  // namespace

OffscreenPictureSaver::OffscreenPictureSaver(std::filesystem::path folder, ConsoleLog* log)
    : folder_(std::move(folder)), log_(log) {}

OffscreenPictureSaver::~OffscreenPictureSaver() = default;

SavedPicture OffscreenPictureSaver::save(const Scene& scene, const Rect& area, const std::string& stem) {
    SavedPicture result;
    std::error_code made;
    std::filesystem::create_directories(folder_, made);
    if (made) {
        result.error = "cannot make the folder " + folder_.string() + ": " + made.message();
        return result;
    }
    // With the stem "photo" the names tried are "photo.png", "photo 2.png", "photo 3.png" and so
    // on. A taken name leads to the next one; a different failure ends the search.
    for (int number = 1; number <= kMostNamesTried && result.file.empty(); ++number) {
        const std::string name = number == 1 ? stem : stem + " " + std::to_string(number);
        const std::filesystem::path candidate = folder_ / (name + ".png");
        if (claimName(candidate)) {
            result.file = candidate;
        } else if (errno != EEXIST) {
            result.error = "cannot write in " + folder_.string() + ": " + std::strerror(errno);
            return result;
        }
    }
    if (result.file.empty()) {
        result.error = "every name for '" + stem + "' is taken in " + folder_.string();
        return result;
    }
    const SavedPicture drawn = saveTo(scene, area, result.file);
    if (!drawn.ok()) {
        std::error_code ignored;
        std::filesystem::remove(result.file, ignored);
    }
    return drawn;
}

SavedPicture OffscreenPictureSaver::saveTo(const Scene& scene, const Rect& area,
                                           const std::filesystem::path& file) {
    if (!renderer_) {
        renderer_ = std::make_unique<OffscreenRenderer>(log_);
    }
    // If the renderer could not be made, this draws nothing and savePng returns false, so the
    // failure still reaches the caller.
    renderer_->render(scene);
    if (!renderer_->savePng(file, area)) {
        return {{}, "cannot write the picture " + file.string()};
    }
    return {file, {}};
}

}  // namespace engine
