// Sections, in order (each begins with a "// --- name ---" line):
//   showing          its texts, what it shows each time it opens, every state shown
//   switches         personalised ads, music, effects, language
//   purchases        buying, restoring, what the store answered
//   links and cards  the privacy policy, About, Start again, back inside the corner
//   scene data       references and operations

#include "navigation/grown_ups_corner.h"

#include <fmt/format.h>

#include <algorithm>

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "hub/qv_utilities.h"
#include "navigation/panel_support.h"
#include "navigation/sound_switch.h"
#include "platform/media/picture_shelf.h"
#include "platform/os/console_log.h"
#include "platform/os/translated_format.h"
#include "platform/os/translator.h"
#include "platform/platform.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/preferences_store.h"
#include "platform/store/store.h"
#include "platform/ui/label.h"
#include "services/language_preference.h"
#include "services/purchases.h"
#include "services/user_consent.h"

namespace tiffinora {

using engine::translatable;

namespace {

// xgettext:python-brace-format
constexpr std::string_view kAbout = translatable(
    "Tiffinora {version}\nMade by Glimmerkeep.\nCode, art and sounds: the Tiffinora project authors, MIT "
    "licence.\nFonts: Comfortaa (SIL Open Font Licence 1.1) and DejaVu Sans (Bitstream Vera licence).");

// A label the scene leaves unset is skipped, so callers need no check of their own.
void show(const engine::Ref<engine::Label>& label, std::string text) {
    if (label) {
        label->setText(std::move(text));
    }
}

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->setActive(active);
    }
}

// Each language by its own name, as a speaker looks for it.
std::string languageName(std::string_view code) {
    constexpr std::pair<std::string_view, std::string_view> kNames[] = {{"en", "English"},
                                                                        {"de", "Deutsch"},
                                                                        {"es", "Español"},
                                                                        {"fr", "Français"},
                                                                        {"it", "Italiano"},
                                                                        {"pl", "Polski"},
                                                                        {"pt_BR", "Português (Brasil)"},
                                                                        {"ru", "Русский"},
                                                                        {"tr", "Türkçe"}};
    for (const auto& [known, name] : kNames) {
        if (known == code) {
            return std::string(name);
        }
    }
    // A code outside the table is shown as it stands: "pt_BR" gives "Português (Brasil)", but "nl"
    // would give "nl".
    return std::string(code);
}

}  // namespace

// --- showing --------------------------------------------------------------------------------

std::string GrownUpsCorner::text(std::string_view english) const {
    // Looks the wording up on each call and hands back a string of its own, so no translated text
    // is kept between refreshes.
    return std::string(engine::translated(*platform().translator, english));
}

// The line stays until the next say or the next onShow. Refresh does not touch it, so a handler
// can call the two in either order.
void GrownUpsCorner::say(std::string_view english) {
    show(status, text(english));
}

void GrownUpsCorner::onShow() {
    // Showing the same object a second time would otherwise add another pair of handlers, and one
    // store answer would be handled twice.
    subscriptions_.cancelAll();
    Purchases::Reports& reports = Purchases::ReportsOf(scene());
    // The handlers hold a Ref and test it at each report, so an answer that comes after the corner
    // is gone does nothing.
    const engine::Ref<GrownUpsCorner> self(this);
    subscriptions_.add(reports.PurchaseReported, [self](const engine::PurchaseReport& report) {
        if (GrownUpsCorner* corner = self.get()) {
            corner->reportPurchase(report);
        }
    });
    subscriptions_.add(reports.PurchasesRestored, [self](std::size_t owned) {
        if (GrownUpsCorner* corner = self.get()) {
            // The event carries a count: 0 means the store answered but had nothing to give back.
            // The refresh after it turns the labels of restored products to "yours".
            corner->say(owned == 0 ? translatable("Nothing to restore.")
                                   : translatable("Your purchases are back."));
            corner->Refresh();
        }
    });
    // Each opening starts with both cards closed and an empty status line, whatever was left open
    // or said the last time.
    setActive(about, false);
    setActive(startAgainQuestion, false);
    show(status, "");
    Refresh();
}

void GrownUpsCorner::onDestroy() {
    subscriptions_.cancelAll();
}

