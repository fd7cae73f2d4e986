/*
 * Turns taps on the main menu into panels pushed on the navigation controller or into links that
 * leave the game. Showing the panel reports the screen, starts the menu music and places the
 * keyboard's focus. The table from operations() lists the handlers by name. The grown-ups' corner
 * uses two of them: one puts the question to the parental gate, the other is handed over as the
 * action that opens the corner. Hub and controller are looked up at each use and tested for null.
 */
#include "navigation/main_menu_panel.h"

#include "hub/qv_utilities.h"
#include "navigation/panel_support.h"
#include "navigation/screen_focus.h"
#include "platform/os/translator.h"
#include "platform/platform.h"
#include "platform/scene/ref_visitor.h"

namespace tiffinora {

namespace {
constexpr std::string_view kGrownUpsPurpose =
    engine::translatable("The answer opens the grown-ups' corner: settings and purchases.");
}  // namespace

void MainMenuPanel::onShow() {
    if (const engine::Ref<QVUtilities> hub = QVUtilities::Instance()) {
        hub->LogScreen(kScreenName);
        hub->HideCrossPromo();
    }
    playScreenMusic(ScreenMusic::Menu);
    focusOn(*this, playButton.get());
}

void MainMenuPanel::OnClickPlay() {
    playButtonSound();
    if (const engine::Ref<GameNavigationController> navigation = GameNavigationController::Instance()) {
        navigation->PushPanel(GameNavigationController::GameState::SelectionScene);
    }
}

void MainMenuPanel::OnClickMyBoxes() {
    playButtonSound();
    if (const engine::Ref<GameNavigationController> navigation = GameNavigationController::Instance()) {
        navigation->PushPanel(GameNavigationController::GameState::BoxShelf);
    }
}

void MainMenuPanel::OnClickMoreGames() {
    playButtonSound();
    openAddress(*this, publisherPageAddress());
}

void MainMenuPanel::OnClickFeedBack() {
    playButtonSound();
    openAddress(*this, gameStorePageAddress());
}

void MainMenuPanel::OnClickGrownUps() {
    playButtonSound();
    if (const engine::Ref<QVUtilities> hub = QVUtilities::Instance()) {
        // The action is bound by name, so the string has to stay equal to the one operations()
        // registers. The purpose is translated at the tap and so follows the language of that
        // moment.
        hub->AskParentalGate(BoundAction(*this, "OpenGrownUpsCorner"),
                             std::string(engine::translated(*platform().translator, kGrownUpsPurpose)),
                             "the grown-ups' corner");
    } else {
        OpenGrownUpsCorner();
    }
}

void MainMenuPanel::OpenGrownUpsCorner() {
    if (const engine::Ref<GameNavigationController> navigation = GameNavigationController::Instance()) {
        navigation->PushPanel(GameNavigationController::GameState::GrownUpsCorner);
    }
}

void MainMenuPanel::visitRefs(engine::RefVisitor& visitor) {
    visitor(musicOn)(musicOff)(playButton);
}

const engine::OperationTable& MainMenuPanel::operations() const {
    // Built once, on the first call, and shared by every copy of the panel. The qualified call
    // reaches the base table directly; an unqualified one would re-enter this function while the
    // table is still being built.
    static const engine::OperationTable table =
        engine::OperationTable(&BasePanel::operations())
            .add("OnClickPlay", &MainMenuPanel::OnClickPlay)
            .add("OnClickMyBoxes", &MainMenuPanel::OnClickMyBoxes)
            .add("OnClickMoreGames", &MainMenuPanel::OnClickMoreGames)
            .add("OnClickFeedBack", &MainMenuPanel::OnClickFeedBack)
            .add("OnClickGrownUps", &MainMenuPanel::OnClickGrownUps)
            .add("OpenGrownUpsCorner", &MainMenuPanel::OpenGrownUpsCorner);
    return table;
}

}  // namespace tiffinora
