/*
 * Builds the shelf panel as one object tree, switched off until it is shown. The BoxShelf
 * component is made first, because the helpers read its sizes and store in it pointers to the
 * cells, arrows and views they create. Widgets hold no logic of their own: each tap is bound by
 * name to an operation of the panel or the sound manager, so renaming an operation there means
 * changing the string here. Overlap is settled by depth numbers.
 */
#include "scenes/box_shelf_screen.h"

#include <string>

#include "audio/sound_manager.h"
#include "navigation/box_shelf.h"
#include "navigation/box_shelf_swipe.h"
#include "platform/os/translator.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/design_screen.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/sprite_image.h"
#include "scenes/menu_screens.h"
#include "scenes/screen_widgets.h"

namespace tiffinora {

namespace {

using engine::Scene;
using engine::SceneObject;
using engine::translatable;
using engine::Vec2;
using namespace screens;

// Two columns of three rows, a cell a little larger than its thumbnail.
constexpr int kColumns = 2;
constexpr int kRows = 3;
constexpr float kCell = 240;
constexpr float kGridTop = 250;
// Layers from the back: tiles 2, thumbnails and the empty view 3, arrows and back button 4, the
// large view 20 to 22, the sign 30.
constexpr int kGridDepth = 3;
constexpr int kLargeDepth = 20;
constexpr int kSignDepth = 30;

void addGrid(Scene& scene, SceneObject& object, BoxShelf& panel) {
    SceneObject& grid = node(scene, &object, "Grid");
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Centres a cell: columns fall at x -130 and 130, rows at y 250, 0 and -250, which
            // leaves gaps of 20 across and 10 down.
            const Vec2 place{(static_cast<float>(column) - 0.5f) * (kCell + 20),
                             kGridTop - static_cast<float>(row) * (kCell + 10)};
            // The tile is a sibling of the cell, not its child, so it stays visible while the cell
            // is switched off.
            picture(scene, &grid, "Tile" + std::to_string(row * kColumns + column), "ui/tile", place,
                    {kCell, kCell}, kGridDepth - 1);
            SceneObject& cell = node(scene, &grid, "Box" + std::to_string(row * kColumns + column), place);
            auto& image = cell.addComponent<engine::RawImage>();
            image.size = {panel.thumbnailSize, panel.thumbnailSize};
            image.depth = kGridDepth;
            auto& button = cell.addComponent<engine::Button>();
            button.size = {kCell, kCell};
            button.depth = kGridDepth;
            // The cell travels as the argument, so one operation serves the whole grid and can
            // tell which cell was tapped.
            onTap(button, panel, "CellClicked", engine::Ref<SceneObject>(cell));
            cell.addComponent<BoxShelfSwipe>().shelf = &panel;
            cell.setActive(false);
            // Cells are stored row by row, matching their names: row 1, column 1 is index 3,
            // "Box3".
            panel.cells.push_back(&cell);
        }
    }
    engine::Button& previous = pictureButton(scene, &object, "PreviousArrow", "ui/arrow_previous", {-318, 0},
                                             {72, 96}, kGridDepth + 1);
    onTap(previous, panel, "PreviousPage");
    engine::Button& next =
        pictureButton(scene, &object, "NextArrow", "ui/arrow_next", {318, 0}, {72, 96}, kGridDepth + 1);
    onTap(next, panel, "NextPage");
    panel.previousArrow = &previous.object();
    panel.nextArrow = &next.object();
}

void addEmptyView(Scene& scene, SceneObject& object, BoxShelf& panel) {
    SceneObject& empty = node(scene, &object, "EmptyShelf");
    picture(scene, &empty, "Picture", "shelf/empty", {0, 60}, {440, 320}, kGridDepth);
    caption(scene, &empty, "Text", translatable("No boxes yet. Make one!"), {0, -160}, {600, 60}, 40, kInk,
            kGridDepth);
    empty.setActive(false);
    panel.emptyView = &empty;
}

void addLargeView(Scene& scene, SceneObject& object, BoxShelf& panel, const ScreenContext& context) {
    SceneObject& large = node(scene, &object, "LargeBox");
    // Over the grid: a tap beside the box closes it.
    engine::Button& backdrop =
        pictureButton(scene, &large, "Backdrop", "", {}, engine::kDesignScreen.size(), kLargeDepth);
    // The colour belongs to the picture on the button's own object; alpha 0.75 lets the grid show
    // through dimly.
    backdrop.object().getComponent<engine::SpriteImage>()->color = engine::Color{0.2f, 0.12f, 0.1f, 0.75f};
    onTap(backdrop, panel, "CloseLarge");
    SceneObject& shown = node(scene, &large, "Picture", {0, 80});
    auto& image = shown.addComponent<engine::RawImage>();
    image.size = {panel.largeSize, panel.largeSize};
    image.depth = kLargeDepth + 1;
    engine::Button& close =
        pictureButton(scene, &large, "CloseButton", "ui/button_close", {300, 440}, {72, 72}, kLargeDepth + 2);
    onTap(close, context.sound, "PlayButtonSound");
    onTap(close, panel, "CloseLarge");
    // The elements name their type because a range-for cannot deduce it from bare braces. Both
    // buttons share the layout numbers passed below.
    for (const CaptionedButton& action :
         {CaptionedButton{"DeleteButton", "ui/button_delete", "DeleteShown", translatable("Delete"), -120},
          CaptionedButton{"SaveButton", "ui/button_save", "SaveShown", translatable("Save"), 120}}) {
        captionedButton(scene, &large, panel, action, {-330, 128, 90, 220, kLargeDepth + 2});
    }
    large.setActive(false);
    panel.largeView = &large;
}

}  // namespace

BasePanel& buildBoxShelf(Scene& scene, SceneObject& parent, const ScreenContext& context) {
    SceneObject& object = node(scene, &parent, "BoxShelf");
    auto& panel = object.addComponent<BoxShelf>();
    panel.state = GameNavigationController::GameState::BoxShelf;
    picture(scene, &object, "Background", "bg/game", {}, engine::kDesignScreen.size());
    ribbonTitle(scene, &object, translatable("My boxes"), {0, 520});
    addGrid(scene, object, panel);
    addEmptyView(scene, object, panel);
    addLargeView(scene, object, panel, context);
    // At depth 4 this lies under the large view's backdrop, which covers it while a box is open.
    engine::Button& back = pictureButton(scene, &object, "BackButton", "ui/button_back", {-290, 570},
                                         {100, 100}, kGridDepth + 1);
    onTap(back, context.sound, "PlayButtonSound");
    onTap(back, panel, "BackBtnPressed");
    // Deeper than the large view, so the sign is not hidden behind an opened box.
    panel.sign = &signBoard(scene, &object, {0, -520}, kSignDepth);
    object.setActive(false);
    return panel;
}

}  // namespace tiffinora
