#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/base_item.h"
#include "game/catalog.h"
#include "navigation/base_panel.h"
#include "platform/os/translator.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/ui/rect.h"

namespace engine {
class SceneObject;
}

namespace tiffinora {

class GameManager;

// The last step of a lunchbox: the box in the chosen shape and colour, two sets of category
// buttons that switch between side grids of item buttons, and one placement slot per
// category inside the box. An unlocked item's tap shows its picture in its category's slot
// (replacing the one before), with a pop; a tap on food in the box takes it out again. A
// locked item carries a lock overlay and its tap offers a rewarded video that unlocks it, or
// says that there is none right now (and, after a video left before its end, that it must be
// watched to the end). Two "next" buttons lead to the finished box with the final buttons
// (home, rate, more games, and the camera that keeps a picture of the box).
//
// Item buttons are named by their catalog key and paired with the catalog by position; child
// 0 of each is its lock overlay. Slots carry a RawImage and a scale tween (the pop-in).
class ToppingsScene : public engine::Cloneable<ToppingsScene, BasePanel> {
  public:
    static constexpr const char* kScreenName = "Toppings_Tiffinora";
    static constexpr const char* kFinalScreenName = "Final_Tiffinora";
    // What the sign says after the camera button.
    static constexpr std::string_view kPictureSavedText = engine::translatable("Picture saved");
    static constexpr std::string_view kPictureNotSavedText =
        engine::translatable("Could not save the picture");

    // Where the slot of a positioned category sits in a box of each shape (entry 0: shape 1).
    std::vector<engine::Vec3> burgerPos;
    std::vector<engine::Vec3> chipsPos;
    std::vector<engine::Vec3> hotdogPos;
    std::vector<engine::Vec3> sandwichPos;
    std::vector<engine::Vec3> donutPos;
    std::vector<engine::Vec3> cookiesPos;
    std::vector<engine::Vec3> cupcakesPos;
    // The item buttons of each category's grid, in catalog order.
    std::vector<engine::Ref<engine::SceneObject>> burgersList;
    std::vector<engine::Ref<engine::SceneObject>> chipsList;
    std::vector<engine::Ref<engine::SceneObject>> hotdogsList;
    std::vector<engine::Ref<engine::SceneObject>> ketchupsList;
    std::vector<engine::Ref<engine::SceneObject>> sandwichesList;
    std::vector<engine::Ref<engine::SceneObject>> adonsList;
    std::vector<engine::Ref<engine::SceneObject>> chocolatesList;
    std::vector<engine::Ref<engine::SceneObject>> cookiesList;
    std::vector<engine::Ref<engine::SceneObject>> cupcakesList;
    std::vector<engine::Ref<engine::SceneObject>> spoonsList;
    std::vector<engine::Ref<engine::SceneObject>> donutsList;
    std::vector<engine::Ref<engine::SceneObject>> milkList;
    // One lunchbox per shape, each with one child per colour.
    std::vector<engine::Ref<engine::SceneObject>> lunchBoxes;
    std::vector<engine::Ref<engine::SceneObject>> sideGrids;
    engine::Ref<engine::SceneObject> burgerTxt;
    engine::Ref<engine::SceneObject> chipsTxt;
    engine::Ref<engine::SceneObject> hotdogTxt;
    engine::Ref<engine::SceneObject> ketchupTxt;
    engine::Ref<engine::SceneObject> sandwichTxt;
    engine::Ref<engine::SceneObject> adonTxt;
    engine::Ref<engine::SceneObject> chocolateTxt;
    engine::Ref<engine::SceneObject> cookiesTxt;
    engine::Ref<engine::SceneObject> cupcakeTxt;
    engine::Ref<engine::SceneObject> donutTxt;
    engine::Ref<engine::SceneObject> spoonTxt;
    engine::Ref<engine::SceneObject> milkTxt;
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
    // The screen's sign (a Sign): no video for a locked item, a picture saved or not.
    engine::Ref<engine::SceneObject> sign;
    // The white flash of a picture taken (a TweenAlpha from bright to clear).
    engine::Ref<engine::SceneObject> cameraFlash;
    // What a picture of the finished box takes beyond the box and its food, in design units.
    float pictureMargin = 24;

    // Lock overlays: each hides the overlay of every unlocked item of its category.
    void InitializeBurgersArray();
    void InitializeChipsArray();
    void InitializeHotDogsArray();
    void InitializeSandwichesArray();
    void InitializeKetchupsArray();
    void InitializeAdonsArray();
    void InitializeChocolatesArray();
    void InitializeCookiesArray();
    void InitializeCupcakesArray();
    void InitializeDonutsArray();
    void InitializeSpoonsArray();
    void InitializeMilkArray();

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
    // The completion of a rewarded video: unlocks the item tapped last and refreshes every
    // overlay (with the chime of an opened lock). The item is placed by a later tap.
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
    // Taps on food in the box: takes it out again.
    void SlotClicked(engine::SceneObject* slot);

    // Item taps, one per category: place the item or, when locked, offer a video.
    void BurgerItemClicked(engine::SceneObject* item);
    void ChipsItemClicked(engine::SceneObject* item);
    void HotdogsItemClicked(engine::SceneObject* item);
    void KetchupsItemClicked(engine::SceneObject* item);
    void SandwichItemClicked(engine::SceneObject* item);
    void AdonItemClicked(engine::SceneObject* item);
    void ChocolateItemClicked(engine::SceneObject* item);
    void CookiesItemClicked(engine::SceneObject* item);
    void MilkItemClicked(engine::SceneObject* item);
    void CupcakesItemClicked(engine::SceneObject* item);
    void DonutItemClicked(engine::SceneObject* item);
    void SpoonItemClicked(engine::SceneObject* item);

    const std::optional<BaseItem>& itemToUnlockNow() const { return itemToUnlock; }

    void onShow() override;
    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;

  private:
    // How one food category is wired: its catalog, grid list, slot, optional slot positions,
    // picture folder and whether the slot takes the picture's own size.
    struct Category {
        std::string_view name;
        Catalog GameManager::*catalog;
        std::vector<engine::Ref<engine::SceneObject>> ToppingsScene::*list;
        engine::Ref<engine::SceneObject> ToppingsScene::*slot;
        std::vector<engine::Vec3> ToppingsScene::*positions;
        std::string_view pictureFolder;
        bool resizeToPicture;
    };
    enum CategoryIndex {
        kBurgers,
        kChips,
        kHotdogs,
        kSandwiches,
        kKetchups,
        kAdons,
        kChocolates,
        kCookies,
        kCupcakes,
        kDonuts,
        kSpoons,
        kMilk,
        kCategoryCount
    };
    // In the order the overlays are refreshed.
    static const std::array<Category, kCategoryCount> kCategories;

    void refreshLocks(const Category& category);
    void refreshAllLocks();
    void itemClicked(const Category& category, engine::SceneObject* item);
    void placeItem(const Category& category, const engine::SceneObject& item, const GameManager& manager);

    void showCategoryMark();
    // The box shown and the food in it, on the design screen, with `pictureMargin` around.
    std::optional<engine::Rect> finishedBoxArea() const;
    void showSign(std::string_view text);

    // The item tapped last, in any category; empty before the first tap.
    std::optional<BaseItem> itemToUnlock;
    // Its button.
    engine::Ref<engine::SceneObject> lastTapped_;
};

}  // namespace tiffinora
