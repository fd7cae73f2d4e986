// Sections, in order (each begins with a "// --- name ---" line):
//   start-up and overlays  the box shown, the end of a show, celebration and slots, the locks
//   flow                   category buttons, next, home, store, rewards, signs, the camera
//   placing items          an item's tap: its category, lock and slot
//   engine                 references and operations

#include "building/toppings_scene.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "building/locked_item_feedback.h"
#include "building/lunch_friend.h"
#include "game/game_manager.h"
#include "hub/qv_utilities.h"
#include "navigation/panel_support.h"
#include "navigation/screen_focus.h"
#include "platform/media/picture_saver.h"
#include "platform/media/picture_shelf.h"
#include "platform/media/resource_store.h"
#include "platform/os/console_log.h"
#include "platform/os/local_clock.h"
#include "platform/platform.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/widget.h"
#include "presentation/emit_shine_particles.h"
#include "presentation/rotate.h"
#include "presentation/scale_up_down.h"
#include "presentation/sign.h"

namespace tiffinora {

using engine::SceneObject;
using GameState = GameNavigationController::GameState;

// --- start-up and overlays -------------------------------------------------------------------

void ToppingsScene::onShow() {
    if (const engine::Ref<QVUtilities> hub = QVUtilities::Instance()) {
        hub->LogScreen(kScreenName);
        hub->HideCrossPromo();
    }
    playScreenMusic(ScreenMusic::Building);
    if (const engine::Ref<GameManager> manager = GameManager::Instance()) {
        // The test below is for the presence of an index, not its value, so index 0, the first
        // shape, counts as a choice. Without a valid shape no box is switched on and the colour is
        // not looked up.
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
    // A panel object shown again (Objects mode) starts a new box, not the finished one.
    finished_ = false;
    // A celebration end still pending from the last finished box would otherwise fire while the
    // new one is being built. Its friend part checks finished_, but it would already have put the
    // shine and the pulses to rest.
    cancelInvoke("EndCelebration");
    if (lunchFriend) {
        lunchFriend->cancelInvoke("EndChewing");
    }
    // Undoes what finishing the last box left behind: the slots may still be switched off if the
    // panel was left during the celebration, and the shine and pulses are at rest if it was left
    // afterwards.
    setSlotsTakeOut(true);
    setCelebrating(true);
    // Grids and categories are paired by index, so the loop stops at the shorter list. A shown
    // grid without items is passed over in favour of the next one shown.
    for (std::size_t i = 0; i < sideGrids.size() && i < categories.size(); ++i) {
        if (sideGrids[i] && sideGrids[i]->activeSelf() && !categories[i].items.empty()) {
            focusOn(*this, categories[i].items.front().get());
            break;
        }
    }
}

void ToppingsScene::onHide() {
    // The finished box's paced interstitial comes as the child leaves it (home, another box,
    // back), so that nothing covers the box while the child looks at it.
    if (!finished_) {
        return;
    }
    // finished_ is cleared only in onShow, so it still tells here whether the box being left was
    // completed. A box abandoned halfway asks for no interstitial.
    if (const engine::Ref<QVUtilities> hub = QVUtilities::Instance()) {
        hub->ShowInterstitialAd(true);
    }
}

void ToppingsScene::setCelebrating(bool celebrating) {
    if (finalShine) {
        for (Rotate* turning : finalShine->getComponents<Rotate>()) {
            turning->setEnabled(celebrating);
        }
    }
    // A lambda cannot call itself by name, so it receives itself as the first argument. It walks
    // the whole tree under finalBtns, because the pulses may sit at any depth.
    const auto pulses = [celebrating](const auto& self, SceneObject& object) -> void {
        for (ScaleUpDown* pulse : object.getComponents<ScaleUpDown>()) {
            pulse->setEnabled(celebrating);
            // A pulse switched off in mid-swing would leave its button at whatever size it had
            // reached, so the resting scale is put back by hand. When the celebration starts, the
            // scale is left to the pulse.
            if (!celebrating) {
                object.transform().setLocalScale(pulse->normalScale);
            }
        }
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            self(self, *object.child(i));
        }
    };
    if (finalBtns) {
        pulses(pulses, *finalBtns);
    }
}

void ToppingsScene::setSlotsTakeOut(bool takeOut) {
    for (const CategoryObjects& category : categories) {
        // The same button serves both meanings of a food tap, taking out and asking the friend,
        // and SlotClicked chooses between them by finished_. This switch only decides whether taps
        // arrive: on while building, off during the celebration, on again once it has ended.
        // Categories without a slot or a button are passed over.
        if (auto* button = category.slot ? category.slot->getComponent<engine::Button>() : nullptr) {
            button->interactable = takeOut;
        }
    }
}

void ToppingsScene::showCategoryMark() {
    for (std::size_t i = 0; i < categoryMarks.size(); ++i) {
        if (categoryMarks[i]) {
            // Reads the grids' own active flags, so it has to run after the grids have been
            // switched. A mark with no grid at its index is hidden.
            categoryMarks[i]->setActive(i < sideGrids.size() && sideGrids[i] && sideGrids[i]->activeSelf());
        }
    }
}

void ToppingsScene::refreshLocks(std::size_t category) {
    const engine::Ref<GameManager> manager = GameManager::Instance();
    // refreshAllLocks counts the rows of foodCategories, and the scene may give objects to fewer
    // of them. With 12 rows and 10 entries in categories, the calls for 10 and 11 end here instead
    // of reading past the end.
    if (!manager || category >= categories.size()) {
        return;
    }
    const FoodCategory& row = foodCategories[category];
    const Catalog* catalog = manager->foodCatalog(row.word);
    if (catalog == nullptr) {
        platform().log->error("The game manager has no catalog of " + std::string(row.name));
        return;
    }
    const std::vector<engine::Ref<SceneObject>>& list = categories[category].items;
    std::size_t position = 0;
    for (const BaseItem& item : *catalog) {
        if (!item.isLocked()) {
            // An unlocked catalog entry beyond the end of the button list gives null and is
            // reported below, just like a button without children. The loop then goes on, so one
            // gap does not keep the later overlays from being hidden.
            SceneObject* button = position < list.size() ? list[position].get() : nullptr;
            if (button != nullptr && button->childCount() > 0) {
                button->child(0)->setActive(false);
            } else {
                platform().log->error("The " + std::string(row.name) + " grid has no lock overlay for item " +
                                      item.id);
            }
        }
        // Counts locked entries as well, to keep catalog and buttons in step: with entry 0 locked
        // and entry 1 unlocked, the overlay lifted is that of list[1].
        ++position;
    }
}

void ToppingsScene::refreshLocks(std::string_view word) {
    // A word the table does not have is passed over without a log line; a row that exists but has
    // no catalog is reported by the overload above.
    if (const std::optional<std::size_t> category = foodCategoryIndex(foodCategories, word)) {
        refreshLocks(*category);
    }
}

void ToppingsScene::refreshAllLocks() {
    for (std::size_t category = 0; category < foodCategories.size(); ++category) {
        refreshLocks(category);
    }
}

std::optional<std::size_t> ToppingsScene::objectsIndex(std::string_view word) const {
    const std::optional<std::size_t> category = foodCategoryIndex(foodCategories, word);
    // A row in the table is not enough: it also needs an entry in categories. Row 11 with only 11
    // entries gives no index, which the lookups below turn into null.
    return category && *category < categories.size() ? category : std::nullopt;
}

ToppingsScene::CategoryObjects* ToppingsScene::objectsOf(std::string_view word) {
    const std::optional<std::size_t> category = objectsIndex(word);
    // The pointer leads into the categories vector itself, so it must not be kept across a change
    // of that vector's size.
    return category ? &categories[*category] : nullptr;
}

const ToppingsScene::CategoryObjects* ToppingsScene::objectsOf(std::string_view word) const {
    const std::optional<std::size_t> category = objectsIndex(word);
    return category ? &categories[*category] : nullptr;
}

const ToppingsScene::ItemButtons* ToppingsScene::itemsOf(std::string_view word) const {
    const CategoryObjects* objects = objectsOf(word);
    return objects != nullptr ? &objects->items : nullptr;
}

const engine::Ref<SceneObject>* ToppingsScene::slotOf(std::string_view word) const {
    const CategoryObjects* objects = objectsOf(word);
    return objects != nullptr ? &objects->slot : nullptr;
}

const std::vector<engine::Vec3>* ToppingsScene::placesOf(std::string_view word) const {
    const std::optional<std::size_t> category = objectsIndex(word);
    return category && foodCategories[*category].slotFollowsShape ? &categories[*category].places : nullptr;
}

// --- flow ------------------------------------------------------------------------------------

void ToppingsScene::BaseButtonsClicked(const std::string& gridName) {
    playButtonSound();
    // Each grid is set on or off by its name alone, so grids that share a name appear together,
    // and a name that no grid has hides them all. The marks follow afterwards, from the result.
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
    // Swaps the first set of category buttons and its "next" for the second set. The side grids
    // are not touched, so the grid that was open stays open.
    for (const auto& [target, active] : {std::pair{buttons1, false}, std::pair{buttons2, true},
                                         std::pair{nextBtn1, false}, std::pair{nextBtn2, true}}) {
        if (target) {
            target->setActive(active);
        }
    }
    // The first "next" has just been hidden, so the focus cannot stay on it.
    focusOn(*this, nextBtn2.get());
    showView(*this, "ToppingsScene: the second categories");
}

void ToppingsScene::NextBtnClicked() {
    // From here on SlotClicked no longer takes food out, and a video reward that arrives late no
    // longer puts any in.
    finished_ = true;
    if (const engine::Ref<QVUtilities> hub = QVUtilities::Instance()) {
        hub->LogScreen(kFinalScreenName);
        hub->ShowCrossPromo();
    }
    playButtonSound();
    // Food taps are dead for the length of the celebration; EndCelebration switches them on again
    // when the friend comes in.
    setSlotsTakeOut(false);
    for (const engine::Ref<SceneObject>& control : itemsToTurenOff) {
        if (control) {
            control->setActive(false);
        }
    }
    // The place in this order matters: the building controls are already hidden, while the final
    // buttons, the shine and the confetti are not out yet. Moved up or down, the picture could
    // catch either of them.
    keepOnShelf();
    for (const engine::Ref<SceneObject>& shown : {finalBtns, finalShine}) {
        if (shown) {
            shown->setActive(true);
        }
    }
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) {
        sound->PlayYummySound();
        sound->PlayChimeSound();
    }
    playScreenMusic(ScreenMusic::End);
    if (shine) {
        shine->EmitTheParticles();
    }
    if (finalBtns) {
        focusOn(*this, finalBtns->findPath("HomeButton"));
    }
    // The rest of the finish happens in EndCelebration, 6 seconds later by default. onShow cancels
    // the call if the panel is shown again before that.
    invoke("EndCelebration", celebrationSeconds);
    showView(*this, "ToppingsScene: the finished box");
}

