#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Which SDL renderer draws the window. `Auto` takes the accelerated one only where a GPU
// stands behind it: without one SDL falls back to a software OpenGL, which costs tens of
// milliseconds and megabytes to start and draws our frames no faster than SDL's own
// software renderer.
enum class RendererChoice { Auto, Software, Accelerated };

// "auto", "software" or "accelerated"; empty for anything else.
std::optional<RendererChoice> parseRendererChoice(std::string_view text);

// Whether `Auto` should try the accelerated renderer at all: the video driver shows on a real
// display and a GPU render node exists under `driRoot`.
bool acceleratedRenderingAvailable(std::string_view videoDriver,
                                   const std::filesystem::path& driRoot = "/dev/dri");

// Whether an OpenGL renderer string names a rasteriser that runs on the CPU.
bool isSoftwareRasterizer(std::string_view glRenderer);

}  // namespace engine
