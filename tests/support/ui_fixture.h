#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/resource_store.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/press_listener.h"
#include "platform/ui/touch_target.h"
#include "platform/ui/ui_input.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temporary_directory.h"

namespace engine::testing {

// Counts clicks through a binding and hears press notifications of its object.
class ClickProbe : public Cloneable<ClickProbe>, public PressListener {
  public:
    int clicks = 0;
    std::vector<bool> presses;

    void onClicked() { ++clicks; }
    void onPress(bool pressed) override { presses.push_back(pressed); }
    const OperationTable& operations() const override {
        static const OperationTable table = OperationTable().add("onClicked", &ClickProbe::onClicked);
        return table;
    }
};

// A scene with a resource store in a temporary folder and the UI input installed; builds
// buttons with a probe and drives the pointer in design coordinates.
class UiFixture : public SceneFixture {
  protected:
    UiFixture() : store(assets.path(), &log) {
        Platform platform;
        platform.log = &log;
        platform.resources = &store;
        scene = std::make_unique<Scene>(standIns.completed(platform));
        input.install(*scene);
    }

    // A button of `size` at `position` below `parent`, whose clicks land in its probe.
    Button& makeButton(const std::string& name, Vec2 position, Vec2 size = {100, 100},
                       SceneObject* parent = nullptr) {
        SceneObject& object = scene->createObject(name, parent);
        object.transform().setLocalPosition({position.x, position.y, 0});
        auto& probe = object.addComponent<ClickProbe>();
        auto& button = object.addComponent<Button>();
        button.size = size;
        button.onClick.push_back(Binding{&probe, "onClicked", {}});
        return button;
    }
    static ClickProbe& probeOf(const Button& button) { return *button.object().getComponent<ClickProbe>(); }

    void pointer(PointerPhase phase, Vec2 at, int id = 0) {
        FrameInput frame;
        frame.pointer.push_back({phase, at, id});
        step(1, frame);
    }
    void tap(Vec2 at) {
        pointer(PointerPhase::Down, at);
        pointer(PointerPhase::Up, at);
    }
    // Down at `from`, moves in `steps` frames to `to`, up there.
    void drag(Vec2 from, Vec2 to, int steps = 5) {
        pointer(PointerPhase::Down, from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            pointer(PointerPhase::Move, from + (to - from) * t);
        }
        pointer(PointerPhase::Up, to);
    }

    TemporaryDirectory assets;
    ResourceStore store;
    UiInput input;
};

}  // namespace engine::testing