void ToppingsScene::keepOnShelf() {
    engine::PictureShelf& shelf = *platform().boxes;
    const std::optional<engine::Rect> area = finishedBoxArea();
    // Does nothing when the shelf keeps no pictures or no box is shown; finishing the box carries
    // on either way.
    if (!shelf.keepsPictures() || !area) {
        return;
    }
    // What the sign said of the box while it was built is no part of it.
    if (sign) {
        sign->setActive(false);
    }
    const engine::SavedPicture kept = shelf.keep(*platform().pictures, scene(), *area);
    // A picture that cannot be kept is only worth a warning in the log. The player asked for none
    // here, so no sign or sound tells of it, unlike with the camera button.
    if (kept.ok()) {
        platform().log->info("Box kept on the shelf: " + kept.file.filename().string());
    } else {
        platform().log->warning("Cannot keep the box on the shelf: " + kept.error);
    }
}

void ToppingsScene::EndCelebration() {
    setCelebrating(false);
    // The shine and pulses come to rest in any case, but the friend only comes to a finished box.
    // Without a friend the slots stay switched off, as there would be nobody to ask.
    if (LunchFriend* friendly = lunchFriend.get(); friendly != nullptr && finished_) {
        // The list is rebuilt for each box, so food from an earlier one does not pile up. Every
        // category hands over its slot, filled or not, and the list is complete before the friend
        // comes in.
        friendly->foods.clear();
        for (const CategoryObjects& category : categories) {
            friendly->foods.push_back(category.slot);
        }
        // The food is tapped again: to be asked for.
        setSlotsTakeOut(true);
        friendly->ComeIn();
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
    // A reward without an earlier item tap has nothing to unlock or place, so it only brings the
    // overlays up to date.
    if (!itemToUnlock) {
        refreshAllLocks();
        return;
    }
    // The unlock has to precede the refresh, which reads the lock state from the catalogs again.
    itemToUnlock->setIsLocked(false);
    refreshAllLocks();
    SceneObject* card = lastTapped_.get();
    celebrateUnlock(shine.get(), card);
    // What the child asked for with the tap: the food goes into the box.
    const engine::Ref<GameManager> manager = GameManager::Instance();
    // Places the food directly instead of repeating the tap, so the lock is not checked a second
    // time and no second video can be offered. Once the box is finished, the item is still
    // unlocked but stays out of the box.
    if (card != nullptr && manager && !finished_) {
        placeItem(lastCategory_, *card, *manager);
    }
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
    // Grows the area to the smallest rectangle around everything included so far; the first widget
    // starts it. Objects without a Widget add nothing, and if nothing is included the result stays
    // empty, which the callers take as no box to picture.
    const auto include = [&area](const SceneObject& object) {
        if (const auto* widget = object.getComponent<engine::Widget>()) {
            const engine::Rect rect = widget->screenRect();
            area = area ? area->unite(rect) : rect;
        }
    };
    for (const engine::Ref<SceneObject>& box : lunchBoxes) {
        if (box && box->activeInHierarchy()) {
            // Measures the colour shown, which is a child of the box, and not the box object
            // itself. The box is already known to be active in the hierarchy, so the child's own
            // flag is enough.
            for (std::size_t i = 0; i < box->childCount(); ++i) {
                if (box->child(i)->activeSelf()) {
                    include(*box->child(i));
                }
            }
        }
    }
    for (const CategoryObjects& category : categories) {
        if (const SceneObject* slot = category.slot.get(); slot != nullptr && slot->activeInHierarchy()) {
            include(*slot);
        }
    }
    // The friend is in the picture once it is there: all of it that is shown.
    const auto includeShown = [&include](const auto& self, const SceneObject& object) -> void {
        // A hidden object ends the walk down its branch, so the friend adds nothing until it has
        // been switched on.
        if (object.activeInHierarchy()) {
            include(object);
            for (std::size_t i = 0; i < object.childCount(); ++i) {
                self(self, *object.child(i));
            }
        }
    };
    if (lunchFriend) {
        includeShown(includeShown, lunchFriend->object());
    }
    // The margin is added once, around the finished union. With a box from 80 to 280 and food from
    // 100 to 300 across, the union runs from 80 to 300, and a margin of 24 makes it 56 to 324.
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
    if (!area) {
        // Having no box to picture is reported through the same result as a failed write, so a
        // single branch below handles both.
        saved.error = "no lunchbox is shown";
    } else {
        std::string stamp = engine::formatLocalDateTime(platform().clock->now());
        // The stamp becomes part of a file name, and Windows allows no colons there: a time such
        // as 14:05:09 turns into 14-05-09.
        std::replace(stamp.begin(), stamp.end(), ':', '-');
        saved = platform().pictures->save(scene(), *area, "Tiffinora " + stamp);
    }
    const engine::Ref<SoundManager> sound = SoundManager::Instance();
    if (!saved.ok()) {
        platform().log->error("Cannot keep a picture of the lunchbox: " + saved.error);
        if (sound) {
            sound->PlayAlarmSound();
        }
        showSign(kPictureNotSavedText);
        return;
    }
    platform().log->info("Picture of the lunchbox saved: " + saved.file.string());
    // The flash and the sign come only after the picture has been saved, so neither of them is in
    // it.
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
    // On a finished box a tap never removes food. Until the friend is there the tap is simply
    // dropped.
    if (finished_) {
        if (LunchFriend* friendly = lunchFriend.get(); friendly != nullptr && friendly->isHere()) {
            friendly->AskFor(slot);
        }
        return;
    }
    if (slot == nullptr || !slot->activeSelf()) {
        return;
    }
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) {
        sound->PlayDeleteSound();
    }
    // The place is measured while the slot is still shown, because the focus needs it once the
    // slot is gone.
    const std::optional<engine::Rect> where = screenRectOf(*slot);
    // Being inactive is all that marks a slot as empty. Its last picture stays in place until
    // placeItem sets another.
    slot->setActive(false);
    if (where) {
        focusNearest(*this, *where);
    }
}

