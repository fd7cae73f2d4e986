#include "platform/headless/recording_audio_server.h"

#include "platform/media/resource_store.h"
#include "platform/media/wav_header.h"
#include "platform/os/console_log.h"

namespace engine {

namespace {

// The length of a sound file, from its header: exact for WAV; other formats count as one
// second.
double soundSeconds(const std::filesystem::path& file) {
    return wavSeconds(file).value_or(1.0);
}

}  // namespace

RecordingAudioServer::RecordingAudioServer(ResourceStore* store, ConsoleLog* log)
    : store_(store), log_(log) {}

AudioClipHandle RecordingAudioServer::addClip(std::string name, double seconds) {
    auto made = std::make_shared<AudioClip>(AudioClip{name, seconds});
    clips_[std::move(name)] = made;
    return made;
}

AudioClipHandle RecordingAudioServer::clip(std::string_view name) {
    if (const auto it = clips_.find(name); it != clips_.end()) {
        return it->second;
    }
    const std::optional<std::filesystem::path> file =
        store_ != nullptr ? store_->soundPath(name) : std::nullopt;
    if (!file) {
        if (log_ != nullptr) {
            log_->warning("Missing sound '" + std::string(name) + "'");
        }
        return nullptr;
    }
    return addClip(std::string(name), soundSeconds(*file));
}

VoiceId RecordingAudioServer::play(const AudioClip& clip, bool loop, bool muted) {
    Voice voice;
    voice.id = voices_.size() + 1;
    voice.clip = clip.name;
    voice.loop = loop;
    voice.muted = muted;
    voice.remaining = clip.seconds;
    voices_.push_back(voice);
    return voice.id;
}

RecordingAudioServer::Voice* RecordingAudioServer::find(VoiceId id) {
    return id >= 1 && id <= voices_.size() ? &voices_[id - 1] : nullptr;
}

const RecordingAudioServer::Voice* RecordingAudioServer::voice(VoiceId id) const {
    return id >= 1 && id <= voices_.size() ? &voices_[id - 1] : nullptr;
}

void RecordingAudioServer::stop(VoiceId id) {
    if (Voice* found = find(id)) {
        found->stopped = true;
    }
}

void RecordingAudioServer::setMuted(VoiceId id, bool muted) {
    if (Voice* found = find(id)) {
        found->muted = muted;
    }
}

bool RecordingAudioServer::isPlaying(VoiceId id) const {
    const Voice* found = voice(id);
    return found != nullptr && !found->stopped && (found->loop || found->remaining > 0);
}

bool RecordingAudioServer::isAudible(VoiceId id) const {
    const Voice* found = voice(id);
    return isPlaying(id) && !found->muted && !paused_;
}

void RecordingAudioServer::advance(double seconds) {
    if (paused_) {
        return;
    }
    for (Voice& voice : voices_) {
        if (!voice.stopped && !voice.loop) {
            voice.remaining -= seconds;
        }
    }
}

std::vector<std::string> RecordingAudioServer::played() const {
    std::vector<std::string> names;
    names.reserve(voices_.size());
    for (const Voice& voice : voices_) {
        names.push_back(voice.clip);
    }
    return names;
}

}  // namespace engine
