#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/base_item.h"
#include "game/catalog.h"
#include "game/food_categories.h"
#include "navigation/base_panel.h"
#include "navigation/panel_support.h"
#include "platform/os/translator.h"
#include "platform/scene/math.h"
#include "platform/scene/rect.h"
#include "platform/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace tiffinora {

class EmitShineParticles;
class GameManager;
class LunchFriend;

// The last step of a lunchbox: the box in the chosen shape and colour, two sets of category
// buttons that switch between side grids of item buttons, and one placement slot per
// category inside the box. An unlocked item's tap shows its picture in its category's slot
// (replacing the one before), with a pop; while the box is being built, a tap on food in the
// box takes it out again. A locked item carries a lock overlay and its tap offers a rewarded
// video; the video watched, the card chimes and sparkles and the item goes into the box, as
// the tap asked. Without a video the sign says that there is none right now (and, after a
// video left before its end, that it must be watched to the end). Two "next" buttons lead to
// the finished box with the final buttons (home, rate, more games, and the camera that keeps
// a picture of the box). The finished box is final: nothing goes in or out but what the
// friend eats. Its celebration (confetti, the turning shine, the buttons' pulse) lasts
// `celebrationSeconds`; then the lunch friend comes in beside the box (building/lunch_friend),
// a tap on a food asks the friend to look at it, and nothing on the view moves while the
// friend waits, so that it draws no more frames.
// The paced interstitial of a finished box is asked for as the child leaves it, never over
// it. The keyboard's focus starts on the first card of the category shown, stays on the
// second "next" after the first, goes to Home on the finished view and stays near a slot
// whose food was taken out.
//
// The categories are the rows of a food-category table (game/food_categories.h), one entry of
// `categories` each; the spelled-out operations and views of the game's twelve ("burgersList",
// "BurgerItemClicked") find their row by its word. Item buttons are named by their catalog key
// and paired with the catalog by position; child 0 of each is its lock overlay. Slots carry a
// RawImage and a scale tween (the pop-in).
class ToppingsScene : public engine::Cloneable<ToppingsScene, BasePanel> {
  public:
    static constexpr const char* kScreenName = "Toppings_Tiffinora";
    static constexpr const char* kFinalScreenName = "Final_Tiffinora";
    // What the sign says after the camera button.
    static constexpr std::string_view kPictureSavedText = tiffinora::kPictureSavedText;
    static constexpr std::string_view kPictureNotSavedText = tiffinora::kPictureNotSavedText;

    // What the scene data gives one food category: the item buttons of its grid, in catalog
    // order, its placement slot in the box and, when the category's slot follows the shape,
    // where the slot sits in a box of each shape (entry 0: shape 1).
    using ItemButtons = std::vector<engine::Ref<engine::SceneObject>>;
    struct CategoryObjects {
        ItemButtons items;
        engine::Ref<engine::SceneObject> slot;
        std::vector<engine::Vec3> places;
    };
    // The categories the panel shows, and their objects: one entry per row, in its order.
    FoodCategoryTable foodCategories = gameFoodCategories();
    std::vector<CategoryObjects> categories;
    // One lunchbox per shape, each with one child per colour.
    std::vector<engine::Ref<engine::SceneObject>> lunchBoxes;
    std::vector<engine::Ref<engine::SceneObject>> sideGrids;
    engine::Ref<engine::SceneObject> finalBtns;
    engine::Ref<engine::SceneObject> nextBtn1;
    engine::Ref<engine::SceneObject> nextBtn2;
    engine::Ref<engine::SceneObject> buttons1;
    engine::Ref<engine::SceneObject> buttons2;
    std::vector<engine::Ref<engine::SceneObject>> itemsToTurenOff;
    // One mark per side grid, in the same order: shown on the button of the grid shown.
    std::vector<engine::Ref<engine::SceneObject>> categoryMarks;
    // Shown behind the box on the final view.
    engine::Ref<engine::SceneObject> finalShine;
    // The confetti of the finished box and the sparkle of an opened lock.
    engine::Ref<EmitShineParticles> shine;
    // How long the finished view celebrates before it comes to rest.
    float celebrationSeconds = 6;
    // The screen's sign (a Sign): no video for a locked item, a picture saved or not.
    engine::Ref<engine::SceneObject> sign;
    // The white flash of a picture taken (a TweenAlpha from bright to clear).
    engine::Ref<engine::SceneObject> cameraFlash;
    // What a picture of the finished box takes beyond the box and its food, in design units.
    float pictureMargin = 24;
    // Comes in once the celebration is over and eats the box's food.
    engine::Ref<LunchFriend> lunchFriend;

