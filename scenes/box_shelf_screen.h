#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace tiffinora {

class BasePanel;
struct ScreenContext;

// The shelf panel template "BoxShelf", switched off below `parent`: a title, the paged grid
// of the kept boxes' thumbnails with its arrows, the empty shelf's picture, the large view of
// one box (close, and delete and save behind the grown-ups' check), a sign and a back button.
BasePanel& buildBoxShelf(engine::Scene& scene, engine::SceneObject& parent, const ScreenContext& context);

}  // namespace tiffinora