// --- placing items ---------------------------------------------------------------------------

void ToppingsScene::ItemClicked(SceneObject* item) {
    // Finds the category by looking for the button itself in each list, not by its name, since
    // names are catalog keys and may recur in several categories. If a button were in two lists,
    // the first would win.
    for (std::size_t category = 0; category < categories.size(); ++category) {
        const std::vector<engine::Ref<SceneObject>>& list = categories[category].items;
        if (item != nullptr && std::find(list.begin(), list.end(), item) != list.end()) {
            // itemClicked plays the button sound itself, so returning here keeps it to one sound
            // per tap.
            itemClicked(category, item);
            return;
        }
    }
    playButtonSound();
    if (item != nullptr) {
        platform().log->error("The item '" + item->name() + "' is in no category's grid");
    }
}

void ToppingsScene::itemClicked(std::string_view word, SceneObject* item) {
    if (const std::optional<std::size_t> category = foodCategoryIndex(foodCategories, word)) {
        itemClicked(*category, item);
    } else {
        playButtonSound();
        platform().log->error("This screen shows no " + std::string(word));
    }
}

void ToppingsScene::itemClicked(std::size_t category, SceneObject* item) {
    playButtonSound();
    const engine::Ref<GameManager> manager = GameManager::Instance();
    if (item == nullptr || !manager) {
        return;
    }
    const FoodCategory& row = foodCategories[category];
    const Catalog* catalog = manager->foodCatalog(row.word);
    // A missing catalog and an unknown name both end as a null entry, and both are reported in the
    // same way.
    const BaseItem* entry = catalog != nullptr ? catalog->find(item->name()) : nullptr;
    if (entry == nullptr) {
        platform().log->error("No " + std::string(row.name) + " item is named '" + item->name() + "'");
        return;
    }
    // Remembered before the lock is checked, because RewardUser and the two refusals act on these
    // three later. They are set together and only for an entry that was found, so a failed lookup
    // leaves the previous tap's values intact.
    itemToUnlock = *entry;
    lastTapped_ = item;
    lastCategory_ = category;
    if (entry->isLocked()) {
        askForUnlockVideo(*this);
        return;
    }
    placeItem(category, *item, *manager);
}

