#include "game/game_manager.h"

#include "game/data_provider.h"
#include "game/player.h"
#include "platform/scene/ref_visitor.h"

namespace tiffinora {

void GameManager::onCreate() {
    if (scene().countWithTag(kTag) < 2) {
        scene().keepAlive(object());
    } else {
        // A duplicate from a later scene load. It goes at the end of the frame; until then the
        // steps below still run on it, as its catalogs are harmless.
        scene().destroy(object());
    }
    if (const engine::Ref<GameManager> single = Instance()) {
        single->isSoundPaused = false;
    }
    lunchboxDictionary = DataProvider::GetLunchboxDictionary();
    burgersDictionary = DataProvider::GetBurgersDictionary();
    chipsDictionary = DataProvider::GetChipsDictionary();
    hotdogsDictionary = DataProvider::GetHotdogsDictionary();
    ketchupsDictionary = DataProvider::GetKetchupsDictionary();
    sandwichesDictionary = DataProvider::GetSandwichesDictionary();
    adonsDictionary = DataProvider::GetAdonsDictionary();
    chocolatesDictionary = DataProvider::GetChocolatesDictionary();
    cookiesDictionary = DataProvider::GetCookiesDictionary();
    cupcakesDictionary = DataProvider::GetCupcakesDictionary();
    donutsDictionary = DataProvider::GetDonutsDictionary();
    spoonsDictionary = DataProvider::GetSpoonsDictionary();
    milkDictionary = DataProvider::GetMilkDictionary();
}

void GameManager::onDestroy() {
    if (scene().countWithTag(kTag) == 0) {
        setApplicationIsQuitting(true);
    }
}

void GameManager::PauseGame() {
    isPaused = true;
    scene().setTimeScale(0);
}

void GameManager::UnPauseGame() {
    isPaused = false;
    scene().setTimeScale(1);
}

void GameManager::visitRefs(engine::RefVisitor& visitor) {
    visitor(player);
}

const engine::OperationTable& GameManager::operations() const {
    static const engine::OperationTable table = engine::OperationTable()
                                                    .add("PauseGame", &GameManager::PauseGame)
                                                    .add("UnPauseGame", &GameManager::UnPauseGame);
    return table;
}

}  // namespace tiffinora
