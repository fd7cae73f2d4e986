#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>

#include "platform/os/shared_library.h"

namespace engine {

// SDL2_mixer, opened with dlopen by the window's audio server rather than mapped at start-up:
// with its decoders (MIDI, tracker, Opus, FLAC, MP3) and sound servers it adds tens of
// milliseconds to every start, headless runs included, which never play a sound. Each entry
// has the type of the function it stands for, so calls through it are checked against the
// header we build with.
struct MixerLibrary {
    // Opens the library and resolves every entry; null with the reason when either fails.
    static std::unique_ptr<const MixerLibrary> load(std::string* error);

    decltype(&::Mix_OpenAudio) Mix_OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) Mix_CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) Mix_AllocateChannels = nullptr;
    decltype(&::Mix_QuerySpec) Mix_QuerySpec = nullptr;
    decltype(&::Mix_LoadWAV) Mix_LoadWAV = nullptr;
    decltype(&::Mix_FreeChunk) Mix_FreeChunk = nullptr;
    decltype(&::Mix_PlayChannel) Mix_PlayChannel = nullptr;
    decltype(&::Mix_HaltChannel) Mix_HaltChannel = nullptr;
    decltype(&::Mix_Playing) Mix_Playing = nullptr;
    decltype(&::Mix_Volume) Mix_Volume = nullptr;
    decltype(&::Mix_Pause) Mix_Pause = nullptr;
    decltype(&::Mix_Resume) Mix_Resume = nullptr;

    std::unique_ptr<SharedLibrary> file;
};

}  // namespace engine
