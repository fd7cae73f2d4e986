#include "navigation/main_menu_panel.h"

#include "hub/qv_utilities.h"
#include "navigation/panel_support.h"
#include "navigation/screen_focus.h"
#include "platform/scene/ref_visitor.h"

namespace tiffinora {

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

void MainMenuPanel::visitRefs(engine::RefVisitor& visitor) {
    visitor(musicOn)(musicOff)(playButton);
}

const engine::OperationTable& MainMenuPanel::operations() const {
    static const engine::OperationTable table = engine::OperationTable(&BasePanel::operations())
                                                    .add("OnClickPlay", &MainMenuPanel::OnClickPlay)
                                                    .add("OnClickMyBoxes", &MainMenuPanel::OnClickMyBoxes)
                                                    .add("OnClickMoreGames", &MainMenuPanel::OnClickMoreGames)
                                                    .add("OnClickFeedBack", &MainMenuPanel::OnClickFeedBack);
    return table;
}

}  // namespace tiffinora
