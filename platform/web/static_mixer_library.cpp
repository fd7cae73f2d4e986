#include "platform/desktop/mixer_library.h"

namespace engine {

// In the browser SDL2_mixer is linked in (there is nothing to open): every entry is the
// function itself, and the library has no file.
std::unique_ptr<const MixerLibrary> MixerLibrary::load(std::string*) {
    auto library = std::make_unique<MixerLibrary>();
    library->Mix_OpenAudio = &::Mix_OpenAudio;
    library->Mix_CloseAudio = &::Mix_CloseAudio;
    library->Mix_AllocateChannels = &::Mix_AllocateChannels;
    library->Mix_QuerySpec = &::Mix_QuerySpec;
    library->Mix_LoadWAV = &::Mix_LoadWAV;
    library->Mix_FreeChunk = &::Mix_FreeChunk;
    library->Mix_PlayChannel = &::Mix_PlayChannel;
    library->Mix_HaltChannel = &::Mix_HaltChannel;
    library->Mix_Playing = &::Mix_Playing;
    library->Mix_Volume = &::Mix_Volume;
    library->Mix_Pause = &::Mix_Pause;
    library->Mix_Resume = &::Mix_Resume;
    return library;
}

}  // namespace engine
