/*
 * Turns the source's settings into voices on the platform's audio server and keeps their ids, so
 * that later calls can stop, mute or query them. The source's own clip has one id, voice_, where 0
 * means none; one-shots collect in oneShots_. Both kinds begin in start(), which passes the
 * current mute along.
 */
#include "platform/playback/audio_source.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/os/console_log.h"
#include "platform/platform.h"

namespace engine {

AudioServer& AudioSource::server() const {
    return *platform().audio;
}

void AudioSource::play() {
    AudioServer& audio = server();
    if (voice_ != 0) {
        audio.stop(voice_);
        voice_ = 0;
    }
    if (clip) {
        voice_ = start(*clip, loop, volume);
    }
}

void AudioSource::stop() {
    if (voice_ != 0) {
        server().stop(voice_);
    }
    voice_ = 0;
}

void AudioSource::playOneShot(const AudioClipHandle& oneShot, float level) {
    if (!oneShot) {
        return;
    }
    // Nothing tells the source that a one-shot has ended, so without this sweep the list would
    // grow with each sound.
    forgetEndedOneShots();
    oneShots_.push_back(start(*oneShot, false, level));
}

VoiceId AudioSource::start(const AudioClip& sound, bool looping, float level) {
    if (ConsoleLog& log = *platform().log; log.debugging()) {
        log.debug(fmt::format("sound {} volume {:.2f}{}{}", sound.name, level, looping ? " looping" : "",
                              mute_ ? " muted" : ""));
    }
    return server().play(sound, looping, mute_, level);
}

bool AudioSource::isPlaying() const {
    // voice_ keeps its id after the clip ends by itself, so the server is asked as well.
    return voice_ != 0 && server().isPlaying(voice_);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    AudioServer& audio = server();
    forgetEndedOneShots();
    if (voice_ != 0) {
        audio.setMuted(voice_, mute);
    }
    for (const VoiceId oneShot : oneShots_) {
        audio.setMuted(oneShot, mute);
    }
}

void AudioSource::onEnable() {
    // onDisable leaves voice_ at 0, so enabling the source again starts the clip afresh.
    if (playOnAwake && voice_ == 0) {
        play();
    }
}

void AudioSource::onDisable() {
    AudioServer& audio = server();
    stop();
    for (const VoiceId oneShot : oneShots_) {
        audio.stop(oneShot);
    }
    oneShots_.clear();
}

void AudioSource::forgetEndedOneShots() {
    AudioServer& audio = server();
    std::erase_if(oneShots_, [&](VoiceId id) { return !audio.isPlaying(id); });
}

}  // namespace engine
