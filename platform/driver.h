#pragma once

#include <filesystem>
#include <optional>

namespace engine {

class SandboxAdServices;
class SandboxStore;
class Scene;
struct FrameInput;
struct Platform;

// Where the game runs: what gives a run its frames' input, shows them and provides the
// services that depend on the place (resources, audio, video, the URL opener). The app
// talks to its driver through this interface only, and picks it by name from the driver
// table (platform/drivers/driver_table.h). Like platform.h beside it, it declares what it
// names and includes nothing of the platform, so it lies beneath every folder of it. The window's own loop
// asks the members marked "window" only of a driver that hasWindow().
class Driver {
  public:
    virtual ~Driver() = default;

    // Sets the services this driver provides: resources, audio, video and the URL opener.
    // Each is a working service or the driver's do-nothing one, never null.
    virtual void fill(Platform& platform) = 0;
    // Hands the sandbox ads whatever decides how a shown ad ends on this driver (the
    // desktop's overlay); by default the ads' settings decide.
    virtual void decideAdOutcomes(SandboxAdServices& ads) { (void)ads; }
    // Hands the sandbox store whatever decides how a purchase ends on this driver (the
    // desktop's test purchase sheet); by default the store's settings decide.
    virtual void decidePurchases(SandboxStore& store) { (void)store; }
    // The player's pictures folder of this place; empty where there is none, and the app
    // keeps pictures in the data directory.
    virtual std::filesystem::path picturesDirectory() const { return {}; }

    // The next frame's input: waits until the frame may begin (the display's refresh, the
    // wall clock of a paced run), then hands out the events since the last one.
    virtual FrameInput nextFrameInput() = 0;
    // A pause or resume of the application (focus lost or got back), handed out once.
    virtual std::optional<bool> takePauseChange() { return std::nullopt; }
    // The servers' part of a frame that the driver keeps (a recorded audio's clock).
    virtual void advanceServers(double seconds) { (void)seconds; }
    // Shows the stepped frame; with `keepUnchanged`, a frame that would draw what the screen
    // shows already is not presented. Places without a screen draw nothing.
    virtual void present(const Scene& scene, bool keepUnchanged) {
        (void)scene;
        (void)keepUnchanged;
    }
    // Writes the scene as a design-screen-sized PNG; false when it cannot.
    virtual bool screenshot(const Scene& scene, const std::filesystem::path& file) = 0;
    // Whether something of the driver's own moves and needs frames (the sandbox ad overlay).
    virtual bool needsFrames() const { return false; }

    // Whether the run is a window that the player closes; its frames follow the wall clock.
    virtual bool hasWindow() const { return false; }
    // Window: the player asked to close it.
    virtual bool quitRequested() const { return false; }
    // Window: real seconds since the last frame began.
    virtual double secondsSinceFrame() const { return 0; }
    // Window: whether events wait for the next frame.
    virtual bool hasPendingEvents() { return false; }
    // Window: sleeps until an event arrives or `seconds` have passed; whether an event waits.
    virtual bool rest(double seconds) {
        (void)seconds;
        return false;
    }
};

}  // namespace engine
