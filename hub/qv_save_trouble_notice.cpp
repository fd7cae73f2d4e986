/*
 * Polls the preferences store for save trouble and has the hub show one message per spell of a
 * full disk. The flag told_ ties the two methods together: onUpdate sets it on telling and clears
 * it when saving works, and isBusy reads it to ask for the update that will do either.
 */
#include "hub/qv_save_trouble_notice.h"

#include "hub/qv_utilities.h"
#include "platform/os/translator.h"
#include "platform/platform.h"
#include "platform/storage/preferences_store.h"

namespace tiffinora {

bool QVSaveTroubleNotice::isBusy() const {
    const engine::PreferencesStore* prefs = platform().prefs;
    const engine::SaveTrouble trouble = prefs != nullptr ? prefs->saveTrouble() : engine::SaveTrouble::None;
    // Busy to tell, and once more after saving works again, to be ready to tell again.
    return trouble == engine::SaveTrouble::DiskFull ? !told_ : told_ && trouble == engine::SaveTrouble::None;
}

void QVSaveTroubleNotice::onUpdate() {
    const engine::PreferencesStore* prefs = platform().prefs;
    if (prefs == nullptr) {
        return;
    }
    const engine::SaveTrouble trouble = prefs->saveTrouble();
    if (trouble == engine::SaveTrouble::None) {
        told_ = false;
        return;
    }
    // Trouble of another kind neither tells nor clears the flag, so a full disk that returns after
    // it is not announced twice.
    if (told_ || trouble != engine::SaveTrouble::DiskFull) {
        return;
    }
    const engine::Ref<QVUtilities> hub = QVUtilities::Instance();
    // With no hub yet the flag stays false, so the next update tries again.
    if (!hub) {
        return;
    }
    told_ = true;
    const engine::Translator& translator = *platform().translator;
    hub->ShowMessagePopUp(
        std::string(engine::translated(translator, engine::translatable("Cannot save"))),
        std::string(engine::translated(
            translator, engine::translatable("Your progress cannot be saved: the disk is full"))));
}

}  // namespace tiffinora
