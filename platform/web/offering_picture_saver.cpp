/*
 * Saves through the wrapped offscreen saver, offers the file to the page only if that worked, and
 * returns the saver's result unchanged.
 */
#include "platform/web/offering_picture_saver.h"

extern "C" void tiffinora_web_offer_file(const char* path, const char* name);

namespace engine {

SavedPicture OfferingPictureSaver::save(const Scene& scene, const Rect& area, const std::string& stem) {
    SavedPicture saved = pictures_.save(scene, area, stem);
    if (saved.ok()) {
        tiffinora_web_offer_file(saved.file.c_str(), saved.file.filename().c_str());
    }
    return saved;
}

}  // namespace engine
