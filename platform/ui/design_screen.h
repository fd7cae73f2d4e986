#pragma once

namespace engine {

// The design screen every scene is laid out on: portrait, y up, origin at the centre.
inline constexpr int kDesignWidth = 720;
inline constexpr int kDesignHeight = 1280;

}  // namespace engine
