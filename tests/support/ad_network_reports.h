#pragma once

#include <string>
#include <vector>

#include "ads/basic_ad_network.h"

namespace tiffinora::testing {

// Writes the name of every report the adapter makes to `reports` ("InterstitialLoaded"), in
// order. `reports` must outlive the adapter's reports.
inline void recordReports(BasicAdNetwork& network, std::vector<std::string>& reports) {
    const auto into = [&reports](BasicAdNetwork::Report& report, std::string name) {
        report.subscribe([&reports, name](BasicAdNetwork&) { reports.push_back(name); });
    };
    into(network.InterstitialLoaded, "InterstitialLoaded");
    into(network.InterstitialFailed, "InterstitialFailed");
    into(network.InterstitialShown, "InterstitialShown");
    into(network.InterstitialCompleted, "InterstitialCompleted");
    into(network.VideoAdLoaded, "VideoAdLoaded");
    into(network.VideoAdFailed, "VideoAdFailed");
    into(network.VideoAdShown, "VideoAdShown");
    into(network.VideoAdCompleted, "VideoAdCompleted");
    into(network.VideoAdNotCompleted, "VideoAdNotCompleted");
}

}  // namespace tiffinora::testing
