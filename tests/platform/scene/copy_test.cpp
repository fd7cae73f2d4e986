/*
 * Checks how copying a subtree treats the references inside it, and how a Binding calls an
 * operation by name. The fixture builds Camera, Panel, Button and Icon, one below the other, with
 * a counter on the panel and a binding on the button that targets it. In a copy of the panel,
 * references to objects within the subtree must lead to the copied ones, while those to the camera
 * stay as they are. The remaining tests call bindings directly, with a destroyed target, an
 * unknown name and a string argument.
 */
#include "platform/scene/ref_visitor.h"
#include "tests/support/scene_fixture.h"

namespace engine {
namespace {

using testing::SceneFixture;

// A panel with a counter that its button calls through a binding.
class Counter : public Cloneable<Counter> {
  public:
    int presses = 0;
    std::string lastText;
    SceneObject* lastObject = nullptr;
    void press() { ++presses; }
    void pressWith(const std::string& text) { lastText = text; }
    void pressObject(SceneObject* object) { lastObject = object; }
    // The table is built on the first call and shared by all counters. A binding finds its method
    // through the string used here, so renaming an entry breaks the bindings that use the old
    // name.
    const OperationTable& operations() const override {
        static const OperationTable table = OperationTable()
                                                .add("press", &Counter::press)
                                                .add("pressWith", &Counter::pressWith)
                                                .add("pressObject", &Counter::pressObject);
        return table;
    }
};

class Button : public Cloneable<Button> {
  public:
    Binding onTap;
    Ref<SceneObject> outside;
    // The visitor sees only the references handed to it here, so a Ref or Binding added to this
    // class has to be passed on as well. The binding forwards its own references.
    void visitRefs(RefVisitor& visit) override {
        onTap.visitRefs(visit);
        visit(outside);
    }
};

class CopyTest : public SceneFixture {
  protected:
    void SetUp() override {
        scene->build([&](Scene& s) {
            SceneObject& camera = s.createObject("Camera");
            panelTemplate = &s.createObject("Panel", &camera);
            counter = &panelTemplate->addComponent<Counter>();
            SceneObject& button = s.createObject("Button", panelTemplate);
            SceneObject& icon = s.createObject("Icon", &button);
            Button& b = button.addComponent<Button>();
            // Target and argument both lie inside the panel's subtree, and the camera assigned
            // next lies outside it, so one copy shows both treatments.
            b.onTap = Binding{Ref<Behaviour>(counter), "pressObject", Ref<SceneObject>(icon)};
            b.outside = &camera;
            panelTemplate->setActive(false);
        });
    }
    SceneObject* panelTemplate = nullptr;
    Counter* counter = nullptr;
};

TEST_F(CopyTest, CopiedButtonCallsTheCopyAndKeepsOutsideReferences) {
    SceneObject& copy = scene->copy(*panelTemplate, scene->find("Camera"));
    EXPECT_EQ(copy.name(), "Panel") << "a copy keeps its template's name";
    EXPECT_FALSE(copy.activeSelf()) << "a copy of an inactive template starts inactive";
    copy.setActive(true);

    Button* button = copy.findPath("Button")->getComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->onTap.invoke());
    Counter* copiedCounter = copy.getComponent<Counter>();
    // The binding names pressObject, so neither counter may show a press. The effect is looked for
    // in lastObject instead.
    EXPECT_EQ(copiedCounter->presses + counter->presses, 0);
    EXPECT_EQ(copiedCounter->lastObject, copy.findPath("Button/Icon")) << "object arguments are remapped too";
    EXPECT_EQ(counter->lastObject, nullptr) << "the template is untouched";
    EXPECT_EQ(button->outside.get(), scene->find("Camera")) << "references outside the subtree are kept";
}

TEST_F(CopyTest, BindingToDestroyedTargetDoesNothing) {
    SceneObject& copy = scene->copy(*panelTemplate, nullptr);
    copy.setActive(true);
    // Made by hand and held by no component, so nothing but its own Ref can tell it that the
    // target has gone.
    Binding binding{Ref<Behaviour>(copy.getComponent<Counter>()), "press", {}};
    scene->destroy(copy);
    EXPECT_TRUE(binding.invoke()) << "still there until the frame ends";
    // Destruction takes effect at the end of a frame, so one step is enough to empty the binding's
    // Ref.
    step();
    EXPECT_FALSE(binding.invoke());
}

TEST_F(CopyTest, UnknownOperationIsAnErrorLine) {
    Binding binding{Ref<Behaviour>(counter), "missing", {}};
    // An unknown name is not fatal: invoke returns false and leaves a log line naming the
    // operation and the object.
    EXPECT_FALSE(binding.invoke());
    EXPECT_TRUE(log.contains("No operation 'missing' on object 'Panel'"));
}

TEST_F(CopyTest, StringArgumentReachesTheOperation) {
    // The counter sits on the inactive template, and the call reaches it all the same.
    Binding binding{Ref<Behaviour>(counter), "pressWith", std::string("2")};
    binding.invoke();
    EXPECT_EQ(counter->lastText, "2");
}

}  // namespace
}  // namespace engine
