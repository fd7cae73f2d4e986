// Sections, in order (each begins with a "// --- name ---" line):
//   sizes and places  the box's food, the category buttons, the side grids, the layers above
//   the box           lunchboxes and the slots
//   category buttons  laid out from the table
//   side grids        boards, cards and their drag
//   the end           final buttons, the lifted food, the camera's flash, the celebration
//   the lunch friend  its faces, mouth, crumbs and wish, and the button of another box
//   the screen        the panel and its parts, in drawing order

#include "scenes/toppings_screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "building/box_food_drag.h"
#include "building/food_card_drag.h"
#include "building/lunch_friend.h"
#include "building/toppings_scene.h"
#include "game/food_categories.h"
#include "hub/qv_cross_promo_placement.h"
#include "hub/qv_utilities.h"
#include "platform/os/translator.h"
#include "platform/playback/audio_source.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/grid.h"
#include "platform/ui/panel.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite_image.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/tween_scale.h"
#include "presentation/emit_shine_particles.h"
#include "presentation/my_scroll_view.h"
#include "presentation/pressed_look.h"
#include "presentation/rotate.h"
#include "presentation/shake.h"
#include "presentation/tool_controller.h"
#include "scenes/menu_screens.h"
#include "scenes/screen_widgets.h"

namespace tiffinora {

namespace {

using engine::Scene;
using engine::SceneObject;
using engine::translatable;
using engine::Vec2;
using engine::Vec3;
using GameState = GameNavigationController::GameState;
using namespace screens;

// --- sizes and places ------------------------------------------------------------------------

// Food in the box is drawn a little smaller than its picture, so that one of every category fits.
constexpr float kSlotScale = 0.85f;

// Category buttons: the table's categories in its order, in two sets shown one after the
// other (the first "next" button swaps them), the second set taking the odd one out. A set is a
// row at the top of the screen, centred, its buttons kCategoryPitch apart while
// kCategoryRowWidth holds them, closer and smaller when more must fit.
constexpr float kCategoryRowY = 445;
constexpr float kCategoryPitch = 114;
constexpr float kCategoryRowWidth = 6 * kCategoryPitch;
constexpr float kCategoryButtonSize = 104;
// Between two neighbouring buttons, and around a button the mark of the category shown.
constexpr float kCategoryGap = kCategoryPitch - kCategoryButtonSize;
constexpr float kCategoryMarkMargin = 20;

// Side grids: a board with a row of three item cards that pages sideways.
constexpr Vec2 kBoardPosition{0, -445};
constexpr float kCellWidth = 186;
constexpr float kCellHeight = 190;
constexpr int kCardsPerPage = 3;
constexpr float kCardSize = 150;
constexpr float kPictureBox = 118;

constexpr int kBoxDepth = 5;
constexpr int kSlotDepth = 6;
constexpr int kBoardDepth = 10;
constexpr int kControlDepth = 20;
// Above every control: the sign, the celebration and the food in the child's hand.
constexpr int kSignDepth = 30;
constexpr int kCelebrationDepth = 35;
constexpr int kLiftedDepth = 40;
constexpr int kFlashDepth = 45;

// --- the box ---------------------------------------------------------------------------------

// The picture's size scaled to fit a square of `box`, keeping its shape.
Vec2 fitted(Vec2 size, float box) {
    const float scale = std::min(box / size.x, box / size.y);
    return {size.x * scale, size.y * scale};
}

void addLunchboxes(Scene& scene, SceneObject& area, ToppingsScene& panel) {
    for (int shape = 1; shape <= kShapeCount; ++shape) {
        SceneObject& box = node(scene, &area, "Lunchbox" + std::to_string(shape));
        for (int colour = 1; colour <= kColourCount; ++colour) {
            const std::string sprite = "lunchbox/" + std::to_string(shape) + "/" + std::to_string(colour);
            picture(scene, &box, std::to_string(colour), sprite, {}, {640, 500}, kBoxDepth)
                .object()
                .setActive(false);
        }
        box.setActive(false);
        panel.lunchBoxes.push_back(&box);
    }
}

// The categories' indexes in the order their slots are drawn, back to front.
std::vector<std::size_t> slotDrawOrder(FoodCategoryTable categories) {
    std::vector<std::size_t> order(categories.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [categories](std::size_t a, std::size_t b) {
        return categories[a].drawRank < categories[b].drawRank;
    });
    return order;
}

void addSlots(Scene& scene, SceneObject& area, ToppingsScene& panel) {
    SceneObject& slots = node(scene, &area, "Slots");
    for (const std::size_t index : slotDrawOrder(panel.foodCategories)) {
        const FoodCategory& category = panel.foodCategories[index];
        SceneObject& slot = node(scene, &slots, std::string(category.word) + "Slot");
        slot.transform().setLocalPosition(category.slotPlaces[0]);
        auto& image = slot.addComponent<engine::RawImage>();
        image.size = category.pictureSize;
        image.depth = kSlotDepth;
        // The pop-in, played by the item's tap.
        auto& popIn = slot.addComponent<engine::TweenScale>();
        popIn.from = {0.3f, 0.3f, 1};
        popIn.to = {kSlotScale, kSlotScale, 1};
        popIn.duration = 0.35f;
        popIn.curve = engine::Easing::EaseOutBack;
        popIn.setEnabled(false);
        // Food in the box is tapped to take it out again.
        auto& takeOut = slot.addComponent<engine::Button>();
        takeOut.size = category.pictureSize;
        takeOut.depth = kSlotDepth;
        onTap(takeOut, panel, "SlotClicked", engine::Ref<SceneObject>(slot));
        slot.transform().setLocalScale(popIn.to);
        slot.setActive(false);
        ToppingsScene::CategoryObjects& objects = panel.categories[index];
        objects.slot = &slot;
        if (category.slotFollowsShape) {
            objects.places.assign(category.slotPlaces.begin(), category.slotPlaces.end());
        }
    }
}

// --- category buttons ------------------------------------------------------------------------

// Where the button of the category at `index` of `count` goes: in which set, where in its
// row, and how big.
struct CategoryButtonPlace {
    bool inFirstSet;
    Vec2 position;
    float size;
};

// The first half of the table is the first set.
bool inFirstButtonSet(std::size_t index, std::size_t count) {
    return index < count / 2;
}

CategoryButtonPlace categoryButtonPlace(std::size_t index, std::size_t count) {
    const std::size_t firstSetCount = count / 2;
    const bool first = inFirstButtonSet(index, count);
    const std::size_t inSet = first ? firstSetCount : count - firstSetCount;
    const std::size_t place = first ? index : index - firstSetCount;
    const float pitch = std::min(kCategoryPitch, kCategoryRowWidth / static_cast<float>(inSet));
    const float x = (static_cast<float>(place) - static_cast<float>(inSet - 1) / 2) * pitch;
    return {first, {x, 0}, std::min(kCategoryButtonSize, pitch - kCategoryGap)};
}

constexpr std::string_view kFirstButtonRow = "Buttons1";
constexpr std::string_view kSecondButtonRow = "Buttons2";

void addCategoryButtons(Scene& scene, SceneObject& object, ToppingsScene& panel) {
    SceneObject& buttons1 = node(scene, &object, std::string(kFirstButtonRow), {0, kCategoryRowY});
    SceneObject& buttons2 = node(scene, &object, std::string(kSecondButtonRow), {0, kCategoryRowY});
    const FoodCategoryTable categories = panel.foodCategories;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const std::string word(categories[i].word);
        const CategoryButtonPlace place = categoryButtonPlace(i, categories.size());
        SceneObject& row = place.inFirstSet ? buttons1 : buttons2;
        // The mark of the category shown: a card behind its button.
        const float markSize = place.size + kCategoryMarkMargin;
        SceneObject& mark = picture(scene, &row, word + "Mark", "ui/tile", place.position,
                                    {markSize, markSize}, kControlDepth - 1)
                                .object();
        mark.setActive(false);
        panel.categoryMarks.push_back(&mark);
        engine::Button& button = pictureButton(scene, &row, word + "Button", std::string(categories[i].icon),
                                               place.position, {place.size, place.size}, kControlDepth);
        onTap(button, panel, "BaseButtonsClicked", word + "Grid");
        button.object().addComponent<PressedLook>();
    }
    buttons2.setActive(false);
    panel.buttons1 = &buttons1;
    panel.buttons2 = &buttons2;
}

// --- side grids ------------------------------------------------------------------------------

// What a card's drag needs: the box it is dropped on and the one lifted picture.
struct CardDragParts {
    SceneObject* box;
    SceneObject* liftedFood;
};

SceneObject& addSideGrid(Scene& scene, SceneObject& grids, ToppingsScene& panel, std::size_t index,
                         const CardDragParts& drag) {
    const FoodCategory& category = panel.foodCategories[index];
    SceneObject& sideGrid = picture(scene, &grids, std::string(category.word) + "Grid", "ui/panel_grid", {},
                                    {700, 340}, kBoardDepth)
                                .object();

    // "Grid": the clipped row of cards that the arrows page by three.
    SceneObject& grid = node(scene, &sideGrid, "Grid", {-kCellWidth, -20});
    auto& clip = grid.addComponent<engine::Panel>();
    clip.size = {kCellWidth * kCardsPerPage, kCellHeight};
    clip.pivot = {0.5f / kCardsPerPage, 0.5f};
    clip.depth = kBoardDepth + 1;
    grid.addComponent<engine::ScrollView>().movement = engine::ScrollView::Movement::Horizontal;
    auto& layout = grid.addComponent<engine::Grid>();
    layout.cellWidth = kCellWidth;
    layout.cellHeight = kCellHeight;
    auto& pages = grid.addComponent<MyScrollView>();
    pages.elementsPerPage = kCardsPerPage;
    pages.movement = PagedScrollView::Movement::Horizontal;

    std::vector<engine::Ref<SceneObject>>& list = panel.categories[index].items;
    const auto itemCount = static_cast<std::size_t>(std::max(category.items.count, 0));
    for (std::size_t id = 1; id <= itemCount; ++id) {
        const std::string name = std::to_string(id);
        const Vec3 cell{kCellWidth * static_cast<float>(id - 1), 0, 0};
        engine::Button& card = pictureButton(scene, &grid, name, "ui/tile", {cell.x, cell.y},
                                             {kCardSize, kCardSize}, kBoardDepth + 2);
        onTap(card, panel, "ItemClicked", engine::Ref<SceneObject>(card.object()));
        // Child 0: the lock overlay, drawn over the picture.
        picture(scene, &card.object(), "Lock", "ui/lock", {48, 48}, {72, 72}, kBoardDepth + 4);
        SceneObject& food =
            picture(scene, &card.object(), "Picture", std::string(category.pictureFolder) + name, {0, 4},
                    fitted(category.pictureSize, kPictureBox), kBoardDepth + 3)
                .object();
        auto& carry = card.object().addComponent<FoodCardDrag>();
        carry.dropArea = drag.box;
        carry.dragImage = drag.liftedFood;
        carry.picture = &food;
        card.object().addComponent<PressedLook>();
        card.object().addComponent<Shake>();
        list.push_back(&card.object());
    }

    engine::Button& previous = pictureButton(scene, &sideGrid, "PreviousArrow", "ui/arrow_previous",
                                             {-318, -20}, {72, 96}, kBoardDepth + 5);
    onTap(previous, pages, "PreviousPage");
    engine::Button& next =
        pictureButton(scene, &sideGrid, "NextArrow", "ui/arrow_next", {318, -20}, {72, 96}, kBoardDepth + 5);
    onTap(next, pages, "NextPage");
    pages.previousArrow = &previous.object();
    pages.nextArrow = &next.object();
    caption(scene, &sideGrid, "Title", category.title, {0, 128}, {400, 50}, 34, kInk, kBoardDepth + 1);
    return sideGrid;
}

// --- the end ---------------------------------------------------------------------------------

void addFinalButtons(Scene& scene, SceneObject& object, ToppingsScene& panel) {
    SceneObject& finalButtons = node(scene, &object, "FinalButtons");
    finalButtons.addComponent<QVCrossPromoPlacement>();
    ribbonTitle(scene, &finalButtons, translatable("Yummy lunch!"), {0, 445});

    for (const CaptionedButton& entry :
         {CaptionedButton{"HomeButton", "ui/button_home", "HomeBtnClicked", translatable("Home"), -252},
          CaptionedButton{"CameraButton", "ui/button_camera", "CameraBtnClicked", translatable("Photo"), -84},
          CaptionedButton{"RateButton", "ui/button_rate", "RateBtnClicked", translatable("Rate us"), 84},
          CaptionedButton{"MoreFunButton", "ui/button_more_fun", "MorefunBtnClicked",
                          translatable("More fun"), 252}}) {
        pulse(captionedButton(scene, &finalButtons, panel, entry, {-430, 140, 100, 164, kControlDepth})
                  .object(),
              1.06f);
    }
    finalButtons.setActive(false);
    panel.finalBtns = &finalButtons;
}

// The food in the child's hand while a card is dragged.
SceneObject& addLiftedFood(Scene& scene, SceneObject& object) {
    SceneObject& lifted = picture(scene, &object, "LiftedFood", "", {}, {}, kLiftedDepth).object();
    lifted.addComponent<ToolController>();
    lifted.setActive(false);
    return lifted;
}

// The white flash over the whole screen as a picture is taken.
void addCameraFlash(Scene& scene, SceneObject& object, ToppingsScene& panel) {
    engine::SpriteImage& flash =
        picture(scene, &object, "CameraFlash", "", {}, engine::kDesignScreen.size(), kFlashDepth);
    flash.color = kWhite;
    auto& fade = flash.object().addComponent<engine::TweenAlpha>();
    fade.from = 0.9f;
    fade.to = 0;
    fade.duration = 0.45f;
    fade.curve = engine::Easing::EaseOutQuad;
    fade.setEnabled(false);
    fade.onFinished.push_back(engine::Binding{&panel, "CameraFlashEnded", {}});
    flash.object().setActive(false);
    panel.cameraFlash = &flash.object();
}

// --- the lunch friend ------------------------------------------------------------------------

// Beside the box, in front of its lower right corner, clear of the final buttons.
constexpr Vec2 kFriendPlace{250, -250};
constexpr float kFriendEntrance = 300;
constexpr int kFriendDepth = 8;

void addLunchFriend(Scene& scene, SceneObject& object, ToppingsScene& panel, const ScreenContext& context) {
    SceneObject& holder = node(scene, &object, "LunchFriend", kFriendPlace);
    auto& friendly = holder.addComponent<LunchFriend>();
    auto& entrance = holder.addComponent<engine::TweenPosition>();
    entrance.from = {kFriendPlace.x + kFriendEntrance, kFriendPlace.y, 0};
    entrance.to = {kFriendPlace.x, kFriendPlace.y, 0};
    entrance.duration = 0.6f;
    entrance.curve = engine::Easing::EaseOutBack;
    entrance.setEnabled(false);
    const Vec2 faceSize{200, 220};
    friendly.waitingFace =
        &picture(scene, &holder, "Waiting", "friend/waiting", {}, faceSize, kFriendDepth).object();
    friendly.chewingFace =
        &picture(scene, &holder, "Chewing", "friend/chewing", {}, faceSize, kFriendDepth).object();
    friendly.delightedFace =
        &picture(scene, &holder, "Delighted", "friend/delighted", {}, faceSize, kFriendDepth).object();
    // The drop place and what a tap or Return on the friend feeds: its face.
    SceneObject& mouth = node(scene, &holder, "Mouth", {0, -10});
    auto& bite = mouth.addComponent<engine::Button>();
    bite.size = {150, 150};
    bite.depth = kFriendDepth + 1;
    onTap(bite, friendly, "MouthClicked");
    friendly.mouth = &mouth;

    SceneObject& crumbs =
        picture(scene, &holder, "Crumbs", "friend/crumbs", {0, -60}, {90, 60}, kFriendDepth + 2).object();
    auto& fall = crumbs.addComponent<engine::TweenPosition>();
    fall.from = {0, -50, 0};
    fall.to = {0, -110, 0};
    fall.duration = 0.8f;
    fall.curve = engine::Easing::EaseOutQuad;
    fall.setEnabled(false);
    auto& fade = crumbs.addComponent<engine::TweenAlpha>();
    fade.from = 1;
    fade.to = 0;
    fade.duration = 0.8f;
    fade.setEnabled(false);
    friendly.crumbs = &crumbs;

    // The food asked for, in a bubble over the box.
    SceneObject& wish =
        picture(scene, &holder, "Wish", "friend/bubble", {-150, 130}, {150, 140}, kSignDepth + 2).object();
    SceneObject& wanted = node(scene, &wish, "Food", {9, 8});
    auto& shown = wanted.addComponent<engine::RawImage>();
    shown.size = {84, 84};
    shown.depth = kSignDepth + 3;
    friendly.wish = &wish;

    engine::Button& another = pictureButton(scene, &object, "AnotherBoxButton", "ui/button_another_box",
                                            {-240, -240}, {128, 128}, kControlDepth);
    onTap(another, context.sound, "PlayButtonSound");
    onTap(another, context.navigation, "PopMenuToState", std::string("SelectionScene"));
    caption(scene, &another.object(), "Text", translatable("Another box"), {0, -84}, {220, 44}, 28, kWhite,
            kControlDepth);
    another.object().setActive(false);
    friendly.anotherBoxButton = &another.object();

    for (const ToppingsScene::CategoryObjects& category : panel.categories) {
        if (SceneObject* slot = category.slot.get()) {
            slot->addComponent<BoxFoodDrag>().eater = &friendly;
            friendly.foods.push_back(slot);
        }
    }
    for (const engine::Ref<SceneObject>& face : {friendly.chewingFace, friendly.delightedFace}) {
        face->setActive(false);
    }
    crumbs.setActive(false);
    wish.setActive(false);
    holder.setActive(false);
    panel.lunchFriend = &friendly;
}

}  // namespace

