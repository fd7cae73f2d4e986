/*
 * Opens the mixer library at run time and fills a table of pointers to its functions. Loading is
 * all or nothing: the caller gets a table with each entry set, or null. The library handle is
 * stored in the same object as the pointers, so they share one lifetime and a pointer copied out
 * must not outlive the table.
 */
#include "platform/desktop/mixer_library.h"

namespace engine {

std::unique_ptr<const MixerLibrary> MixerLibrary::load(std::string* error) {
    auto library = std::make_unique<MixerLibrary>();
    MixerLibrary& l = *library;
    // The soname of every SDL2_mixer 2 release.
    l.file = SharedLibrary::open("libSDL2_mixer-2.0.so.0", error);
    if (!l.file) {
        return nullptr;
    }
    const SharedLibrary& file = *l.file;
    // The chain stops at the first entry that does not resolve, so no later lookup runs that could
    // replace its reason in `error`.
    const bool complete = file.resolve("Mix_OpenAudio", &l.Mix_OpenAudio, error) &&
                          file.resolve("Mix_CloseAudio", &l.Mix_CloseAudio, error) &&
                          file.resolve("Mix_AllocateChannels", &l.Mix_AllocateChannels, error) &&
                          file.resolve("Mix_QuerySpec", &l.Mix_QuerySpec, error) &&
                          file.resolve("Mix_LoadWAV", &l.Mix_LoadWAV, error) &&
                          file.resolve("Mix_FreeChunk", &l.Mix_FreeChunk, error) &&
                          file.resolve("Mix_PlayChannel", &l.Mix_PlayChannel, error) &&
                          file.resolve("Mix_HaltChannel", &l.Mix_HaltChannel, error) &&
                          file.resolve("Mix_Playing", &l.Mix_Playing, error) &&
                          file.resolve("Mix_Volume", &l.Mix_Volume, error) &&
                          file.resolve("Mix_Pause", &l.Mix_Pause, error) &&
                          file.resolve("Mix_Resume", &l.Mix_Resume, error);
    if (!complete) {
        return nullptr;
    }
    return library;
}

}  // namespace engine
