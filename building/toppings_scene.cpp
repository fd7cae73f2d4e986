#include "building/toppings_scene.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "building/locked_item_feedback.h"
#include "game/game_manager.h"
#include "hub/qv_utilities.h"
#include "navigation/panel_support.h"
#include "platform/media/picture_saver.h"
#include "platform/media/resource_store.h"
#include "platform/os/console_log.h"
#include "platform/os/local_clock.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/widget.h"
#include "presentation/emit_shine_particles.h"
#include "presentation/sign.h"

namespace tiffinora {

using engine::SceneObject;
using GameState = GameNavigationController::GameState;

const std::array<ToppingsScene::Category, ToppingsScene::kCategoryCount> ToppingsScene::kCategories = {{
    {"burgers", &GameManager::burgersDictionary, &ToppingsScene::burgersList, &ToppingsScene::burgerTxt,
     &ToppingsScene::burgerPos, "burgers/", false},
    {"chips", &GameManager::chipsDictionary, &ToppingsScene::chipsList, &ToppingsScene::chipsTxt,
     &ToppingsScene::chipsPos, "chips/", false},
    {"hot dogs", &GameManager::hotdogsDictionary, &ToppingsScene::hotdogsList, &ToppingsScene::hotdogTxt,
     &ToppingsScene::hotdogPos, "hotdogs/", false},
    {"sandwiches", &GameManager::sandwichesDictionary, &ToppingsScene::sandwichesList,
     &ToppingsScene::sandwichTxt, &ToppingsScene::sandwichPos, "sandwiches/", false},
    {"ketchups", &GameManager::ketchupsDictionary, &ToppingsScene::ketchupsList, &ToppingsScene::ketchupTxt,
     nullptr, "ketchups/", false},
    {"add-ons", &GameManager::adonsDictionary, &ToppingsScene::adonsList, &ToppingsScene::adonTxt, nullptr,
     "adons/", true},
    {"chocolates", &GameManager::chocolatesDictionary, &ToppingsScene::chocolatesList,
     &ToppingsScene::chocolateTxt, nullptr, "chocolates/", true},
    {"cookies", &GameManager::cookiesDictionary, &ToppingsScene::cookiesList, &ToppingsScene::cookiesTxt,
     &ToppingsScene::cookiesPos, "cookies/", false},
    {"cupcakes", &GameManager::cupcakesDictionary, &ToppingsScene::cupcakesList, &ToppingsScene::cupcakeTxt,
     &ToppingsScene::cupcakesPos, "cupcakes/", false},
    {"donuts", &GameManager::donutsDictionary, &ToppingsScene::donutsList, &ToppingsScene::donutTxt,
     &ToppingsScene::donutPos, "donuts/", false},
    {"spoons", &GameManager::spoonsDictionary, &ToppingsScene::spoonsList, &ToppingsScene::spoonTxt, nullptr,
     "spoons/", false},
    {"milk", &GameManager::milkDictionary, &ToppingsScene::milkList, &ToppingsScene::milkTxt, nullptr,
     "drinks/", true},
}};

// --- start-up and overlays -------------------------------------------------------------------

void ToppingsScene::onShow() {
    if (const engine::Ref<QVUtilities> hub = QVUtilities::Instance()) {
        hub->LogScreen(kScreenName);
        hub->HideCrossPromo();
    }
    playScreenMusic(ScreenMusic::Building);
    if (const engine::Ref<GameManager> manager = GameManager::Instance()) {
        const auto shape =
            indexOfChoice(*this, manager->lunchboxIndex, lunchBoxes.size(), "The toppings' lunchboxes");
        if (SceneObject* box = shape ? lunchBoxes[*shape].get() : nullptr) {
            box->setActive(true);
            const auto colour =
                indexOfChoice(*this, manager->colorIndex, box->childCount(), "The lunchbox's colours");
            if (colour) {
                box->child(*colour)->setActive(true);
            }
        }
    }
    refreshAllLocks();
    showCategoryMark();
    for (const engine::Ref<SceneObject>& hidden : {sign, cameraFlash}) {
        if (hidden) {
            hidden->setActive(false);
        }
    }
}

void ToppingsScene::showCategoryMark() {
    for (std::size_t i = 0; i < categoryMarks.size(); ++i) {
        if (categoryMarks[i]) {
            categoryMarks[i]->setActive(i < sideGrids.size() && sideGrids[i] && sideGrids[i]->activeSelf());
        }
    }
}

void ToppingsScene::refreshLocks(const Category& category) {
    const engine::Ref<GameManager> manager = GameManager::Instance();
    if (!manager) {
        return;
    }
    const std::vector<engine::Ref<SceneObject>>& list = this->*category.list;
    std::size_t position = 0;
    for (const BaseItem& item : (*manager).*category.catalog) {
        if (!item.isLocked()) {
            SceneObject* button = position < list.size() ? list[position].get() : nullptr;
            if (button != nullptr && button->childCount() > 0) {
                button->child(0)->setActive(false);
            } else {
                logError(*this, "The " + std::string(category.name) + " grid has no lock overlay for item " +
                                    item.id);
            }
        }
        ++position;
    }
}

void ToppingsScene::refreshAllLocks() {
    for (const Category& category : kCategories) {
        refreshLocks(category);
    }
}

void ToppingsScene::InitializeBurgersArray() {
    refreshLocks(kCategories[kBurgers]);
}
void ToppingsScene::InitializeChipsArray() {
    refreshLocks(kCategories[kChips]);
}
void ToppingsScene::InitializeHotDogsArray() {
    refreshLocks(kCategories[kHotdogs]);
}
void ToppingsScene::InitializeSandwichesArray() {
    refreshLocks(kCategories[kSandwiches]);
}
void ToppingsScene::InitializeKetchupsArray() {
    refreshLocks(kCategories[kKetchups]);
}
void ToppingsScene::InitializeAdonsArray() {
    refreshLocks(kCategories[kAdons]);
}
void ToppingsScene::InitializeChocolatesArray() {
    refreshLocks(kCategories[kChocolates]);
}
void ToppingsScene::InitializeCookiesArray() {
    refreshLocks(kCategories[kCookies]);
}
void ToppingsScene::InitializeCupcakesArray() {
    refreshLocks(kCategories[kCupcakes]);
}
void ToppingsScene::InitializeDonutsArray() {
    refreshLocks(kCategories[kDonuts]);
}
void ToppingsScene::InitializeSpoonsArray() {
    refreshLocks(kCategories[kSpoons]);
}
void ToppingsScene::InitializeMilkArray() {
    refreshLocks(kCategories[kMilk]);
}

// --- flow ------------------------------------------------------------------------------------

void ToppingsScene::BaseButtonsClicked(const std::string& gridName) {
    playButtonSound();
    for (const engine::Ref<SceneObject>& grid : sideGrids) {
        if (grid) {
            grid->setActive(grid->name() == gridName);
        }
    }
    showCategoryMark();
}

void ToppingsScene::CrossBtnClicked(SceneObject* popUp) {
    playButtonSound();
    if (popUp != nullptr) {
        popUp->setActive(false);
    }
}

void ToppingsScene::NextBtnOneClicked() {
    playButtonSound();
    for (const auto& [target, active] : {std::pair{buttons1, false}, std::pair{buttons2, true},
                                         std::pair{nextBtn1, false}, std::pair{nextBtn2, true}}) {
        if (target) {
            target->setActive(active);
        }
    }
}

void ToppingsScene::NextBtnClicked() {
    if (const engine::Ref<QVUtilities> hub = QVUtilities::Instance()) {
        hub->LogScreen(kFinalScreenName);
        hub->ShowCrossPromo();
        hub->ShowInterstitialAd(true);
    }
    playButtonSound();
    for (const engine::Ref<SceneObject>& control : itemsToTurenOff) {
        if (control) {
            control->setActive(false);
        }
    }
    for (const engine::Ref<SceneObject>& shown : {finalBtns, finalShine}) {
        if (shown) {
            shown->setActive(true);
        }
    }
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) {
        sound->PlayYummySound();
    }
    playScreenMusic(ScreenMusic::End);
    if (const engine::Ref<EmitShineParticles> shine = EmitShineParticles::Instance()) {
        shine->EmitTheParticles();
    }
}

