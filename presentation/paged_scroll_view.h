#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/ui/press_listener.h"

namespace engine {
class Camera;
class Grid;
class SceneObject;
class ScrollView;
}  // namespace engine

namespace tiffinora {

// What the two paged scroll views share. The component sits on the grid inside a scroll
// view and moves the scroll view's panel by whole pages of `elementsPerPage` cells when its
// arrow buttons call NextPage and PreviousPage, with a spring of `springStrength`. When a
// finger has dragged the panel, it springs to the nearest page once the scroll view has come
// to rest, so the row always rests where the arrows would leave it and the page count says
// which page that is. The keyboard focus moving onto a cell of another page turns the pages as
// the arrows would, until that cell shows. The axis and what a page turn sounds like are the
// derived types' business.
class PagedScrollView : public engine::Behaviour, public engine::FocusScroller {
  public:
    enum class Movement { Horizontal = 0, Vertical = 1, Unrestricted = 2, Custom = 3 };

    float springStrength = 8;
    // Found at start-up on this object or its nearest ancestor when the scene leaves it empty.
    engine::Ref<engine::ScrollView> scrollView;
    int elementsPerPage = 0;
    // The index of the first cell of the page shown, as reached through the page buttons.
    int currentScrolledElements = 0;
    // The panel's local position at start-up: where page 0 lies.
    engine::Vec3 startingScrollPosition;
    engine::Ref<engine::Grid> grid;
    Movement movement = Movement::Horizontal;
    engine::Vec3 firstItemPosition;
    engine::Vec3 lastItemPosition;
    engine::Vec3 previousArrowPosition;
    engine::Vec3 nextArrowPosition;
    engine::Ref<engine::Camera> SceneCamera;

    void NextPage();
    void PreviousPage();
    // Springs the panel to `startingScrollPosition` - `target`.
    void MoveBy(engine::Vec3 target);
    bool scrollIntoView(const engine::SceneObject& target) override;

    void onStart() override;
    // Settles a dragged panel on its nearest page.
    void onLateUpdate() override;
    // The late update snaps to a page once a drag has ended and the content stands: it acts
    // only as its scroll view stops, which is busy until then.
    bool isBusy() const override { return false; }
    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;

  protected:
    PagedScrollView() = default;
    PagedScrollView(const PagedScrollView&) = default;

    // The type's name for the log.
    virtual const char* typeName() const = 0;
    // How far the panel is moved back from its start to show the page that begins at `cells`.
    virtual engine::Vec3 pageOffset(int cells) const = 0;
    // Runs after every page button, whether or not it moved anything.
    virtual void pageTurned() {}
    // The rest of start-up, once the scroll view is known.
    virtual void started() {}

    // A position as the arrow rule compares it: the object's world position taken as a point
    // in the camera's space and mapped back to the world by the camera.
    engine::Vec3 mappedPosition(const engine::SceneObject& target) const;

  private:
    bool canMove() const;
    // The first cell of the page nearest to where the panel is now.
    int nearestPage() const;

    // A finger has dragged the panel since it last rested on a page.
    bool dragged_ = false;
};

}  // namespace tiffinora