// Rewrites the labels from the places where the settings live. The corner keeps no copy of a
// setting, so the switches change the source first and call this last; calling it again with
// nothing changed does no harm.
void GrownUpsCorner::Refresh() {
    const engine::PreferencesStore& prefs = *platform().prefs;
    const auto onOff = [this](bool on) { return text(on ? translatable("On") : translatable("Off")); };
    show(personalisedAdsState, onOff(storedUserConsent(prefs)));
    const engine::Ref<GameManager> game = GameManager::Instance();
    // The two sound switches fall opposite ways when their manager is absent: without a game
    // manager music reads "On", without a sound manager effects read "Off".
    show(musicState, onOff(!(game && game->isSoundPaused)));
    const engine::Ref<SoundManager> sound = SoundManager::Instance();
    show(effectsState, onOff(sound && sound->effectsEnabled()));
    // This is the stored choice, which may be the automatic setting rather than a language code;
    // that one case gets a translated word, the rest a language's own name.
    const std::string language = LanguagePreference::stored(prefs);
    show(languageState, language == LanguagePreference::kAutomatic ? text(translatable("Automatic"))
                                                                   : languageName(language));
    const engine::Ref<Purchases> purchases = Purchases::Instance();
    // A product label takes one of three forms: "Remove ads: yours" when owned, "Remove ads
    // (2.99)" when a price of "2.99" is known, and plain "Remove ads" when the price is empty or
    // there is no purchases object to ask.
    const auto product = [&](const engine::Ref<engine::Label>& label, std::string_view id,
                             std::string_view name) {
        if (purchases && purchases->owns(id)) {
            show(label, fmt::format("{}: {}", text(name), text(translatable("yours"))));
        } else {
            const std::string price = purchases ? purchases->price(id) : std::string();
            show(label, price.empty() ? text(name) : fmt::format("{} ({})", text(name), price));
        }
    };
    product(removeAdsText, Purchases::kRemoveAds, translatable("Remove ads"));
    product(unlockAllText, Purchases::kUnlockAll, translatable("Unlock everything"));
    // The version goes in by name, so a translation may put {version} wherever its sentence needs
    // it.
    show(aboutText, engine::translatedFormat(*platform().translator, kAbout, fmt::arg("version", version)));
}

// --- switches -------------------------------------------------------------------------------

void GrownUpsCorner::TogglePersonalisedAds() {
    playButtonSound();
    // The stored answer decides, not the text on the label: a stored yes makes this tap a no.
    const bool consent = !storedUserConsent(*platform().prefs);
    if (const engine::Ref<QVUtilities> hub = QVUtilities::Instance()) {
        hub->ChangeConsent(consent);
    } else {
        // Without the hub the answer is written straight to the preferences, which is where
        // Refresh reads it back.
        storeUserConsent(*platform().prefs, consent);
    }
    Refresh();
}

void GrownUpsCorner::ToggleMusic() {
    playButtonSound();
    // The change goes through the SoundSwitch on this same object instead of flipping
    // isSoundPaused here. With no such component the tap only clicks and refreshes.
    if (SoundSwitch* music = object().getComponent<SoundSwitch>()) {
        const engine::Ref<GameManager> game = GameManager::Instance();
        // With no game manager the music counts as playing, as in Refresh, so the tap asks for a
        // pause.
        if (game && game->isSoundPaused) {
            music->ResumeSound();
        } else {
            music->PauseSound();
        }
    }
    Refresh();
}

void GrownUpsCorner::ToggleEffects() {
    // The opposite of the manager's present setting is sent, so there is no flag here that could
    // fall out of step with it.
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) {
        sound->SetEffectsEnabled(!sound->effectsEnabled());
    }
    // Heard only when the effects have just come on.
    playButtonSound();
    Refresh();
}

// Steps round a ring: automatic, then each shipped language in list order, then automatic again.
// With en, de and fr shipped, the taps give en, de, fr, automatic.
void GrownUpsCorner::NextLanguage() {
    playButtonSound();
    const std::vector<std::string>& shipped = languages;
    const std::string current = LanguagePreference::stored(*platform().prefs);
    // Automatic is the answer unless a branch below finds a language to move to. That covers an
    // empty list, the last language, and a stored code that is no longer shipped.
    std::string next(LanguagePreference::kAutomatic);
    if (current == LanguagePreference::kAutomatic) {
        next = shipped.empty() ? next : std::string(shipped.front());
    } else {
        const auto at = std::find(shipped.begin(), shipped.end(), current);
        // The first test must come first: stepping on from end() is undefined. The second keeps
        // the last language from reading past the list.
        if (at != shipped.end() && at + 1 != shipped.end()) {
            next = std::string(*(at + 1));
        }
    }
    LanguagePreference::pick(scene(), next);
    Refresh();
}

// --- purchases ------------------------------------------------------------------------------

void GrownUpsCorner::buy(std::string_view productId) {
    playButtonSound();
    if (const engine::Ref<Purchases> purchases = Purchases::Instance()) {
        // Said before the call, so that if the store answers during Buy, the answer replaces this
        // line and not the other way round. The result is not returned here; it comes through the
        // handlers set up in onShow, to reportPurchase.
        say(translatable("Asking the store..."));
        purchases->Buy(std::string(productId));
    }
}

void GrownUpsCorner::BuyRemoveAds() {
    buy(Purchases::kRemoveAds);
}

void GrownUpsCorner::BuyUnlockAll() {
    buy(Purchases::kUnlockAll);
}

void GrownUpsCorner::RestorePurchases() {
    playButtonSound();
    if (const engine::Ref<Purchases> purchases = Purchases::Instance()) {
        // Same order as in buy, for the same reason; here the answer comes through the
        // PurchasesRestored handler.
        say(translatable("Asking the store..."));
        purchases->RestorePurchases();
    }
}

