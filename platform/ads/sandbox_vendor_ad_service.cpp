/*
 * Simulates a vendor ad service with a fixed table of two placements, each with its own load
 * behaviour and ready flag. initialize() starts a load for each placement, timeline actions set
 * the flags, and show() uses up a ready placement and loads it again once the ad ends. Callers
 * learn about loads by polling isReady(), whereas show results come through a callback run from
 * the timeline. Both placements share one screen, and metadata set beforehand decides how the
 * first requests are marked.
 */
#include "platform/ads/sandbox_vendor_ad_service.h"

#include <fmt/format.h>

#include "platform/os/console_log.h"

namespace engine {

namespace {

constexpr std::string_view kNetwork = "Ombrix";

// Fail leaves the switch for the final return, which also covers a value outside the enumerators.
ShowResult resultOf(SandboxUser outcome) {
    switch (outcome) {
        case SandboxUser::Complete:
            return ShowResult::Finished;
        case SandboxUser::Skip:
        case SandboxUser::Close:
            return ShowResult::Skipped;
        case SandboxUser::Fail:
            break;
    }
    return ShowResult::Failed;
}

// An entry set to an empty string is returned as an empty string; only an entry that was never set
// gives nullopt.
std::optional<std::string> lookUp(
    const std::map<std::pair<std::string, std::string>, std::string, std::less<>>& data,
    std::string_view category, std::string_view key) {
    const auto found = data.find(std::pair{std::string(category), std::string(key)});
    if (found == data.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace

// Fills the table that the other methods look names up in. No load starts here, so nothing is
// ready before initialize().
SandboxVendorAdService::SandboxVendorAdService(const SandboxAdSettings& settings, ConsoleLog& log)
    : log_(log), screen_(timeline_, settings.user, settings.adSeconds) {
    placements_[std::string(kInterstitialPlacement)] =
        Placement{SandboxAdKind::Interstitial, settings.ombrixAdsInterstitial, false};
    placements_[std::string(kRewardedPlacement)] =
        Placement{SandboxAdKind::RewardedVideo, settings.ombrixAdsRewarded, false};
}

void SandboxVendorAdService::info(std::string_view text) const {
    log_.info(fmt::format("sandbox ads: {}", text));
}

void SandboxVendorAdService::setMetaData(std::string_view category, std::string_view key,
                                         std::string_view value) {
    // Setting the same category and key again replaces the earlier value.
    metaData_[std::pair{std::string(category), std::string(key)}] = std::string(value);
    if (initialized_) {
        info(fmt::format("vendor ad service told {}.{} = {}", category, key, value));
    }
}

std::optional<std::string> SandboxVendorAdService::metaData(std::string_view category,
                                                            std::string_view key) const {
    return lookUp(metaData_, category, key);
}

std::optional<std::string> SandboxVendorAdService::metaDataAtInit(std::string_view category,
                                                                  std::string_view key) const {
    return lookUp(metaDataAtInit_, category, key);
}

void SandboxVendorAdService::initialize(std::string_view gameId, bool testMode) {
    if (initialized_) {
        log_.warning("sandbox ads: the vendor ad service is already initialised");
        return;
    }
    initialized_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    // Copied before any load starts, so later setMetaData() calls don't alter what
    // metaDataAtInit() returns.
    metaDataAtInit_ = metaData_;
    info(fmt::format("vendor ad service initialised for game \"{}\"{}", gameId_,
                     testMode_ ? " in test mode" : ""));
    // The map is sorted by name, so "rewardedVideo" is requested before "video". beginLoad()
    // changes entries but adds or removes none, which keeps this loop valid.
    for (const auto& [name, placement] : placements_) {
        beginLoad(name);
    }
}

void SandboxVendorAdService::beginLoad(const std::string& name) {
    Placement& placement = placements_.at(name);
    placement.ready = false;
    // Only the exact text "true" counts; an unset entry or "True" leaves the request unmarked. It
    // is read at each load, so a change applies from the next request on.
    const bool childDirected = metaData(kChildDirectedCategory, kChildDirectedKey) == "true";
    requests_.emplace_back(name, childDirected);
    info(fmt::format("Ombrix placement \"{}\" requested{}", name, childDirected ? " (child-directed)" : ""));
    switch (placement.behaviour.kind) {
        case SandboxLoadBehaviour::Kind::Ready:
            // Captures the name by value, because the action runs after this call has returned.
            timeline_.after(placement.behaviour.seconds, [this, name] {
                placements_.at(name).ready = true;
                info(fmt::format("Ombrix placement \"{}\" ready", name));
            });
            break;
        // Only a log line results. Since show() needs a ready placement and nothing retries, a
        // placement set to "fail" stays unready.
        case SandboxLoadBehaviour::Kind::Fail:
            timeline_.after(placement.behaviour.seconds, [this, name] {
                info(fmt::format("Ombrix placement \"{}\" failed to load", name));
            });
            break;
        case SandboxLoadBehaviour::Kind::Never:
            break;
    }
}

// An unknown placement id gives false, not an error.
bool SandboxVendorAdService::isReady(std::string_view placementId) const {
    const auto found = placements_.find(placementId);
    return initialized_ && found != placements_.end() && found->second.ready;
}

void SandboxVendorAdService::show(std::string_view placementId, ResultCallback onResult) {
    // Defers early failures to the timeline, so the callback doesn't run inside show(). With an
    // empty callback nothing is queued.
    auto report = [this, onResult](ShowResult result) {
        if (onResult) {
            timeline_.after(0, [onResult, result] { onResult(result); });
        }
    };
    if (!isReady(placementId) || screen_.busy()) {
        report(ShowResult::Failed);
        return;
    }
    // An owned copy, since the end-of-ad action needs the name after the caller's view may be
    // gone.
    const std::string name(placementId);
    Placement& placement = placements_.at(name);
    if (screen_.knownOutcome() == SandboxUser::Fail) {
        report(ShowResult::Failed);  // never shown: the placement stays ready
        return;
    }
    // Cleared before the ad goes up, so isReady() is false for this placement while it is on
    // screen.
    placement.ready = false;
    info(fmt::format("Ombrix placement \"{}\" on screen", name));
    screen_.present(placement.kind, kNetwork, name, [this, name, onResult](SandboxUser outcome) {
        info(fmt::format("Ombrix placement \"{}\" ended: {}", name, sandboxUserName(outcome)));
        // The callback runs before the reload, so it sees this placement as not ready even with
        // "ready:0". A Fail chosen during the ad also gets here and reloads, unlike the early
        // failure above.
        if (onResult) {
            onResult(resultOf(outcome));
        }
        beginLoad(name);
    });
}

}  // namespace engine