void ToppingsScene::HomeBtnClicked() {
    playButtonSound();
    if (const engine::Ref<GameNavigationController> navigation = GameNavigationController::Instance()) {
        navigation->PopMenuToState(GameState::MainMenu);
    }
}

void ToppingsScene::RateBtnClicked() {
    playButtonSound();
    openAddress(*this, gameStorePageAddress());
}

void ToppingsScene::MorefunBtnClicked() {
    playButtonSound();
    openAddress(*this, publisherPageAddress());
}

void ToppingsScene::RewardUser() {
    if (itemToUnlock) {
        itemToUnlock->setIsLocked(false);
        // The shine's sparkle is the chime of an opened lock.
        if (const engine::Ref<EmitShineParticles> shine = EmitShineParticles::Instance()) {
            shine->EmitTheParticles();
        }
    }
    refreshAllLocks();
}

void ToppingsScene::NoVideoNow() {
    showLockedItemFeedback(lastTapped_.get(), sign.get(), kNoVideoText);
}

void ToppingsScene::VideoNotWatched() {
    showLockedItemFeedback(lastTapped_.get(), sign.get(), kVideoNotWatchedText);
}

void ToppingsScene::showSign(std::string_view text) {
    if (auto* board = sign ? sign->getComponent<Sign>() : nullptr) {
        board->Show(std::string(text));
    }
}

