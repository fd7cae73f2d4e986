/*
 * Plays named sounds as numbered voices on the mixer's channels. Construction brings up SDL's
 * audio subsystem, an output device, the mixer library and the mixer's own output in that order,
 * and stops at the first failure with `open_` still false, which makes `play` return 0. `clip`
 * records a name's file and length, and `play` reads the samples, takes a channel and writes a
 * fresh voice id into `channelVoices_`. The later calls look the voice up in that table, so an id
 * whose channel has gone to a newer voice finds nothing and changes nothing.
 */
#include "platform/desktop/mixer_audio_server.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/mixer_library.h"
#include "platform/media/resource_store.h"
#include "platform/media/wav_header.h"
#include "platform/os/console_log.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSamples = 1024;
}  // namespace

MixerAudioServer::MixerAudioServer(ResourceStore& store, ConsoleLog& log) : store_(store), log_(log) {
    const auto silent = [&](const std::string& reason) {
        log_.warning("No audio output (" + reason + "); the game plays silent");
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        silent(SDL_GetError());
        return;
    }
    // Set before the steps that may return early, so the destructor quits the subsystem even when
    // no device or library was found.
    audioStarted_ = true;
    // Where the sound system lists no output device, one is opened first as the mixer would
    // open it (any change allowed): where it does not open, the mixer and the decoders it maps
    // are never loaded, and a machine without a sound card pays only this try. Where devices
    // are listed the mixer opens one itself: closing a trial device waits for its thread.
    if (SDL_GetNumAudioDevices(0) <= 0) {
        SDL_AudioSpec wanted{};
        wanted.freq = kFrequency;
        wanted.format = MIX_DEFAULT_FORMAT;
        wanted.channels = kOutputChannels;
        wanted.samples = kChunkSamples;
        SDL_AudioSpec obtained{};
        const SDL_AudioDeviceID trial =
            SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_ANY_CHANGE);
        if (trial == 0) {
            silent(SDL_GetError());
            return;
        }
        SDL_CloseAudioDevice(trial);
    }
    std::string error;
    mixer_ = MixerLibrary::load(&error);
    if (!mixer_) {
        silent(error);
        return;
    }
    if (mixer_->Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSamples) != 0) {
        silent(SDL_GetError());
        return;
    }
    open_ = true;
    mixer_->Mix_AllocateChannels(kChannels);
    // Both tables are indexed by mixer channel. A voice of 0 marks a channel not yet used or
    // stopped, which is why real ids start at 1.
    channelVoices_.assign(kChannels, 0);
    channelVolumes_.assign(kChannels, MIX_MAX_VOLUME);
}

// The order matters: channels are halted before their chunks are freed, because a playing channel
// still reads from its chunk, and the mixer is closed before the subsystem beneath it.
MixerAudioServer::~MixerAudioServer() {
    if (open_) {
        mixer_->Mix_HaltChannel(-1);
    }
    for (auto& [name, loaded] : clips_) {
        if (loaded.chunk != nullptr) {
            mixer_->Mix_FreeChunk(loaded.chunk);
        }
    }
    if (open_) {
        mixer_->Mix_CloseAudio();
    }
    if (audioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// A known name returns the handle made the first time. A missing sound is not stored, so asking
// for it again searches and warns again.
AudioClipHandle MixerAudioServer::clip(std::string_view name) {
    if (const auto it = clips_.find(name); it != clips_.end()) {
        return it->second.clip;
    }
    const std::optional<std::filesystem::path> file = store_.soundPath(name);
    if (!file) {
        log_.warning("Missing sound '" + std::string(name) + "'");
        return nullptr;
    }
    // The samples are read when the clip first plays: a scene names every sound it may play,
    // and most of them never play on its first frame, or at all.
    const double seconds = open_ ? wavSeconds(*file).value_or(0) : 0;
    // The length is 0 when no device is open or the header gives none.
    auto made = std::make_shared<AudioClip>(AudioClip{std::string(name), seconds});
    clips_.emplace(std::string(name), LoadedClip{made, *file});
    return made;
}

// Needs a loaded mixer, so `play` checks `open_` before calling. A failed read is remembered in
// `unreadable`, and later plays neither retry nor warn.
Mix_Chunk* MixerAudioServer::samplesOf(LoadedClip& loaded) {
    if (loaded.chunk == nullptr && !loaded.unreadable) {
        loaded.chunk = mixer_->Mix_LoadWAV(loaded.file.c_str());
        loaded.unreadable = loaded.chunk == nullptr;
        if (loaded.unreadable) {
            log_.warning("Cannot read sound '" + loaded.clip->name + "': " + SDL_GetError());
        }
    }
    return loaded.chunk;
}

VoiceId MixerAudioServer::play(const AudioClip& clip, bool loop, bool muted, float volume) {
    const auto it = clips_.find(clip.name);
    if (!open_ || it == clips_.end()) {
        return 0;
    }
    Mix_Chunk* samples = samplesOf(it->second);
    if (samples == nullptr) {
        return 0;
    }
    // Channel -1 asks for any free one, and a loop count of -1 repeats endlessly. With all 32
    // channels busy the result is negative and the sound is dropped.
    const int channel = mixer_->Mix_PlayChannel(-1, samples, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelVoices_.size())) {
        return 0;
    }
    // Scales 0..1 to the mixer's range and rounds: with a maximum of 128, 0.3 gives 38.4 and so
    // 38, while 1.7 is clamped to 128.
    const int level = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // Kept even when the voice starts muted, so that `setMuted` can bring this level back.
    channelVolumes_[static_cast<std::size_t>(channel)] = level;
    mixer_->Mix_Volume(channel, muted ? 0 : level);
    // Pausing all channels affects those playing at that moment, so a voice started during a
    // global pause has to be paused by itself.
    if (paused_) {
        mixer_->Mix_Pause(channel);
    }
    const VoiceId voice = nextVoice_++;
    channelVoices_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

// Voice 0 is turned away first, because it would otherwise match the first unused channel.
int MixerAudioServer::channelOf(VoiceId voice) const {
    if (voice == 0) {
        return -1;
    }
    for (std::size_t i = 0; i < channelVoices_.size(); ++i) {
        if (channelVoices_[i] == voice) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void MixerAudioServer::stop(VoiceId voice) {
    const int channel = channelOf(voice);
    if (channel >= 0) {
        mixer_->Mix_HaltChannel(channel);
        channelVoices_[static_cast<std::size_t>(channel)] = 0;
    }
}

void MixerAudioServer::setMuted(VoiceId voice, bool muted) {
    const int channel = channelOf(voice);
    if (channel >= 0) {
        mixer_->Mix_Volume(channel, muted ? 0 : channelVolumes_[static_cast<std::size_t>(channel)]);
    }
}

bool MixerAudioServer::isPlaying(VoiceId voice) const {
    const int channel = channelOf(voice);
    // A voice that ran to its end keeps its table entry until the channel is reused, so the mixer
    // is asked as well.
    return channel >= 0 && mixer_->Mix_Playing(channel) != 0;
}

void MixerAudioServer::setGlobalPause(bool paused) {
    // Stored before the device check, so `globalPause` answers correctly without a device too.
    paused_ = paused;
    if (!open_) {
        return;
    }
    if (paused) {
        mixer_->Mix_Pause(-1);
    } else {
        mixer_->Mix_Resume(-1);
    }
}

}  // namespace engine
