#pragma once

namespace engine {
class Scene;
}

namespace tiffinora {

// What the back key (Escape, the phone's back button) closes before it steps back a screen:
// the topmost of the grown-ups' check, the hub's message pop-up, a box shown large on the shelf,
// the grown-ups' corner's About card or Start again question, and an open corner menu. The
// consent question takes it too and stays: it must be answered. True when the key was taken
// so; false when nothing lies over the screen and the key steps back.
bool closeWhatIsOnTop(engine::Scene& scene);

}  // namespace tiffinora
