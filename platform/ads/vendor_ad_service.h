#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class ShowResult { Finished, Skipped, Failed };

// The engine vendor's ad service. It loads its placements by itself once initialised;
// callers ask whether a placement is ready and show it. A result callback, when given,
// receives how the user left the ad, on the main thread.
class VendorAdService {
  public:
    using ResultCallback = std::function<void(ShowResult)>;
    // The metadata entry that marks every request as directed to children ("true"/"false").
    static constexpr std::string_view kChildDirectedCategory = "privacy";
    static constexpr std::string_view kChildDirectedKey = "childDirected";

    virtual ~VendorAdService() = default;

    // A metadata entry such as category "gdpr", key "consent", value "true"; given before
    // initialize.
    virtual void setMetaData(std::string_view category, std::string_view key, std::string_view value) = 0;
    virtual void initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool isReady(std::string_view placementId) const = 0;
    virtual void show(std::string_view placementId) = 0;
    virtual void show(std::string_view placementId, ResultCallback onResult) = 0;
};

}  // namespace engine
