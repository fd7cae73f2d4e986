#include "platform/media/image_library.h"

#include <memory>

#include "platform/os/shared_library.h"

namespace engine {

namespace {

struct Loaded {
    std::unique_ptr<SharedLibrary> file;  // none in the browser, which links the library
    ImageLibrary entries;
    bool ready = false;
    std::string error;
};

Loaded load() {
    Loaded loaded;
#ifdef __EMSCRIPTEN__
    loaded.entries = ImageLibrary{&::IMG_Init, &::IMG_LoadPNG_RW, &::IMG_LoadJPG_RW, &::IMG_SavePNG};
#else
    // The soname of the header we build with.
    loaded.file = SharedLibrary::open("libSDL2_image-2.0.so.0", &loaded.error);
    if (!loaded.file) {
        loaded.error = "cannot load the picture library: " + loaded.error;
        return loaded;
    }
    const SharedLibrary& file = *loaded.file;
    ImageLibrary& l = loaded.entries;
    if (!file.resolve("IMG_Init", &l.Init, &loaded.error) ||
        !file.resolve("IMG_LoadPNG_RW", &l.LoadPNG_RW, &loaded.error) ||
        !file.resolve("IMG_LoadJPG_RW", &l.LoadJPG_RW, &loaded.error) ||
        !file.resolve("IMG_SavePNG", &l.SavePNG, &loaded.error)) {
        loaded.file.reset();
        return loaded;
    }
#endif
    loaded.entries.Init(IMG_INIT_PNG | IMG_INIT_JPG);
    loaded.ready = true;
    return loaded;
}

}  // namespace

const ImageLibrary* ImageLibrary::shared(std::string* error) {
    // Initialised once, thread-safely, by the first picture of the process.
    static const Loaded loaded = load();
    if (!loaded.ready) {
        if (error != nullptr) {
            *error = loaded.error;
        }
        return nullptr;
    }
    return &loaded.entries;
}

}  // namespace engine
