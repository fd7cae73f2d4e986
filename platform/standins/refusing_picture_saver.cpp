#include "platform/standins/refusing_picture_saver.h"

namespace engine {

SavedPicture RefusingPictureSaver::save(const Scene&, const Rect&, const std::string&) {
    return {{}, "no folder keeps pictures here"};
}

}  // namespace engine