// --- the screen ------------------------------------------------------------------------------

BasePanel& buildToppings(Scene& scene, SceneObject& parent, const ScreenContext& context,
                         FoodCategoryTable categories) {
    SceneObject& object = node(scene, &parent, "ToppingsScene");
    auto& panel = object.addComponent<ToppingsScene>();
    panel.state = GameState::ToppingsScene;
    panel.foodCategories = categories;
    panel.categories.resize(categories.size());
    picture(scene, &object, "Background", "bg/toppings", {}, engine::kDesignScreen.size());
    // The finished box is presented on a turning shine, behind it (siblings of one depth
    // are drawn in order).
    auto& shine = picture(scene, &object, "FinalShine", "ui/shine", {0, 70}, {760, 760});
    shine.object().addComponent<Rotate>().speed = 30;
    shine.object().setActive(false);
    panel.finalShine = &shine.object();

    SceneObject& area = node(scene, &object, "LunchboxArea", {0, 70});
    addLunchboxes(scene, area, panel);
    addSlots(scene, area, panel);
    addCategoryButtons(scene, object, panel);

    SceneObject& grids = node(scene, &object, "SideGrids", kBoardPosition);
    SceneObject& liftedFood = addLiftedFood(scene, object);
    for (std::size_t index = 0; index < categories.size(); ++index) {
        SceneObject& grid = addSideGrid(scene, grids, panel, index, {&area, &liftedFood});
        grid.setActive(index == 0);
        panel.sideGrids.push_back(&grid);
    }

    engine::Button& next1 =
        pictureButton(scene, &object, "NextButton1", "ui/button_next", {285, 570}, {120, 120}, kControlDepth);
    onTap(next1, panel, "NextBtnOneClicked");
    engine::Button& next2 =
        pictureButton(scene, &object, "NextButton2", "ui/button_next", {285, 570}, {120, 120}, kControlDepth);
    onTap(next2, panel, "NextBtnClicked");
    onTap(next2, context.sound, "PlayFinalSound");
    if (context.hub != nullptr) {
        onTap(next2, *context.hub, "RateGame", true);  // every tenth finished box asks for a rating
    }
    next2.object().setActive(false);
    panel.nextBtn1 = &next1.object();
    panel.nextBtn2 = &next2.object();

    addFinalButtons(scene, object, panel);
    addLunchFriend(scene, object, panel, context);
    panel.itemsToTurenOff = {panel.buttons1, panel.buttons2, &grids, panel.nextBtn1, panel.nextBtn2};

    // Above the board: no video for a locked item, a picture saved or not.
    panel.sign = &signBoard(scene, &object, {0, -200}, kSignDepth);
    panel.shine = &celebration(scene, &object, {0, -60}, kCelebrationDepth);
    addCameraFlash(scene, object, panel);
    // A food card of the grid shown carried into the box.
    std::vector<engine::Ref<SceneObject>> firstCards;
    for (const ToppingsScene::CategoryObjects& category : panel.categories) {
        if (!category.items.empty()) {
            firstCards.push_back(category.items.front());
        }
    }
    hintHand(scene, &object, "HintShown_Toppings", std::move(firstCards), &area);
    buildCornerMenu(scene, object, context, nullptr, &panel, "HomeBtnClicked");
    object.setActive(false);
    return panel;
}

std::string_view categoryButtonRow(std::size_t index, std::size_t count) {
    return inFirstButtonSet(index, count) ? kFirstButtonRow : kSecondButtonRow;
}

}  // namespace tiffinora
