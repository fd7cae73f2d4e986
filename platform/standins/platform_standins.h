#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

struct Platform;

// The do-nothing services that stand in for those a caller has none of (a test that needs
// only some), so that its platform is complete and a Scene takes it: a log that prints
// nothing, preferences in memory, files that keep nothing, the system clock, no settings, no
// network, no URL opening, no resources, no sound, no video, no ads, no store, no picture saving, a
// shelf that keeps no boxes and English. Each is made only when a platform lacks it, and lives as long
// as this:
//   PlatformStandIns standIns;  // declared before the scene, so it outlives it
//   Scene scene(standIns.completed(platform));
class PlatformStandIns {
  public:
    PlatformStandIns();
    PlatformStandIns(const PlatformStandIns&) = delete;
    PlatformStandIns& operator=(const PlatformStandIns&) = delete;
    ~PlatformStandIns();

    // `platform` with every null member pointed at a stand-in made for it. Each call makes its
    // own, so every scene made from one starts afresh (preferences in memory included).
    Platform completed(Platform platform);
    // The members the last completed() stood in for, by their names in Platform ("log",
    // "audio", ...).
    const std::vector<std::string_view>& standingIn() const { return standingIn_; }

  private:
    struct Services;
    std::vector<std::unique_ptr<Services>> services_;
    std::vector<std::string_view> standingIn_;
};

// Whether every member of `platform` is set.
bool isComplete(const Platform& platform);

}  // namespace engine
