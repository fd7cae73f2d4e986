#pragma once

#include <functional>
#include <string>

namespace engine {

// How the user left a sandbox ad.
enum class AdOutcome { Completed, Skipped, Closed };

// What is being shown, for the user to see.
struct AdShowing {
    std::string network;  // the ad service showing it
    std::string format;   // "interstitial", "rewarded video", ...
    std::string placement;
    double seconds = 5;  // how long it runs before it has been watched to the end
};

// Asks the user how a sandbox ad ends: the desktop shows a full-screen test ad. `done` is
// called once, later, on the main thread (never from within show).
class AdOutcomeDecider {
  public:
    virtual ~AdOutcomeDecider() = default;
    virtual void show(const AdShowing& ad, std::function<void(AdOutcome)> done) = 0;
    virtual bool isShowing() const = 0;
};

}  // namespace engine