std::optional<engine::Rect> ToppingsScene::finishedBoxArea() const {
    std::optional<engine::Rect> area;
    const auto include = [&area](const SceneObject& object) {
        if (const auto* widget = object.getComponent<engine::Widget>()) {
            const engine::Rect rect = widget->screenRect();
            area = area ? area->unite(rect) : rect;
        }
    };
    for (const engine::Ref<SceneObject>& box : lunchBoxes) {
        if (box && box->activeInHierarchy()) {
            for (std::size_t i = 0; i < box->childCount(); ++i) {
                if (box->child(i)->activeSelf()) {
                    include(*box->child(i));
                }
            }
        }
    }
    for (const Category& category : kCategories) {
        if (const SceneObject* slot = (this->*category.slot).get();
            slot != nullptr && slot->activeInHierarchy()) {
            include(*slot);
        }
    }
    if (area) {
        area = engine::Rect{area->xMin - pictureMargin, area->yMin - pictureMargin,
                            area->xMax + pictureMargin, area->yMax + pictureMargin};
    }
    return area;
}

void ToppingsScene::CameraBtnClicked() {
    playButtonSound();
    // Nothing of the last picture's feedback goes into this one.
    for (const engine::Ref<SceneObject>& hidden : {sign, cameraFlash}) {
        if (hidden) {
            hidden->setActive(false);
        }
    }
    engine::SavedPicture saved;
    const std::optional<engine::Rect> area = finishedBoxArea();
    engine::PictureSaver* saver = platform().pictures;
    if (saver == nullptr) {
        saved.error = "this run keeps no pictures";
    } else if (!area) {
        saved.error = "no lunchbox is shown";
    } else {
        std::string stamp = "now";
        if (const engine::LocalClock* clock = platform().clock) {
            stamp = engine::formatLocalDateTime(clock->now());
            std::replace(stamp.begin(), stamp.end(), ':', '-');
        }
        saved = saver->save(scene(), *area, "Tiffinora " + stamp);
    }
    const engine::Ref<SoundManager> sound = SoundManager::Instance();
    if (!saved.ok()) {
        logError(*this, "Cannot keep a picture of the lunchbox: " + saved.error);
        if (sound) {
            sound->PlayAlarmSound();
        }
        showSign(kPictureNotSavedText);
        return;
    }
    if (engine::ConsoleLog* log = platform().log) {
        log->info("Picture of the lunchbox saved: " + saved.file.string());
    }
    if (cameraFlash) {
        cameraFlash->setActive(true);
        restartForward(cameraFlash->getComponent<engine::TweenAlpha>());
    }
    if (sound) {
        sound->PlayCameraSound();
    }
    showSign(kPictureSavedText);
}

