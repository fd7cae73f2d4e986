/*
 * Pages through the kept boxes and runs the large view with its delete and save buttons. The list
 * of names is read on each show and after a deletion, and showPage turns it into thumbnails,
 * dropping unreadable pictures as it meets them. The name of the enlarged box links the parts:
 * CellClicked sets it, askGrownUp passes it through the parental gate, and the approved operation
 * gets it back as its argument.
 */
#include "navigation/box_shelf.h"

#include <algorithm>
#include <system_error>

#include "hub/qv_utilities.h"
#include "navigation/panel_support.h"
#include "navigation/screen_focus.h"
#include "platform/media/picture_saver.h"
#include "platform/media/picture_shelf.h"
#include "platform/os/console_log.h"
#include "platform/os/translated_format.h"
#include "platform/platform.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/raw_image.h"
#include "presentation/sign.h"
#include "services/parental_gate.h"

namespace tiffinora {

using engine::SceneObject;

namespace {

// The picture's size fitted into a square of `side`, keeping its shape.
engine::Vec2 fittedSize(const engine::Texture& picture, float side) {
    const float w = static_cast<float>(picture.width);
    const float h = static_cast<float>(picture.height);
    // The longer side becomes `side`: a picture of 800 by 400 in a square of 190 gets scale 0.2375
    // and ends as 190 by 95. A zero width or height gives size zero instead of a division by zero.
    const float scale = w > 0 && h > 0 ? side / std::max(w, h) : 0;
    return {w * scale, h * scale};
}

// A name in `folder` that nothing has: "<stem>.png", else "<stem> 2.png" and so on.
std::filesystem::path freeName(const std::filesystem::path& folder, const std::string& stem) {
    for (int number = 1; number < 1000; ++number) {
        const std::string name = number == 1 ? stem : stem + " " + std::to_string(number);
        const std::filesystem::path candidate = folder / (name + ".png");
        std::error_code code;
        // A failed check counts as taken, so an unreadable folder yields no name. After 999 tries
        // the result is an empty path, which SaveApproved treats as a failure.
        if (!std::filesystem::exists(candidate, code) && !code) {
            return candidate;
        }
    }
    return {};
}

}  // namespace

void BoxShelf::onShow() {
    if (const engine::Ref<QVUtilities> hub = QVUtilities::Instance()) {
        hub->LogScreen(kScreenName);
        hub->HideCrossPromo();
    }
    // The object may be shown again after an earlier visit, so the enlarged box left from then is
    // cleared along with its view.
    CloseLarge();
    if (sign) {
        sign->setActive(false);
    }
    reload();
    showPage(0);
}

void BoxShelf::reload() {
    names_ = platform().boxes->names();
}

std::size_t BoxShelf::pageCount() const {
    // Rounds up: 13 boxes on 6 cells give (13 + 5) / 6 = 3 pages. An empty shelf gives 0, which is
    // why showPage tests the count before subtracting 1.
    return cells.empty() ? 0 : (names_.size() + cells.size() - 1) / cells.size();
}

void BoxShelf::showPage(std::size_t page) {
    // A page past the end becomes the last one, so DeleteApproved can pass the old page number
    // after the list has shrunk.
    page_ = std::min(page, pageCount() > 0 ? pageCount() - 1 : 0);
    const std::size_t first = page_ * cells.size();
    std::size_t cell = 0;
    // A box whose picture cannot be read leaves the list (with the shelf's warning), and the
    // next takes its place.
    for (std::size_t index = first; cell < cells.size() && index < names_.size();) {
        const engine::TextureHandle picture = platform().boxes->load(names_[index]);
        if (!picture) {
            // Erasing moves the next name into this index, so neither index nor cell advances.
            names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        if (SceneObject* shown = cells[cell].get()) {
            if (auto* image = shown->getComponent<engine::RawImage>()) {
                image->texture = picture;
                image->size = fittedSize(*picture, thumbnailSize);
            }
            shown->setActive(true);
        }
        ++cell;
        ++index;
    }
    for (; cell < cells.size(); ++cell) {
        if (cells[cell]) {
            cells[cell]->setActive(false);
        }
    }
    // Boxes dropped above may have emptied this page.
    if (page_ > 0 && page_ >= pageCount()) {
        // With 6 cells and 7 names, an unreadable seventh leaves page 1 empty and one page in all,
        // so page 0 is drawn instead. The page number falls on each call, which ends the
        // recursion.
        showPage(page_ - 1);
        return;
    }
    const bool empty = names_.empty();
    if (emptyView) {
        emptyView->setActive(empty);
    }
    if (previousArrow) {
        previousArrow->setActive(page_ > 0);
    }
    if (nextArrow) {
        nextArrow->setActive(page_ + 1 < pageCount());
    }
    if (!empty && !cells.empty()) {
        focusOn(*this, cells.front().get());
    }
}

void BoxShelf::PreviousPage() {
    playButtonSound();
    if (page_ > 0) {
        showPage(page_ - 1);
    }
}

void BoxShelf::NextPage() {
    playButtonSound();
    if (page_ + 1 < pageCount()) {
        showPage(page_ + 1);
    }
}

void BoxShelf::Swiped(float distance) {
    // A finger moving left gives a negative distance and turns forward. With swipeDistance at 80,
    // -80 already turns the page and -79 does nothing.
    if (distance <= -swipeDistance) {
        NextPage();
    } else if (distance >= swipeDistance) {
        PreviousPage();
    }
}

std::string BoxShelf::boxOn(const SceneObject& cell) const {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::size_t index = page_ * cells.size() + i;
        // The cell's place is offset by the page: cell 2 on page 1 of a 6-cell grid is name 8. A
        // switched-off cell holds no box, even if its index is in range.
        if (cells[i].get() == &cell && index < names_.size() && cell.activeSelf()) {
            return names_[index];
        }
    }
    return {};
}

void BoxShelf::CellClicked(SceneObject* cell) {
    playButtonSound();
    const std::string name = cell != nullptr ? boxOn(*cell) : std::string();
    SceneObject* view = largeView.get();
    if (name.empty() || view == nullptr) {
        return;
    }
    const auto* thumbnail = cell->getComponent<engine::RawImage>();
    SceneObject* picture = view->findPath("Picture");
    if (auto* image = picture != nullptr ? picture->getComponent<engine::RawImage>() : nullptr;
        image != nullptr && thumbnail != nullptr && thumbnail->texture) {
        // The large view reuses the texture the thumbnail already holds, so the picture is not
        // loaded again; only the fitted size differs.
        image->texture = thumbnail->texture;
        image->size = fittedSize(*thumbnail->texture, largeSize);
    }
    // From here the back key sees an open box and the delete and save buttons have something to
    // act on; CloseLarge undoes both.
    large_ = name;
    view->setActive(true);
    focusOn(*this, view->findPath("CloseButton"));
}

void BoxShelf::CloseLarge() {
    large_.clear();
    if (largeView) {
        largeView->setActive(false);
    }
}

// `approved` must be a name registered in operations(), as the gate's action is bound by that
// name. Without an enlarged box nothing is asked, and without a gate the request is refused with a
// warning, so neither action skips the check.
void BoxShelf::askGrownUp(const char* approved, std::string_view purpose) {
    playButtonSound();
    const engine::Ref<QVUtilities> hub = QVUtilities::Instance();
    ParentalGate* gate = hub ? hub->parentalGate.get() : nullptr;
    if (large_.empty()) {
        return;
    }
    if (gate == nullptr) {
        platform().log->warning("BoxShelf: no grown-ups' check in the scene, so the box stays as it is");
        return;
    }
    gate->Ask(BoundAction(*this, approved, large_),
              std::string(engine::translated(*platform().translator, purpose)));
}

void BoxShelf::DeleteShown() {
    askGrownUp("DeleteApproved", kDeletePurpose);
}

void BoxShelf::SaveShown() {
    askGrownUp("SaveApproved", kSavePurpose);
}

// A box that was already gone only changes the log line: the view is closed and the list read
// again either way, so the shelf matches what is stored.
void BoxShelf::DeleteApproved(std::string name) {
    if (!platform().boxes->remove(name)) {
        platform().log->warning("The kept box " + name + " was gone already");
    } else {
        platform().log->info("Kept box deleted: " + name);
    }
    CloseLarge();
    reload();
    showPage(page_);
}

void BoxShelf::SaveApproved(std::string name) {
    const std::filesystem::path from = platform().boxes->pathOf(name);
    const std::filesystem::path& folder = platform().pictures->folder();
    std::error_code code;
    std::filesystem::path to;
    if (!from.empty() && !folder.empty()) {
        std::filesystem::create_directories(folder, code);
        // The last four characters, the length of ".png", are cut because freeName adds that
        // ending itself: "lunch.png" becomes "Tiffinora box lunch.png", or "Tiffinora box lunch
        // 2.png" if that is taken.
        to = freeName(folder, "Tiffinora box " + name.substr(0, name.size() - 4));
    }
    // An empty `to` covers a missing source, no pictures folder and no free name, and stops before
    // the copy. Without an overwrite option copy_file fails on an existing target, so an earlier
    // picture is not replaced.
    if (to.empty() || !std::filesystem::copy_file(from, to, code)) {
        platform().log->error("Cannot save the kept box " + name + " to the pictures" +
                              (code ? ": " + code.message() : std::string()));
        showSign(kPictureNotSavedText);
        return;
    }
    platform().log->info("Kept box saved to the pictures: " + to.string());
    showSign(kPictureSavedText);
}

void BoxShelf::showSign(std::string_view text) {
    if (auto* board = sign ? sign->getComponent<Sign>() : nullptr) {
        board->Show(std::string(text));
    }
}

void BoxShelf::visitRefs(engine::RefVisitor& visitor) {
    // A new object reference in this class has to be added here too, or the visitor will not reach
    // it.
    visitor(cells)(previousArrow)(nextArrow)(emptyView)(largeView)(sign);
}

const engine::OperationTable& BoxShelf::operations() const {
    using T = BoxShelf;
    // Chained to the base table, so BackBtnPressed stays available. The two Approved names must
    // match the strings that DeleteShown and SaveShown pass on.
    static const engine::OperationTable table = engine::OperationTable(&BasePanel::operations())
                                                    .add("PreviousPage", &T::PreviousPage)
                                                    .add("NextPage", &T::NextPage)
                                                    .add("CellClicked", &T::CellClicked)
                                                    .add("CloseLarge", &T::CloseLarge)
                                                    .add("DeleteShown", &T::DeleteShown)
                                                    .add("SaveShown", &T::SaveShown)
                                                    .add("DeleteApproved", &T::DeleteApproved)
                                                    .add("SaveApproved", &T::SaveApproved);
    return table;
}

}  // namespace tiffinora