    // Lock overlays: each hides the overlay of every unlocked item of its category.
    void InitializeBurgersArray() { refreshLocks("Burgers"); }
    void InitializeChipsArray() { refreshLocks("Chips"); }
    void InitializeHotDogsArray() { refreshLocks("Hotdogs"); }
    void InitializeSandwichesArray() { refreshLocks("Sandwiches"); }
    void InitializeKetchupsArray() { refreshLocks("Ketchups"); }
    void InitializeAdonsArray() { refreshLocks("Adons"); }
    void InitializeChocolatesArray() { refreshLocks("Chocolates"); }
    void InitializeCookiesArray() { refreshLocks("Cookies"); }
    void InitializeCupcakesArray() { refreshLocks("Cupcakes"); }
    void InitializeDonutsArray() { refreshLocks("Donuts"); }
    void InitializeSpoonsArray() { refreshLocks("Spoons"); }
    void InitializeMilkArray() { refreshLocks("Milk"); }

    // Shows the side grids named `gridName` and hides the others.
    void BaseButtonsClicked(const std::string& gridName);
    void CrossBtnClicked(engine::SceneObject* popUp);
    // The second set of category buttons and the second "next" button.
    void NextBtnOneClicked();
    // Finishes the box: interstitial, cross promotion, final buttons.
    void NextBtnClicked();
    void HomeBtnClicked();
    void RateBtnClicked();
    void MorefunBtnClicked();
    // The completion of a rewarded video: unlocks the item tapped last, refreshes every
    // overlay, chimes and sparkles on its card and places it in the box.
    void RewardUser();
    // No video to offer for the locked item tapped last: it shakes (its Shake), the soft
    // "not now" plays and the sign says so.
    void NoVideoNow();
    // The video for the locked item tapped last ended before its end: the same, and the sign
    // says that a video must be watched to the end.
    void VideoNotWatched();
    // Keeps a picture of the finished box (the box and its food, no buttons) through the
    // platform's picture saver: a flash, the camera sound and "Picture saved", or, when it
    // cannot be written, the soft "not now", a sign that says so and an error line.
    void CameraBtnClicked();
    void CameraFlashEnded();
    // Taps on food in the box: takes it out again while the box is being built; on the
    // finished box the friend, once there, looks at it and asks for it.
    void SlotClicked(engine::SceneObject* slot);
    // The finished view comes to rest: the shine stops turning, the buttons' pulse ends and
    // the friend comes in.
    void EndCelebration();
    bool isFinished() const { return finished_; }

    // An item tap, bound to every item button: places the item or, when locked, offers a
    // video. Its category is the one whose grid holds the button.
    void ItemClicked(engine::SceneObject* item);
    // The same for the items of one category.
    void BurgerItemClicked(engine::SceneObject* item) { itemClicked("Burgers", item); }
    void ChipsItemClicked(engine::SceneObject* item) { itemClicked("Chips", item); }
    void HotdogsItemClicked(engine::SceneObject* item) { itemClicked("Hotdogs", item); }
    void KetchupsItemClicked(engine::SceneObject* item) { itemClicked("Ketchups", item); }
    void SandwichItemClicked(engine::SceneObject* item) { itemClicked("Sandwiches", item); }
    void AdonItemClicked(engine::SceneObject* item) { itemClicked("Adons", item); }
    void ChocolateItemClicked(engine::SceneObject* item) { itemClicked("Chocolates", item); }
    void CookiesItemClicked(engine::SceneObject* item) { itemClicked("Cookies", item); }
    void MilkItemClicked(engine::SceneObject* item) { itemClicked("Milk", item); }
    void CupcakesItemClicked(engine::SceneObject* item) { itemClicked("Cupcakes", item); }
    void DonutItemClicked(engine::SceneObject* item) { itemClicked("Donuts", item); }
    void SpoonItemClicked(engine::SceneObject* item) { itemClicked("Spoons", item); }

