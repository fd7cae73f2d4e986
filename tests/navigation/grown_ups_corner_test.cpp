// Sections, in order (each begins with a "// --- name ---" line):
//   fixture                 the corner over the running game, its labels and the locks
//   the corner and consent  the way in and out, personalised ads told to every network
//   purchases               both bought, every outcome, a missed purchase, restore
//   settings                music and effects, language, Start again, privacy policy

#include <algorithm>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "hub/qv_utilities.h"
#include "navigation/game_navigation_controller.h"
#include "platform/storage/preferences_store.h"
#include "platform/ui/label.h"
#include "services/language_preference.h"
#include "services/parental_gate.h"
#include "services/purchases.h"
#include "tests/support/screens_fixture.h"

namespace tiffinora {
namespace {

using GameState = GameNavigationController::GameState;

// --- fixture --------------------------------------------------------------------------------
// The corner over the running game: the sandbox ads and the sandbox store behind it.
class GrownUpsCornerTest : public testing::ScreensFixture {
  protected:
    // Adds to its own copy of the overrides, switches the grown-up question off and starts the
    // game, so the tap below leads straight into the corner. Tests that need the question itself,
    // or that play before entering, call startGame() instead.
    void open(std::vector<std::string> overrides = {}) {
        overrides.push_back("game.parentalGate=off");
        startGame(overrides);
        tap("MainMenuPanel/GrownUpsButton");
        step();
    }
    std::string label(std::string_view path) const {
        return find(path).getComponent<engine::Label>()->text();
    }
    std::string state(std::string_view row) const {
        return label("GrownUpsCorner/" + std::string(row) + "/Text");
    }
    // Every lock key of every catalog holds "False".
    bool everythingUnlocked() const {
        // Stops at the first locked item, lunchboxes first and then the food catalogs; an empty
        // catalog counts as unlocked.
        for (const BaseItem& item : manager().lunchboxDictionary) {
            if (item.isLocked()) {
                return false;
            }
        }
        for (const Catalog& catalog : manager().foodCatalogs) {
            if (std::any_of(catalog.begin(), catalog.end(),
                            [](const BaseItem& item) { return item.isLocked(); })) {
                return false;
            }
        }
        return true;
    }
    // Counts grant lines in the log of the current run. The tests rely on restart() beginning a
    // new count, so 0 after a restart means that nothing was granted anew.
    std::size_t granted(std::string_view product) const {
        return log.count("Purchase granted: " + std::string(product));
    }
};

// --- the corner and consent -----------------------------------------------------------------
TEST_F(GrownUpsCornerTest, TheButtonAsksAGrownUpFirstAndBackAndCloseLeaveTheCorner) {
    startGame();
    tap("MainMenuPanel/GrownUpsButton");
    step();
    ASSERT_NE(hub().parentalGate.get(), nullptr);
    EXPECT_TRUE(hub().parentalGate->isAsking());
    EXPECT_FALSE(isActive("Camera/GrownUpsCorner"));
    hub().parentalGate->Button_CloseClicked();
    step();

    // Starts over with the question off, since the first half has shown that it stands in the way.
    // Then both ways out, the back key and the Close button, are tried in turn.
    open();
    EXPECT_EQ(navigation().navigationHistory(),
              (std::vector{GameState::MainMenu, GameState::GrownUpsCorner}));
    EXPECT_TRUE(isActive("Camera/GrownUpsCorner"));
    pressBack();
    step();
    EXPECT_EQ(navigation().NavigationStackPeek(), GameState::MainMenu);
    tap("MainMenuPanel/GrownUpsButton");
    step();
    tap("GrownUpsCorner/Close");
    step();
    EXPECT_FALSE(isActive("Camera/GrownUpsCorner"));
}

TEST_F(GrownUpsCornerTest, BackClosesAnOpenCardBeforeTheCorner) {
    for (const char* card : {"About", "StartAgain"}) {
        SCOPED_TRACE(card);
        open();
        tap(std::string("GrownUpsCorner/") + card);
        // The buttons and what they open are named differently: "StartAgain" opens
        // "StartAgainQuestion". card is a char pointer, so it is compared through a std::string; a
        // plain == between pointers would compare addresses.
        const std::string shown = std::string("GrownUpsCorner/") +
                                  (card == std::string("About") ? "AboutCard" : "StartAgainQuestion");
        ASSERT_TRUE(isActive(shown));
        // The first press is used up by the card and leaves the corner open; the second pops the
        // corner from the history.
        pressBack();
        step();
        EXPECT_FALSE(isActive(shown));
        EXPECT_TRUE(isActive("Camera/GrownUpsCorner"));
        pressBack();
        step();
        EXPECT_FALSE(isActive("Camera/GrownUpsCorner"));
        EXPECT_EQ(navigation().NavigationStackPeek(), GameState::MainMenu);
    }
}

// Withdrawing is as easy as giving: the stored answer follows at once and each network is
// told the answer it may use, which with ads for children is never personalised.
TEST_F(GrownUpsCornerTest, PersonalisedAdsSwitchesTheStoredAnswerAndTellsEachNetwork) {
    // Two full rounds, with the game started again in each. The first ends with consent stored as
    // 1, so the second also begins at "On".
    for (const std::string childDirected : {"false", "true"}) {
        restart();
        open({"ads.childDirected=" + childDirected});
        ASSERT_TRUE(waitForRewardedVideo());
        EXPECT_EQ(state("PersonalisedAds"), "On");
        tap("GrownUpsCorner/PersonalisedAds");
        // The default of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(prefs->getInt("USERCONSENT", -1), 0);
        EXPECT_EQ(state("PersonalisedAds"), "Off");
        EXPECT_EQ(ads->mediation().consent(), false);
        EXPECT_EQ(ads->vendor().metaData("gdpr", "consent"), "false");
        tap("GrownUpsCorner/PersonalisedAds");
        // The stored answer and the answer told can differ. With childDirected "true" the key
        // holds 1, yet personalised is false, so the mediation gets false and the vendor's consent
        // entry reads "false"; with childDirected "false" both are told yes.
        EXPECT_EQ(prefs->getInt("USERCONSENT", -1), 1);
        const bool personalised = childDirected == "false";
        EXPECT_EQ(ads->mediation().consent(), personalised) << childDirected;
        EXPECT_EQ(ads->vendor().metaData("gdpr", "consent"), personalised ? "true" : "false");
        EXPECT_EQ(ads->vendor().metaData("privacy", "childDirected"), childDirected);
        EXPECT_EQ(ads->mediation().childDirected(), !personalised);
        EXPECT_TRUE(log.contains(std::string("QVIronSourceImplementation told: personalised ads ") +
                                 (personalised ? "yes" : "no")));
        EXPECT_TRUE(log.contains("sandbox ads: mediation SDK told consent"));
    }
}

// --- purchases ------------------------------------------------------------------------------
TEST_F(GrownUpsCornerTest, BuyingBothEndsTheAdsUnlocksEverythingAndARestartKeepsThem) {
    open();
    ASSERT_TRUE(waitForRewardedVideo());
    ASSERT_TRUE(ads->mediation().bannerShown());
    EXPECT_EQ(label("GrownUpsCorner/RemoveAds/Text"), "Remove ads ($2.99)");
    EXPECT_EQ(label("GrownUpsCorner/UnlockAll/Text"), "Unlock everything ($4.99)");
    tap("GrownUpsCorner/RemoveAds");
    // The second purchase is begun before the first has been answered, so both are under way
    // together and each must still reach its own grant.
    tap("GrownUpsCorner/UnlockAll");
    stepSeconds(1.1);
    EXPECT_EQ(prefs->getInt("showAds", -1), 0);
    EXPECT_EQ(prefs->getInt("purchase.removeAds", 0), 1);
    EXPECT_EQ(prefs->getInt("purchase.unlockAll", 0), 1);
    EXPECT_FALSE(ads->mediation().bannerShown());
    EXPECT_TRUE(everythingUnlocked());
    EXPECT_EQ(label("GrownUpsCorner/RemoveAds/Text"), "Remove ads: yours");
    EXPECT_EQ(label("GrownUpsCorner/Status"), "Thank you! It is yours.");

    // No interstitial after it: the colour panel asks for one, none is requested or shown.
    tap("GrownUpsCorner/Close");
    step();
    // Requests made before this point may include interstitials asked for while ads were still on,
    // so the loop below begins at this index and judges just the later ones.
    const std::size_t requestsBefore = ads->mediation().requests().size();
    tap("MainMenuPanel/PlayButton");
    tap("SelectionScene/Shapes/2");
    stepSeconds(60);
    EXPECT_FALSE(log.contains("IronSource interstitial on screen"));
    EXPECT_FALSE(ads->mediation().adOnScreen());
    for (std::size_t i = requestsBefore; i < ads->mediation().requests().size(); ++i) {
        EXPECT_NE(ads->mediation().requests()[i].first, "interstitial");
    }
    EXPECT_EQ(navigation().NavigationStackPeek(), GameState::ColorSelectionScene)
        << "a locked shape would not go on";

    restart();
    step(2);
    EXPECT_EQ(prefs->getInt("showAds", -1), 0);
    EXPECT_TRUE(everythingUnlocked());
    EXPECT_EQ(granted("removeAds") + granted("unlockAll"), 0u) << "granted once, not again at the start";
}

TEST_F(GrownUpsCornerTest, CancelFailPendingAndAlreadyOwnedEachSayHowItWentAndGrantOnlyWhatIsPaid) {
    // A row holds the sandbox store's outcome, the status expected after 1.1 seconds, and whether
    // the purchase is granted by then and after 5 seconds more. For "pending:5" that means no
    // grant at 1.1 seconds and one at 6.1.
    const struct {
        std::string outcome;
        std::string status;
        bool grantedAfterAnswer;
        bool grantedLater;
    } cases[] = {
        {"cancel", "Nothing was bought.", false, false},
        {"fail", "The purchase did not go through. Nothing was charged.", false, false},
        {"pending:5", "Waiting for the payment. It comes as soon as it is paid.", false, true},
        {"already-owned", "You own it already: it is back.", true, true},
    };
    for (const auto& c : cases) {
        // Each case has to start from nothing: the store's ledger file and the game's preferences
        // both remember purchases, and leaving either would let one case's grant leak into the
        // next.
        restart();
        std::filesystem::remove(storeLedger);
        prefs->deleteAll();
        // deleteAll() also wiped the consent answer, which is put back before open() starts the
        // game.
        prefs->setInt(QVUtilities::kUserConsentKey, 1);
        open({"store.sandbox.removeAds=" + c.outcome});
        tap("GrownUpsCorner/RemoveAds");
        EXPECT_EQ(label("GrownUpsCorner/Status"), "Asking the store...");
        stepSeconds(1.1);
        EXPECT_EQ(label("GrownUpsCorner/Status"), c.status) << c.outcome;
        // Comparing truth values makes a case without a grant fail if something was granted after
        // all. showAds defaults to 1 here, so a missing key reads as ads still on.
        EXPECT_EQ(prefs->getInt("purchase.removeAds", 0) == 1, c.grantedAfterAnswer) << c.outcome;
        EXPECT_EQ(prefs->getInt("showAds", 1) == 0, c.grantedAfterAnswer) << c.outcome;
        stepSeconds(5);
        EXPECT_EQ(prefs->getInt("purchase.removeAds", 0) == 1, c.grantedLater) << c.outcome;
        EXPECT_EQ(granted("removeAds"), c.grantedLater ? 1u : 0u) << c.outcome;
        EXPECT_EQ(prefs->getInt("purchase.unlockAll", 0), 0) << c.outcome;
    }
}

// A purchase the store has recorded but the game never stored (the process ended between the
// two) is granted at the next start; a report that comes again grants nothing twice.
TEST_F(GrownUpsCornerTest, APaidPurchaseTheGameMissedIsGrantedAtTheNextStartAndNeverTwice) {
    open();
    tap("GrownUpsCorner/UnlockAll");
    stepSeconds(1.1);
    ASSERT_EQ(granted("unlockAll"), 1u);
    // The game's record is lost, the store's stays.
    restart();
    prefs->deleteKey("purchase.unlockAll");
    // Locking the lunchboxes again makes everythingUnlocked() false until the grant is repeated;
    // without this the later check would pass on the old keys.
    for (BaseItem& item : manager().lunchboxDictionary) {
        prefs->setString(item.lockKey(), "True");
    }
    restart();
    step(2);
    EXPECT_EQ(prefs->getInt("purchase.unlockAll", 0), 1);
    EXPECT_TRUE(everythingUnlocked());
    EXPECT_EQ(granted("unlockAll"), 1u);

    tap("MainMenuPanel/GrownUpsButton");
    step();
    // Buying and restoring in a row gives the store two more occasions to report the same product,
    // on top of the one at the start, and the count must stay at 1.
    tap("GrownUpsCorner/UnlockAll");
    tap("GrownUpsCorner/Restore");
    stepSeconds(1.1);
    EXPECT_EQ(label("GrownUpsCorner/Status"), "You own it already: it is back.");
    EXPECT_EQ(granted("unlockAll"), 1u) << "granted once in this run, whatever the store repeats";
}

TEST_F(GrownUpsCornerTest, RestoreSaysWhetherAnythingWasOwned) {
    open();
    // A restore is answered within one step, while a purchase needs the 1.1 seconds below. The
    // same button gives two different texts, depending on whether the store holds a purchase.
    tap("GrownUpsCorner/Restore");
    step();
    EXPECT_EQ(label("GrownUpsCorner/Status"), "Nothing to restore.");
    tap("GrownUpsCorner/RemoveAds");
    stepSeconds(1.1);
    tap("GrownUpsCorner/Restore");
    step();
    EXPECT_EQ(label("GrownUpsCorner/Status"), "Your purchases are back.");
}

// The music switch is the game's one sound switch; the effects have their own, and the music
// plays on without them.
// --- settings -------------------------------------------------------------------------------
TEST_F(GrownUpsCornerTest, MusicAndEffectsAreSwitchedApartAndStored) {
    open();
    // Effects go off first, so that the tap on Music that follows has to be silent; it would
    // otherwise click.
    tap("GrownUpsCorner/Effects");
    EXPECT_EQ(state("Effects"), "Off");
    EXPECT_EQ(prefs->getInt(std::string(SoundManager::kEffectsEnabledKey), -1), 0);
    EXPECT_TRUE(soundsOf([&] { tap("GrownUpsCorner/Music"); }).empty()) << "no click without effects";
    EXPECT_EQ(state("Music"), "Off");
    EXPECT_TRUE(manager().isSoundPaused);
    EXPECT_EQ(prefs->getInt("soundEnabled", -1), 0);
    tap("GrownUpsCorner/Music");
    EXPECT_EQ(prefs->getInt("soundEnabled", -1), 1);
    EXPECT_FALSE(manager().isSoundPaused);
    // The tap that turns effects on is itself heard, so the switch must take hold before the click
    // is played.
    const std::vector<std::string> clicks = soundsOf([&] { tap("GrownUpsCorner/Effects"); });
    EXPECT_TRUE(contains(clicks, "sounds/click"));
    EXPECT_EQ(state("Effects"), "On");

    // Leaves music off and effects on, so the restart must bring back two different answers and
    // cannot pass by resetting both to one default.
    tap("GrownUpsCorner/Music");
    restart();
    step();
    EXPECT_TRUE(manager().isSoundPaused) << "the music switch is kept";
    EXPECT_EQ(prefs->getInt(std::string(SoundManager::kEffectsEnabledKey), -1), 1);
}

TEST_F(GrownUpsCornerTest, LanguageGoesFromAutomaticThroughEachShippedLanguageAndIsStored) {
    open();
    EXPECT_EQ(state("Language"), "Automatic");
    std::vector<std::string> picked;
    LanguagePreference::LanguagePicked(*scene).subscribe([&](const std::string& l) { picked.push_back(l); });
    tap("GrownUpsCorner/Language");
    tap("GrownUpsCorner/Language");
    EXPECT_EQ(picked, (std::vector<std::string>{"en", "de"}));
    EXPECT_EQ(prefs->getString("language"), "de");
    EXPECT_EQ(state("Language"), "Deutsch");
    // Seven more languages, then automatic again.
    for (int i = 0; i < 8; ++i) {
        tap("GrownUpsCorner/Language");
    }
    EXPECT_EQ(prefs->getString("language"), "auto");
    EXPECT_EQ(state("Language"), "Automatic");
}

TEST_F(GrownUpsCornerTest, StartAgainAsksOnceMoreClearsTheBoxesAndKeepsPurchasesAndConsent) {
    startGame({"game.parentalGate=off"});
    finishABox();
    tap("FinalButtons/HomeButton");
    stepSeconds(0.5);
    ASSERT_EQ(boxes->names().size(), 1u);
    tap("MainMenuPanel/GrownUpsButton");
    step();
    tap("GrownUpsCorner/RemoveAds");
    stepSeconds(1.1);
    // Set by hand so that both have something to lose: "No" must leave them as they are, and "Yes"
    // must empty them.
    manager().lunchboxIndex = "2";
    manager().colorIndex = "3";
    tap("GrownUpsCorner/StartAgain");
    EXPECT_TRUE(isActive("GrownUpsCorner/StartAgainQuestion"));
    tap("StartAgainQuestion/No");
    EXPECT_FALSE(isActive("GrownUpsCorner/StartAgainQuestion"));
    EXPECT_EQ(manager().lunchboxIndex, "2");
    EXPECT_EQ(boxes->names().size(), 1u);
    tap("GrownUpsCorner/StartAgain");
    tap("StartAgainQuestion/Yes");
    EXPECT_EQ(manager().lunchboxIndex, "");
    EXPECT_EQ(manager().colorIndex, "");
    EXPECT_TRUE(boxes->names().empty());
    EXPECT_EQ(prefs->getInt("purchase.removeAds", 0), 1);
    EXPECT_EQ(prefs->getInt("USERCONSENT", -1), 1);

    tap("GrownUpsCorner/About");
    EXPECT_NE(label("AboutCard/Text").find("Tiffinora "), std::string::npos);
    EXPECT_NE(label("AboutCard/Text").find("Glimmerkeep"), std::string::npos);
    tap("AboutCard/Close");
    EXPECT_FALSE(isActive("GrownUpsCorner/AboutCard"));
}

TEST_F(GrownUpsCornerTest, PrivacyPolicyOpensThePublishersPage) {
    open();
    tap("GrownUpsCorner/PrivacyPolicy");
    step();
    // The fixture's opener notes what it is asked to open, so the test sees that one tap opens
    // exactly one address. Just the "http" part is checked, not which page it is.
    ASSERT_EQ(urlOpener.opened().size(), 1u);
    EXPECT_NE(urlOpener.opened()[0].find("http"), std::string::npos);
}

}  // namespace
}  // namespace tiffinora
