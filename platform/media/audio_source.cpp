/*
 * Plays a component's sounds through the platform's audio server and remembers them by voice id.
 * There is one main voice, with 0 for none, and a list of overlapping one-shots; muting and
 * disabling reach both. Without a server no sound is started.
 */
#include "platform/media/audio_source.h"

#include <algorithm>

#include "platform/scene/scene.h"

namespace engine {

AudioServer* AudioSource::server() const {
    return platform().audio;
}

void AudioSource::play() {
    AudioServer* audio = server();
    if (audio == nullptr) {
        return;
    }
    // The old voice is stopped before its id is overwritten; otherwise a looping one would play on
    // with nothing left to stop it by.
    if (voice_ != 0) {
        audio->stop(voice_);
        voice_ = 0;
    }
    if (clip) {
        voice_ = audio->play(*clip, loop, mute_);
    }
}

void AudioSource::stop() {
    if (AudioServer* audio = server(); audio != nullptr && voice_ != 0) {
        audio->stop(voice_);
    }
    voice_ = 0;
}

void AudioSource::playOneShot(const AudioClipHandle& oneShot) {
    AudioServer* audio = server();
    if (audio == nullptr || !oneShot) {
        return;
    }
    // Clearing out ended voices before each addition keeps the list from growing with every sound
    // played.
    forgetEndedOneShots();
    oneShots_.push_back(audio->play(*oneShot, false, mute_));
}

bool AudioSource::isPlaying() const {
    const AudioServer* audio = server();
    return audio != nullptr && voice_ != 0 && audio->isPlaying(voice_);
}

void AudioSource::setMute(bool mute) {
    // Stored even without a server, since later voices start with this value.
    mute_ = mute;
    AudioServer* audio = server();
    if (audio == nullptr) {
        return;
    }
    forgetEndedOneShots();
    if (voice_ != 0) {
        audio->setMuted(voice_, mute);
    }
    for (const VoiceId oneShot : oneShots_) {
        audio->setMuted(oneShot, mute);
    }
}

void AudioSource::onEnable() {
    if (playOnAwake && voice_ == 0) {
        play();
    }
}

void AudioSource::onDisable() {
    AudioServer* audio = server();
    if (audio == nullptr) {
        return;
    }
    stop();
    for (const VoiceId oneShot : oneShots_) {
        audio->stop(oneShot);
    }
    oneShots_.clear();
}

// Callers must have checked that there is a server.
void AudioSource::forgetEndedOneShots() {
    AudioServer* audio = server();
    std::erase_if(oneShots_, [&](VoiceId id) { return !audio->isPlaying(id); });
}

}  // namespace engine