    // The game's categories' objects by their own names, to read; null when foodCategories
    // has no such category or the scene data gave it no objects.
    const ItemButtons* burgersList() const { return itemsOf("Burgers"); }
    const ItemButtons* chipsList() const { return itemsOf("Chips"); }
    const ItemButtons* hotdogsList() const { return itemsOf("Hotdogs"); }
    const ItemButtons* ketchupsList() const { return itemsOf("Ketchups"); }
    const ItemButtons* sandwichesList() const { return itemsOf("Sandwiches"); }
    const ItemButtons* adonsList() const { return itemsOf("Adons"); }
    const ItemButtons* chocolatesList() const { return itemsOf("Chocolates"); }
    const ItemButtons* cookiesList() const { return itemsOf("Cookies"); }
    const ItemButtons* cupcakesList() const { return itemsOf("Cupcakes"); }
    const ItemButtons* spoonsList() const { return itemsOf("Spoons"); }
    const ItemButtons* donutsList() const { return itemsOf("Donuts"); }
    const ItemButtons* milkList() const { return itemsOf("Milk"); }
    const engine::Ref<engine::SceneObject>* burgerTxt() const { return slotOf("Burgers"); }
    const engine::Ref<engine::SceneObject>* chipsTxt() const { return slotOf("Chips"); }
    const engine::Ref<engine::SceneObject>* hotdogTxt() const { return slotOf("Hotdogs"); }
    const engine::Ref<engine::SceneObject>* ketchupTxt() const { return slotOf("Ketchups"); }
    const engine::Ref<engine::SceneObject>* sandwichTxt() const { return slotOf("Sandwiches"); }
    const engine::Ref<engine::SceneObject>* adonTxt() const { return slotOf("Adons"); }
    const engine::Ref<engine::SceneObject>* chocolateTxt() const { return slotOf("Chocolates"); }
    const engine::Ref<engine::SceneObject>* cookiesTxt() const { return slotOf("Cookies"); }
    const engine::Ref<engine::SceneObject>* cupcakeTxt() const { return slotOf("Cupcakes"); }
    const engine::Ref<engine::SceneObject>* donutTxt() const { return slotOf("Donuts"); }
    const engine::Ref<engine::SceneObject>* spoonTxt() const { return slotOf("Spoons"); }
    const engine::Ref<engine::SceneObject>* milkTxt() const { return slotOf("Milk"); }
    const std::vector<engine::Vec3>* burgerPos() const { return placesOf("Burgers"); }
    const std::vector<engine::Vec3>* chipsPos() const { return placesOf("Chips"); }
    const std::vector<engine::Vec3>* hotdogPos() const { return placesOf("Hotdogs"); }
    const std::vector<engine::Vec3>* sandwichPos() const { return placesOf("Sandwiches"); }
    const std::vector<engine::Vec3>* donutPos() const { return placesOf("Donuts"); }
    const std::vector<engine::Vec3>* cookiesPos() const { return placesOf("Cookies"); }
    const std::vector<engine::Vec3>* cupcakesPos() const { return placesOf("Cupcakes"); }
    // The objects of the category `word`, null as above.
    CategoryObjects* objectsOf(std::string_view word);
    const CategoryObjects* objectsOf(std::string_view word) const;

    const std::optional<BaseItem>& itemToUnlockNow() const { return itemToUnlock; }

    void onShow() override;
    void onHide() override;
    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;

  private:
    std::optional<std::size_t> objectsIndex(std::string_view word) const;
    const ItemButtons* itemsOf(std::string_view word) const;
    const engine::Ref<engine::SceneObject>* slotOf(std::string_view word) const;
    // Null also for a category whose slot does not follow the shape.
    const std::vector<engine::Vec3>* placesOf(std::string_view word) const;

    // By the index of a row of foodCategories (and of its entry in `categories`).
    void refreshLocks(std::size_t category);
    void refreshLocks(std::string_view word);
    void refreshAllLocks();
    void itemClicked(std::size_t category, engine::SceneObject* item);
    void itemClicked(std::string_view word, engine::SceneObject* item);
    void placeItem(std::size_t category, const engine::SceneObject& item, const GameManager& manager);

    void showCategoryMark();
    // The box shown and the food in it, on the design screen, with `pictureMargin` around.
    std::optional<engine::Rect> finishedBoxArea() const;
    void showSign(std::string_view text);
    // Every finished box goes on the shelf of the player's boxes, as it is before the
    // celebration covers it.
    void keepOnShelf();

    // The food taps can take out of the box while it is built, and not once it is finished.
    void setSlotsTakeOut(bool takeOut);
    // The finished view's shine turning and its buttons pulsing, or at rest.
    void setCelebrating(bool celebrating);

    // The item tapped last, in any category; empty before the first tap.
    std::optional<BaseItem> itemToUnlock;
    // Its button, and its category's index.
    engine::Ref<engine::SceneObject> lastTapped_;
    std::size_t lastCategory_ = 0;
    bool finished_ = false;
};

}  // namespace tiffinora