// Only the state of the report is read, so the wording is the same for both products. There is no
// default case: a state added to the enum would leave the earlier status line standing until it
// gets a case here.
void GrownUpsCorner::reportPurchase(const engine::PurchaseReport& report) {
    switch (report.state) {
        case engine::PurchaseState::Purchased:
            say(translatable("Thank you! It is yours."));
            break;
        case engine::PurchaseState::AlreadyOwned:
            say(translatable("You own it already: it is back."));
            break;
        case engine::PurchaseState::Pending:
            say(translatable("Waiting for the payment. It comes as soon as it is paid."));
            break;
        case engine::PurchaseState::Cancelled:
            say(translatable("Nothing was bought."));
            break;
        case engine::PurchaseState::Failed:
            say(translatable("The purchase did not go through. Nothing was charged."));
            break;
    }
    // Runs for each outcome, since a purchase or a regained product changes its label from a price
    // to "yours".
    Refresh();
}

// --- links and cards ------------------------------------------------------------------------

void GrownUpsCorner::OpenPrivacyPolicy() {
    playButtonSound();
    if (const engine::Ref<QVUtilities> hub = QVUtilities::Instance()) {
        hub->Button_PrivacyPolicyLinkClicked();
    }
}

void GrownUpsCorner::ShowAbout() {
    playButtonSound();
    // Fills the About text before the card appears, so it opens with the present wording and
    // version.
    Refresh();
    setActive(about, true);
}

void GrownUpsCorner::HideAbout() {
    playButtonSound();
    setActive(about, false);
}

// Only asks. Nothing is cleared until ConfirmStartAgain, and CancelStartAgain just closes the
// question.
void GrownUpsCorner::StartAgain() {
    playButtonSound();
    setActive(startAgainQuestion, true);
}

void GrownUpsCorner::CancelStartAgain() {
    playButtonSound();
    setActive(startAgainQuestion, false);
}

// Closes at most one card per call, About before the question, and returns true if it did, so a
// caller can tell whether there was something to close.
bool GrownUpsCorner::CloseOpenCard() {
    for (const engine::Ref<engine::SceneObject>& card : {about, startAgainQuestion}) {
        // Asks for the state in the hierarchy, so a card that is switched on under a parent that
        // is off does not count as open.
        if (card && card->activeInHierarchy()) {
            setActive(card, false);
            return true;
        }
    }
    return false;
}

void GrownUpsCorner::ConfirmStartAgain() {
    playButtonSound();
    setActive(startAgainQuestion, false);
    // The choices can be cleared only where there is a game manager; the kept boxes below are
    // removed either way.
    if (const engine::Ref<GameManager> game = GameManager::Instance()) {
        game->lunchboxIndex.clear();
        game->colorIndex.clear();
    }
    // The kept boxes go too: they are the child's, as the choices are.
    engine::PictureShelf& shelf = *platform().boxes;
    for (const std::string& name : shelf.names()) {
        shelf.remove(name);
    }
    platform().log->info("Grown-ups' corner: the game starts again (purchases and consent kept)");
    // No refresh is needed: none of the labels shows what was cleared, and the sound and language
    // settings are left as they were.
    say(translatable("The game starts afresh."));
}

// --- scene data -----------------------------------------------------------------------------

void GrownUpsCorner::visitRefs(engine::RefVisitor& visitor) {
    // A reference added to the corner must be added to this chain too, or the visitor will not
    // reach it.
    visitor(personalisedAdsState)(musicState)(
        effectsState)(languageState)(removeAdsText)(unlockAllText)(status)(aboutText)(about)(startAgainQuestion);
}

const engine::OperationTable& GrownUpsCorner::operations() const {
    // Starts from the panel's own table, so these operations add to it. The call must stay
    // qualified with BasePanel: a plain operations() would come back into this function while the
    // static is still being built.
    static const engine::OperationTable table =
        engine::OperationTable(&BasePanel::operations())
            .add("TogglePersonalisedAds", &GrownUpsCorner::TogglePersonalisedAds)
            .add("ToggleMusic", &GrownUpsCorner::ToggleMusic)
            .add("ToggleEffects", &GrownUpsCorner::ToggleEffects)
            .add("NextLanguage", &GrownUpsCorner::NextLanguage)
            .add("BuyRemoveAds", &GrownUpsCorner::BuyRemoveAds)
            .add("BuyUnlockAll", &GrownUpsCorner::BuyUnlockAll)
            .add("RestorePurchases", &GrownUpsCorner::RestorePurchases)
            .add("OpenPrivacyPolicy", &GrownUpsCorner::OpenPrivacyPolicy)
            .add("ShowAbout", &GrownUpsCorner::ShowAbout)
            .add("HideAbout", &GrownUpsCorner::HideAbout)
            .add("StartAgain", &GrownUpsCorner::StartAgain)
            .add("ConfirmStartAgain", &GrownUpsCorner::ConfirmStartAgain)
            .add("CancelStartAgain", &GrownUpsCorner::CancelStartAgain);
    return table;
}

}  // namespace tiffinora
