#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

struct Platform;

// The do-nothing services that stand in for those a scene was given none of: a log that
// prints nothing, preferences in memory, files that keep nothing, the system clock, no
// settings, no network, no URL opening, no resources, no sound, no video, no ads, no
// picture saving and English. Each is made only when a platform lacks it, and lives as long
// as this.
class PlatformStandIns {
  public:
    PlatformStandIns();
    PlatformStandIns(const PlatformStandIns&) = delete;
    PlatformStandIns& operator=(const PlatformStandIns&) = delete;
    ~PlatformStandIns();

    // Points every null member of `platform` at its stand-in.
    void fillGaps(Platform& platform);
    // The members stood in for so far, by their names in Platform ("log", "audio", ...).
    const std::vector<std::string_view>& standingIn() const { return standingIn_; }

  private:
    struct Services;
    std::unique_ptr<Services> services_;
    std::vector<std::string_view> standingIn_;
};

// Whether every member of `platform` is set.
bool isComplete(const Platform& platform);

}  // namespace engine
