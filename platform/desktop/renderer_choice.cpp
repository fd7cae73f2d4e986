/*
 * Reads the renderer setting and answers the two questions behind an automatic choice: one before
 * a renderer is made, from the video driver and device directory, and one afterwards, from the
 * OpenGL renderer's name.
 */
#include "platform/desktop/renderer_choice.h"

#include <array>
#include <system_error>

namespace engine {

// The match is exact and case-sensitive: "Auto" or an empty text gives no value.
std::optional<RendererChoice> parseRendererChoice(std::string_view text) {
    if (text == "auto") {
        return RendererChoice::Auto;
    }
    if (text == "software") {
        return RendererChoice::Software;
    }
    if (text == "accelerated") {
        return RendererChoice::Accelerated;
    }
    return std::nullopt;
}

bool acceleratedRenderingAvailable(std::string_view videoDriver, const std::filesystem::path& driRoot) {
    // Drivers that draw into memory have no GPU whatever the machine holds.
    if (videoDriver == "offscreen" || videoDriver == "dummy" || videoDriver == "evdev") {
        return false;
    }
    // With the error code, a missing `driRoot` gives an empty listing instead of an exception, so
    // the answer is false.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(driRoot, error)) {
        // "renderD128" counts, "card0" does not.
        if (entry.path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return false;
}

bool isSoftwareRasterizer(std::string_view glRenderer) {
    constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "Software Rasterizer",
                                                           "SWR"};
    for (const std::string_view name : kSoftware) {
        // A search within the string, because drivers add details after the name, as in "llvmpipe
        // (LLVM, 256 bits)".
        if (glRenderer.find(name) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
