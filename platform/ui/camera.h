#pragma once

#include "platform/scene/behaviour.h"

namespace engine {

// The scene's camera. The design screen shows the world as seen from the camera's
// transform: a camera moved right shows the world shifted left. Without one the design
// screen is the world.
class Camera : public Cloneable<Camera> {};

}  // namespace engine
