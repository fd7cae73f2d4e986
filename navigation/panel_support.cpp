/*
 * Helpers the screens call for sounds, store links, reading a choice from text, console lines and
 * tween restarts. They keep no state of their own: sound goes through the SoundManager instance,
 * store details and links through the QVUtilities hub, and messages to the console of the calling
 * behaviour. Without a sound manager the sound helpers do nothing, and without a hub the addresses
 * are built for Google Play with an empty bundle.
 */
#include "navigation/panel_support.h"

#include <charconv>

#include "audio/sound_manager.h"
#include "hub/qv_utilities.h"
#include "platform/os/console_log.h"
#include "platform/platform.h"
#include "platform/ui/tweener.h"
#include "services/store_address.h"

namespace tiffinora {

void playButtonSound() {
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) {
        sound->PlayButtonSound();
    }
}

void playScreenMusic(ScreenMusic music) {
    const engine::Ref<SoundManager> sound = SoundManager::Instance();
    if (!sound) {
        return;
    }
    switch (music) {
        case ScreenMusic::Menu:
            sound->PlayMenuBackgroundSound();
            break;
        case ScreenMusic::Building:
            sound->PlayBackgroundSound();
            break;
        case ScreenMusic::End:
            sound->PlayEndGameSound();
            break;
    }
    // Comes after the switch, because the call above picks the track that is to be started.
    sound->StartMusic();
}

std::string gameStorePageAddress() {
    const engine::Ref<QVUtilities> hub = QVUtilities::Instance();
    if (hub == nullptr) {
        return storePageAddress(AndroidTarget::GooglePlay, {});
    }
    // The store the build is made for: a Play address means nothing on an Amazon device.
    return storePageAddress(hub->androidTarget, hub->gameBundle);
}

std::string publisherPageAddress() {
    const engine::Ref<QVUtilities> hub = QVUtilities::Instance();
    if (hub == nullptr) {
        // The two-argument overload, not a call back into this function, which takes no arguments.
        return tiffinora::publisherPageAddress(AndroidTarget::GooglePlay, {});
    }
    return tiffinora::publisherPageAddress(hub->androidTarget, hub->gameBundle);
}

void openAddress(const engine::Behaviour& caller, std::string_view address) {
    const engine::Ref<QVUtilities> hub = QVUtilities::Instance();
    if (hub == nullptr) {
        caller.platform().log->error("no services hub to open \"" + std::string(address) + "\" through");
        return;
    }
    hub->OpenExternalLink(std::string(address));
}

std::optional<std::size_t> indexOfChoice(const engine::Behaviour& caller, std::string_view number,
                                         std::size_t count, std::string_view what) {
    long long value = 0;
    const char* end = number.data() + number.size();
    // from_chars skips no leading blanks and reports overflow as an error, and `stop == end`
    // refuses trailing characters. With a count of 5, "3" gives 2, while "", "0", "6" and "3a"
    // give nothing.
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    if (error == std::errc() && stop == end && value >= 1 &&
        static_cast<unsigned long long>(value) <= count) {
        return static_cast<std::size_t>(value - 1);
    }
    caller.platform().log->error(std::string(what) + " has no entry for '" + std::string(number) +
                                 "'; it is left as it is");
    return std::nullopt;
}

void showView(const engine::Behaviour& caller, std::string_view view) {
    // The line is put together only while debugging, so a normal run does not pay for the string.
    if (engine::ConsoleLog& log = *caller.platform().log; log.debugging()) {
        log.debug("view " + std::string(view));
    }
}

void restartForward(engine::Tweener* tween) {
    if (tween != nullptr) {
        // Forwards first, so that the reset goes to the start value whichever way it ran last.
        tween->playForward();
        tween->resetToBeginning();
    }
}

}  // namespace tiffinora
