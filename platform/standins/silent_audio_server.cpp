/*
 * Each clip request makes a new clip of length 0, and voice numbers count up from 1.
 */
#include "platform/standins/silent_audio_server.h"

#include <string>

namespace engine {

AudioClipHandle SilentAudioServer::clip(std::string_view name) {
    return std::make_shared<const AudioClip>(AudioClip{std::string(name), 0});
}

VoiceId SilentAudioServer::play(const AudioClip&, bool, bool, float) {
    return ++lastVoice_;
}

}  // namespace engine
