/*
 * Simulates playback by bookkeeping alone. Starting a voice writes it to the history and, if it
 * has any time to run, to the list of playing voices; advance() then counts the one-shots down and
 * drops those that are over. Voice ids only grow, which keeps the playing list sorted and lets the
 * other calls find a voice by binary search. Clips are made once per name and shared from then on.
 */
#include "platform/headless/recording_audio_server.h"

#include <algorithm>

#include "platform/media/resource_store.h"
#include "platform/media/wav_header.h"
#include "platform/os/console_log.h"

namespace engine {

namespace {

// The length of a sound file, from its header: exact for WAV; other formats count as one
// second.
double soundSeconds(const std::filesystem::path& file) {
    // A file whose length cannot be read also counts as one second, so its one-shot ends after
    // advance() has been given 1.0 in total.
    return wavSeconds(file).value_or(1.0);
}

}  // namespace

RecordingAudioServer::RecordingAudioServer(ResourceStore* store, ConsoleLog* log, std::size_t historyLength)
    : store_(store), log_(log != nullptr ? *log : ownLog_), historyLength_(historyLength) {}

AudioClipHandle RecordingAudioServer::addClip(std::string name, double seconds) {
    // The name is copied here because the next line moves it into the key. A second clip of the
    // same name replaces the first in the map, while handles already given out keep the old one
    // alive.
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
        // A miss is not remembered, so asking again looks in the store again and repeats the
        // warning.
        log_.warning("Missing sound '" + std::string(name) + "'");
        return nullptr;
    }
    return addClip(std::string(name), soundSeconds(*file));
}

VoiceId RecordingAudioServer::play(const AudioClip& clip, bool loop, bool muted, float volume) {
    // Counting up before use makes the first id 1 and leaves 0 to mean no voice.
    const VoiceId id = ++lastId_;
    history_.push_back(Voice{id, clip.name, loop, muted, volume, elapsed_});
    // With a length of 1024, the 1025th voice pushes out the first; a length of 0 keeps no
    // history.
    while (history_.size() > historyLength_) {
        history_.pop_front();
    }
    // A one-shot of no length is over as it starts.
    if (loop || clip.seconds > 0) {
        playing_.push_back(Sounding{id, loop, muted, clip.seconds});
    }
    return id;
}

template <typename Playing>
auto* RecordingAudioServer::findIn(Playing& playing, VoiceId id) {
    const auto found =
        std::lower_bound(playing.begin(), playing.end(), id,
                         [](const Sounding& voice, VoiceId wanted) { return voice.id < wanted; });
    return found != playing.end() && found->id == id ? &*found : nullptr;
}

void RecordingAudioServer::stop(VoiceId id) {
    if (const Sounding* found = findIn(playing_, id)) {
        // The pointer's distance from the start of the data is the voice's index. Erasing keeps
        // the order that findIn relies on.
        playing_.erase(playing_.begin() + (found - playing_.data()));
    }
}

void RecordingAudioServer::setMuted(VoiceId id, bool muted) {
    if (Sounding* found = findIn(playing_, id)) {
        found->muted = muted;
    }
}

bool RecordingAudioServer::isPlaying(VoiceId id) const {
    return findIn(playing_, id) != nullptr;
}

bool RecordingAudioServer::isAudible(VoiceId id) const {
    const Sounding* found = findIn(playing_, id);
    return found != nullptr && !found->muted && !paused_;
}

void RecordingAudioServer::advance(double seconds) {
    // The clock moves before the pause is looked at, so it counts paused time while the voices
    // keep what they have left.
    elapsed_ += seconds;
    if (paused_) {
        return;
    }
    for (Sounding& voice : playing_) {
        if (!voice.loop) {
            voice.remaining -= seconds;
        }
    }
    // A clip of 0.5 seconds is at 0 after two steps of 0.25 and goes in the second one.
    std::erase_if(playing_, [](const Sounding& voice) { return !voice.loop && voice.remaining <= 0; });
}

std::vector<std::string> RecordingAudioServer::played() const {
    std::vector<std::string> names;
    names.reserve(history_.size());
    for (const Voice& voice : history_) {
        names.push_back(voice.clip);
    }
    return names;
}

}  // namespace engine