void ToppingsScene::CameraFlashEnded() {
    if (cameraFlash) {
        cameraFlash->setActive(false);
    }
}

void ToppingsScene::SlotClicked(SceneObject* slot) {
    if (slot == nullptr || !slot->activeSelf()) {
        return;
    }
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) {
        sound->PlayDeleteSound();
    }
    slot->setActive(false);
}

// --- placing items ---------------------------------------------------------------------------

void ToppingsScene::itemClicked(const Category& category, SceneObject* item) {
    playButtonSound();
    const engine::Ref<GameManager> manager = GameManager::Instance();
    if (item == nullptr || !manager) {
        return;
    }
    const BaseItem* entry = ((*manager).*category.catalog).find(item->name());
    if (entry == nullptr) {
        logError(*this, "No " + std::string(category.name) + " item is named '" + item->name() + "'");
        return;
    }
    itemToUnlock = *entry;
    lastTapped_ = item;
    if (entry->isLocked()) {
        if (const engine::Ref<QVUtilities> hub = QVUtilities::Instance()) {
            hub->ShowVideoAd(BoundAction(*this, "RewardUser"), BoundAction(*this, "NoVideoNow"),
                             BoundAction(*this, "VideoNotWatched"));
        } else {
            NoVideoNow();
        }
        return;
    }
    placeItem(category, *item, *manager);
}

void ToppingsScene::placeItem(const Category& category, const SceneObject& item, const GameManager& manager) {
    SceneObject* slot = (this->*category.slot).get();
    if (slot == nullptr) {
        return;
    }
    if (category.positions != nullptr) {
        const std::vector<engine::Vec3>& positions = this->*category.positions;
        const std::string what = "The " + std::string(category.name) + " slot's positions";
        if (const auto shape = indexOfChoice(*this, manager.lunchboxIndex, positions.size(), what)) {
            slot->transform().setLocalPosition(positions[*shape]);
        }
    }
    if (auto* image = slot->getComponent<engine::RawImage>()) {
        if (engine::ResourceStore* store = platform().resources) {
            image->texture = store->texture(std::string(category.pictureFolder) + item.name());
        }
        if (category.resizeToPicture) {
            image->makePixelPerfect();
        }
    }
    restartForward(slot->getComponent<engine::TweenScale>());
    slot->setActive(true);
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) {
        sound->PlayTapButtonSound();
    }
}

void ToppingsScene::BurgerItemClicked(SceneObject* item) {
    itemClicked(kCategories[kBurgers], item);
}
void ToppingsScene::ChipsItemClicked(SceneObject* item) {
    itemClicked(kCategories[kChips], item);
}
void ToppingsScene::HotdogsItemClicked(SceneObject* item) {
    itemClicked(kCategories[kHotdogs], item);
}
void ToppingsScene::KetchupsItemClicked(SceneObject* item) {
    itemClicked(kCategories[kKetchups], item);
}
void ToppingsScene::SandwichItemClicked(SceneObject* item) {
    itemClicked(kCategories[kSandwiches], item);
}
void ToppingsScene::AdonItemClicked(SceneObject* item) {
    itemClicked(kCategories[kAdons], item);
}
void ToppingsScene::ChocolateItemClicked(SceneObject* item) {
    itemClicked(kCategories[kChocolates], item);
}
void ToppingsScene::CookiesItemClicked(SceneObject* item) {
    itemClicked(kCategories[kCookies], item);
}
void ToppingsScene::MilkItemClicked(SceneObject* item) {
    itemClicked(kCategories[kMilk], item);
}
void ToppingsScene::CupcakesItemClicked(SceneObject* item) {
    itemClicked(kCategories[kCupcakes], item);
}
void ToppingsScene::DonutItemClicked(SceneObject* item) {
    itemClicked(kCategories[kDonuts], item);
}
void ToppingsScene::SpoonItemClicked(SceneObject* item) {
    itemClicked(kCategories[kSpoons], item);
}

