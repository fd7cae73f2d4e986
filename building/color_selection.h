#pragma once

#include <vector>

#include "navigation/base_panel.h"
#include "platform/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace tiffinora {

// The colour panel: shows the colour grid of the shape chosen last and records the tapped
// colour (its object's name, "1" to "6") as the game manager's `colorIndex` before going on
// to the toppings. Each arrival asks the hub for a rate-controlled interstitial.
class ColorSelection : public engine::Cloneable<ColorSelection, BasePanel> {
  public:
    static constexpr const char* kScreenName = "Selection_Tiffinora";

    // One colour grid per shape, entry n-1 for shape n, all switched off in the scene.
    std::vector<engine::Ref<engine::SceneObject>> lunchboxGrids;

    void LunchBoxItemClicked(engine::SceneObject* color);

    void onShow() override;
    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;
};

}  // namespace tiffinora
