#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "navigation/base_panel.h"
#include "platform/os/translator.h"
#include "platform/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace tiffinora {

// The shelf of the player's own boxes ("My boxes" on the main menu): the pictures the game
// kept of the finished boxes (the platform's box shelf), newest first, as a paged grid of
// thumbnails. The arrows and a swipe across the grid page through them; a tap on one shows it
// large, where a grown-up (behind the grown-ups' check) can delete it or save it to the
// pictures folder. A picture that cannot be read is left out (the shelf warns of it). With no
// box yet the shelf shows an empty shelf and a friendly picture. Nothing on it moves by
// itself, so it never keeps the window drawing.
class BoxShelf : public engine::Cloneable<BoxShelf, BasePanel> {
  public:
    static constexpr const char* kScreenName = "BoxShelf_Tiffinora";
    static constexpr std::string_view kDeletePurpose = engine::translatable("to delete this box");
    static constexpr std::string_view kSavePurpose =
        engine::translatable("to save this box to your pictures");

    // The grid's cells, in reading order: each a Button and a RawImage of the thumbnail.
    std::vector<engine::Ref<engine::SceneObject>> cells;
    // A thumbnail fits a square of this side, in design units.
    float thumbnailSize = 190;
    engine::Ref<engine::SceneObject> previousArrow;
    engine::Ref<engine::SceneObject> nextArrow;
    // Shown instead of the grid while the shelf is empty.
    engine::Ref<engine::SceneObject> emptyView;
    // The one box shown large, with its buttons; its child "Picture" is a RawImage.
    engine::Ref<engine::SceneObject> largeView;
    float largeSize = 600;
    // The screen's sign (a Sign): a picture saved or not.
    engine::Ref<engine::SceneObject> sign;
    // How far a finger must go across the grid, in design units, to turn a page.
    float swipeDistance = 80;

    void PreviousPage();
    void NextPage();
    void CellClicked(engine::SceneObject* cell);
    void CloseLarge();
    // Ask the grown-ups' check first, then delete or save the box shown large.
    void DeleteShown();
    void SaveShown();
    void DeleteApproved(std::string name);
    void SaveApproved(std::string name);
    // A finger that went across the grid by `distance` (design units, + to the right).
    void Swiped(float distance);

    std::size_t page() const { return page_; }
    std::size_t pageCount() const;
    // The names of the boxes the shelf shows, newest first.
    const std::vector<std::string>& boxes() const { return names_; }
    // The name of the box on `cell` of the page shown, or empty.
    std::string boxOn(const engine::SceneObject& cell) const;
    const std::string& shownLarge() const { return large_; }

    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;

  protected:
    void onShow() override;

  private:
    void reload();
    void showPage(std::size_t page);
    void showSign(std::string_view text);
    void askGrownUp(const char* approved, std::string_view purpose);

    std::vector<std::string> names_;
    std::size_t page_ = 0;
    std::string large_;
};

}  // namespace tiffinora
