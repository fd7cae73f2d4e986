/*
 * Both saves ignore their arguments and answer at once with an empty first field and a fixed
 * reason.
 */
#include "platform/standins/refusing_picture_saver.h"

namespace engine {

SavedPicture RefusingPictureSaver::save(const Scene&, const Rect&, const std::string&) {
    return {{}, "this run keeps no pictures"};
}

SavedPicture RefusingPictureSaver::saveTo(const Scene&, const Rect&, const std::filesystem::path&) {
    return {{}, "this run keeps no pictures"};
}

}  // namespace engine