// --- engine ----------------------------------------------------------------------------------

void ToppingsScene::visitRefs(engine::RefVisitor& visitor) {
    visitor(burgersList)(chipsList)(hotdogsList)(ketchupsList)(sandwichesList)(adonsList)(chocolatesList);
    visitor(cookiesList)(cupcakesList)(spoonsList)(donutsList)(milkList)(lunchBoxes)(sideGrids);
    visitor(burgerTxt)(chipsTxt)(hotdogTxt)(ketchupTxt)(sandwichTxt)(adonTxt)(chocolateTxt)(cookiesTxt);
    visitor(cupcakeTxt)(donutTxt)(spoonTxt)(milkTxt)(finalBtns)(nextBtn1)(nextBtn2)(buttons1)(buttons2);
    visitor(itemsToTurenOff)(categoryMarks)(finalShine)(sign)(cameraFlash);
    visitor(lastTapped_);
}

const engine::OperationTable& ToppingsScene::operations() const {
    using T = ToppingsScene;
    static const engine::OperationTable table =
        engine::OperationTable(&BasePanel::operations())
            .add("InitializeBurgersArray", &T::InitializeBurgersArray)
            .add("InitializeChipsArray", &T::InitializeChipsArray)
            .add("InitializeHotDogsArray", &T::InitializeHotDogsArray)
            .add("InitializeSandwichesArray", &T::InitializeSandwichesArray)
            .add("InitializeKetchupsArray", &T::InitializeKetchupsArray)
            .add("InitializeAdonsArray", &T::InitializeAdonsArray)
            .add("InitializeChocolatesArray", &T::InitializeChocolatesArray)
            .add("InitializeCookiesArray", &T::InitializeCookiesArray)
            .add("InitializeCupcakesArray", &T::InitializeCupcakesArray)
            .add("InitializeDonutsArray", &T::InitializeDonutsArray)
            .add("InitializeSpoonsArray", &T::InitializeSpoonsArray)
            .add("InitializeMilkArray", &T::InitializeMilkArray)
            .add("BaseButtonsClicked", &T::BaseButtonsClicked)
            .add("CrossBtnClicked", &T::CrossBtnClicked)
            .add("NextBtnOneClicked", &T::NextBtnOneClicked)
            .add("NextBtnClicked", &T::NextBtnClicked)
            .add("HomeBtnClicked", &T::HomeBtnClicked)
            .add("RateBtnClicked", &T::RateBtnClicked)
            .add("MorefunBtnClicked", &T::MorefunBtnClicked)
            .add("RewardUser", &T::RewardUser)
            .add("NoVideoNow", &T::NoVideoNow)
            .add("VideoNotWatched", &T::VideoNotWatched)
            .add("CameraBtnClicked", &T::CameraBtnClicked)
            .add("CameraFlashEnded", &T::CameraFlashEnded)
            .add("SlotClicked", &T::SlotClicked)
            .add("BurgerItemClicked", &T::BurgerItemClicked)
            .add("ChipsItemClicked", &T::ChipsItemClicked)
            .add("HotdogsItemClicked", &T::HotdogsItemClicked)
            .add("KetchupsItemClicked", &T::KetchupsItemClicked)
            .add("SandwichItemClicked", &T::SandwichItemClicked)
            .add("AdonItemClicked", &T::AdonItemClicked)
            .add("ChocolateItemClicked", &T::ChocolateItemClicked)
            .add("CookiesItemClicked", &T::CookiesItemClicked)
            .add("MilkItemClicked", &T::MilkItemClicked)
            .add("CupcakesItemClicked", &T::CupcakesItemClicked)
            .add("DonutItemClicked", &T::DonutItemClicked)
            .add("SpoonItemClicked", &T::SpoonItemClicked);
    return table;
}

}  // namespace tiffinora