void ToppingsScene::placeItem(std::size_t category, const SceneObject& item, const GameManager& manager) {
    // A tap that came by word has an index from foodCategories, which can lie past the end of
    // categories.
    if (category >= categories.size()) {
        return;
    }
    const FoodCategory& row = foodCategories[category];
    const CategoryObjects& objects = categories[category];
    SceneObject* slot = objects.slot.get();
    if (slot == nullptr) {
        return;
    }
    // Some slots sit elsewhere in each shape of box: shape 1 takes places[0], shape 2 places[1].
    // Without a valid shape index the slot stays where it is, and the food is still shown.
    if (row.slotFollowsShape) {
        const std::string what = "The " + std::string(row.name) + " slot's positions";
        if (const auto shape = indexOfChoice(*this, manager.lunchboxIndex, objects.places.size(), what)) {
            slot->transform().setLocalPosition(objects.places[*shape]);
        }
    }
    if (auto* image = slot->getComponent<engine::RawImage>()) {
        // Folder and name are joined as they stand, so pictureFolder has to bring its own
        // separator. The item's object name is therefore both its catalog key and its picture's
        // name.
        image->texture = platform().resources->texture(std::string(row.pictureFolder) + item.name());
        // Has to follow the new texture, as the size is taken from it; before it, the slot would
        // get the size of the previous food.
        if (row.resizeToPicture) {
            image->makePixelPerfect();
        }
    }
    // Restarted for each placement, so that food replacing other food pops in too, although its
    // slot is already active.
    restartForward(slot->getComponent<engine::TweenScale>());
    slot->setActive(true);
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) {
        sound->PlayTapButtonSound();
    }
}

// --- engine ----------------------------------------------------------------------------------

void ToppingsScene::visitRefs(engine::RefVisitor& visitor) {
    // The references inside categories sit in a struct, so they are handed over entry by entry,
    // and the panel's own follow below. A new Ref member has to be added to this method as well.
    for (CategoryObjects& category : categories) {
        visitor(category.items)(category.slot);
    }
    visitor(lunchBoxes)(sideGrids)(finalBtns)(nextBtn1)(nextBtn2)(buttons1)(buttons2);
    visitor(itemsToTurenOff)(categoryMarks)(finalShine)(shine)(sign)(cameraFlash);
    visitor(lastTapped_)(lunchFriend);
}

const engine::OperationTable& ToppingsScene::operations() const {
    using T = ToppingsScene;
    // Built on the first call and then shared by all instances, starting from BasePanel's
    // operations. The names are plain strings: renaming a method does not change the name it is
    // registered under.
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
            .add("EndCelebration", &T::EndCelebration)
            .add("ItemClicked", &T::ItemClicked)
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
