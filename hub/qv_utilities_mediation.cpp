// The hub's ad mediation: start of the networks, priority lists and queues of ready
// networks, the failure cascade, interstitial pacing, rewarded videos, the banner and the
// audio pause around ads.
//
// Sections, in order (each begins with a "// --- name ---" line):
//   lists and queues       ad kinds, the top entry, the cascade, queueing, showing the head
//   start of the networks  default order and banner network, initialising, the first requests
//   loads                  failures move down the list, successes queue
//   interstitials          pacing and the show
//   rewarded videos        the show, the reward, a video not watched
//   banner and sound       the banner's end, the audio pause around ads, the buttons

#include <fmt/format.h>

#include <algorithm>

#include "ads/basic_ad_network.h"
#include "game/qv_game.h"
#include "hub/qv_utilities.h"
#include "platform/media/audio_server.h"
#include "platform/os/console_log.h"
#include "platform/platform.h"
#include "platform/scene/frame_time.h"
#include "platform/ui/button.h"
#include "services/qv.h"

namespace tiffinora {

namespace {

using AdNetworkList = QVUtilities::AdNetworkList;

// --- lists and queues ------------------------------------------------------------------------

// What the two ad kinds differ in: their adapter queries and request.
struct AdKind {
    bool (BasicAdNetwork::*isRequested)() const;
    bool (BasicAdNetwork::*isLoaded)() const;
    void (BasicAdNetwork::*request)();
};
constexpr AdKind kInterstitial{&BasicAdNetwork::IsInterstitialRequested,
                               &BasicAdNetwork::IsInterstitialLoaded, &BasicAdNetwork::RequestInterstitial};
constexpr AdKind kVideo{&BasicAdNetwork::IsVideoAdRequested, &BasicAdNetwork::IsVideoAdLoaded,
                        &BasicAdNetwork::RequestVideoAd};

bool isBusy(const BasicAdNetwork& network, const AdKind& kind) {
    return (network.*kind.isRequested)() || (network.*kind.isLoaded)();
}

// Asks the top entry for an ad unless it is busy; lower entries wait for the cascade.
void requestTopPriority(const std::optional<AdNetworkList>& priorities, const AdKind& kind) {
    if (!priorities || priorities->empty()) {
        return;
    }
    BasicAdNetwork* top = priorities->front().get();
    if (top != nullptr && !isBusy(*top, kind)) {
        (top->*kind.request)();
    }
}

// Position of the first entry of the network's class, or -1.
std::ptrdiff_t positionOf(const AdNetworkList& priorities, const BasicAdNetwork& network) {
    const auto found = std::find_if(priorities.begin(), priorities.end(), [&](const auto& entry) {
        return entry && isSameNetwork(*entry, network);
    });
    return found == priorities.end() ? -1 : found - priorities.begin();
}

// Moves a failed request down the list: to the first idle entry below the failed network.
void cascadeFailure(const std::optional<AdNetworkList>& priorities, const BasicAdNetwork& failed,
                    const AdKind& kind) {
    if (!priorities) {
        return;
    }
    const AdNetworkList& list = *priorities;
    for (std::size_t i = static_cast<std::size_t>(positionOf(list, failed) + 1); i < list.size(); ++i) {
        BasicAdNetwork* entry = list[i].get();
        if (entry != nullptr && !isBusy(*entry, kind)) {
            (entry->*kind.request)();
            return;
        }
    }
}

// Queues a ready network: at the front when it is the top priority, else at the back.
// False when its class is not in the priority list.
bool enqueue(const std::optional<AdNetworkList>& priorities, AdNetworkList& queue, BasicAdNetwork& network) {
    if (!priorities || positionOf(*priorities, network) < 0) {
        return false;
    }
    const engine::Ref<BasicAdNetwork>& top = priorities->front();
    if (top && isSameNetwork(*top, network)) {
        queue.insert(queue.begin(), engine::Ref<BasicAdNetwork>(network));
    } else {
        queue.emplace_back(network);
    }
    return true;
}

// Shows the network at the head of the queue and then takes it off. An adapter may report
// from inside its show (the vendor's reports the interstitial over at once) and the hub may
// queue meanwhile, so the network is taken before the call and the entry removed after it,
// found by identity, only if the queue still holds it.
void showHead(AdNetworkList& queue, void (BasicAdNetwork::*show)()) {
    if (queue.empty()) {
        return;
    }
    const engine::Ref<BasicAdNetwork> network = queue.front();
    if (BasicAdNetwork* shown = network.get()) {
        (shown->*show)();
    }
    const auto entry = std::find(queue.begin(), queue.end(), network);
    if (entry != queue.end()) {
        queue.erase(entry);
    }
}

void appendUniqueNetwork(AdNetworkList& list, const engine::Ref<BasicAdNetwork>& network) {
    if (network && positionOf(list, *network) < 0) {
        list.push_back(network);
    }
}

}  // namespace

// --- start of the networks -------------------------------------------------------------------

AdNetworkList QVUtilities::defaultPriorities() const {
    AdNetworkList list;
    for (BasicAdNetwork* network : adNetworks()) {
        if (!network->configurationName().empty()) {
            list.emplace_back(network);
        }
    }
    return list;
}

void QVUtilities::settlePriorities(PriorityList which, const std::optional<std::string>& pattern) {
    const bool interstitials = which == PriorityList::Interstitials;
    std::optional<AdNetworkList>& priorities =
        interstitials ? interstitialImplementsPrioritized : videoAdImplementsPrioritized;
    if (priorities) {
        return;
    }
    if (!pattern) {
        priorities = defaultPriorities();
        QV::Log(interstitials ? "Default Interstitial Template Loaded" : "Default Video Ad Template Loaded");
        return;
    }
    priorities = adaptersOfPattern(*pattern);
    QV::Log(interstitials ? "LIVE INTERSTITIAL PRIORITIES ARE ---" : "LIVE VIDEO PRIORITIES ---");
    for (const auto& network : *priorities) {
        QV::Log(network->className());
    }
}

BasicAdNetwork* QVUtilities::defaultBannerNetwork() const {
    for (BasicAdNetwork* network : adNetworks()) {
        if (!network->configurationName().empty() && network->servesBanner()) {
            return network;
        }
    }
    return nullptr;
}

void QVUtilities::StartAdNetwork(std::string_view str) {
    if (ADNETWORKSTARTED) {
        return;
    }
    if (!ADMOBTESTIDS) {
        ADMOBTESTIDS = builtInTestDeviceIds;
    }
    if (!BANNERNETWORK) {
        BANNERNETWORK = engine::Ref<BasicAdNetwork>(defaultBannerNetwork());
    }
    settlePriorities(PriorityList::Interstitials, std::nullopt);
    settlePriorities(PriorityList::Videos, std::nullopt);

    AdNetworkList initialisation;
    if (BANNERNETWORK) {
        initialisation.push_back(BANNERNETWORK);
    }
    for (const auto& network : *interstitialImplementsPrioritized) {
        appendUniqueNetwork(initialisation, network);
    }
    for (const auto& network : *videoAdImplementsPrioritized) {
        appendUniqueNetwork(initialisation, network);
    }
    QV::Log("Following AdNetworks Are Initializing:");
    for (const auto& network : initialisation) {
        if (BasicAdNetwork* adapter = network.get()) {
            QV::Log(adapter->className());
            adapter->InitializeAdNetwork();
        }
    }

    if (QVGame::Instance().showAds()) {
        if (BasicAdNetwork* banner = BANNERNETWORK.get()) {
            banner->RequestBanner();
        }
        RequestTopPriorityInterstitial();
        QV::Log("Top Priority Int Requested in the start");
    }
    RequestTopPriorityVideoAd();
    QV::Log("Top Priority Video Requested in the start");

    ADNETWORKSTARTED = true;
    QV::Log(str);
}

void QVUtilities::RequestTopPriorityInterstitial() {
    requestTopPriority(interstitialImplementsPrioritized, kInterstitial);
}

void QVUtilities::RequestTopPriorityVideoAd() {
    requestTopPriority(videoAdImplementsPrioritized, kVideo);
}

// --- loads -----------------------------------------------------------------------------------

void QVUtilities::InterstitialLoadFailed(BasicAdNetwork* p_adNetworkImplement) {
    if (p_adNetworkImplement != nullptr) {
        cascadeFailure(interstitialImplementsPrioritized, *p_adNetworkImplement, kInterstitial);
    }
}

void QVUtilities::VideoAdLoadFailed(BasicAdNetwork* p_adNetworkImplement) {
    if (p_adNetworkImplement != nullptr) {
        cascadeFailure(videoAdImplementsPrioritized, *p_adNetworkImplement, kVideo);
    }
}

void QVUtilities::InterstitialLoadSuccess(BasicAdNetwork* p_adNetworkImplement) {
    if (p_adNetworkImplement == nullptr) {
        return;
    }
    if (enqueue(interstitialImplementsPrioritized, interstitialQueue, *p_adNetworkImplement)) {
        setInterstitialButtonsInteractable(true);
    } else {
        QV::Log(fmt::format(
            "Loaded BasicAdNetwork ({}) is not found in the interstitialImplementsPrioritized list",
            p_adNetworkImplement->className()));
    }
    RequestTopPriorityInterstitial();
}

void QVUtilities::VideoAdLoadSuccess(BasicAdNetwork* p_adNetworkImplement) {
    if (p_adNetworkImplement == nullptr) {
        return;
    }
    if (!enqueue(videoAdImplementsPrioritized, videoAdQueue, *p_adNetworkImplement)) {
        QV::Log(fmt::format("Loaded BasicAdNetwork ({}) is not found in the videoImplementsPrioritized list",
                            p_adNetworkImplement->className()));
    }
    RequestTopPriorityVideoAd();
}

// --- interstitials ---------------------------------------------------------------------------

void QVUtilities::ShowInterstitialAd(bool p_rateContolled,
                                     InterstitialAdAction p_interstitialAdCompleteAction) {
    enginePlatform().log->info("IN SHOW INTERSTITIAL");
    if (p_interstitialAdCompleteAction.empty() && !QVGame::Instance().showAds()) {
        return;
    }
    interstitialAdCompleteAction = std::move(p_interstitialAdCompleteAction);
    if (interstitialQueue.empty()) {
        RequestTopPriorityInterstitial();
        return;
    }
    if (!p_rateContolled) {
        ShowInterstitialWorker();
        return;
    }
    enginePlatform().log->info("YES RATE CONTROLLED");
    // Widened before multiplying: any 32-bit rate the server sends fits.
    const float minimum = static_cast<float>(10.0 * static_cast<double>(INTERSTITIALRATE));
    enginePlatform().log->info(fmt::format("MINIMUM DIFFERENCE REQUIRED = {}", minimum));
    const float difference = static_cast<float>(time().time) - timeInterstitialShown;
    enginePlatform().log->info(fmt::format("DIFFERENCE = {}", difference));
    if (difference < minimum) {
        enginePlatform().log->info("ENOUGH TIME NOT PASSED");
        return;
    }
    enginePlatform().log->info("SHOWING");
    ShowInterstitialWorker();
    timeInterstitialShown = static_cast<float>(time().time);
}

void QVUtilities::ShowInterstitialWorker() {
    startRoutine(SetSoundOffWithDelay());
    showHead(interstitialQueue, &BasicAdNetwork::ShowInterstitialAd);
    if (interstitialQueue.empty()) {
        setInterstitialButtonsInteractable(false);
    }
    RequestTopPriorityInterstitial();
}

void QVUtilities::InterstitialCompleted() {
    startRoutine(SetSoundOnWithDelay());
    RequestTopPriorityInterstitial();
    if (interstitialAdCompleteAction) {
        interstitialAdCompleteAction.invoke();
    }
}

// --- rewarded videos -------------------------------------------------------------------------

void QVUtilities::ShowVideoAd(RewardedVideoAction p_rewardedVideoCompleteAction,
                              RewardedVideoAction p_rewardedVideoNotAvailableAction,
                              RewardedVideoAction p_rewardedVideoNotCompletedAction) {
    rewardedVideoCompleteAction = std::move(p_rewardedVideoCompleteAction);
    rewardedVideoNotAvailableAction = std::move(p_rewardedVideoNotAvailableAction);
    rewardedVideoNotCompletedAction = std::move(p_rewardedVideoNotCompletedAction);
    if (ENABLE_EDITOR_TESTING && runningInEditor) {
        // The reward without an ad; the callback stays stored.
        if (rewardedVideoCompleteAction) {
            rewardedVideoCompleteAction.invoke();
        }
        return;
    }
    if (!videoAdQueue.empty()) {
        startRoutine(SetSoundOffWithDelay());
        showHead(videoAdQueue, &BasicAdNetwork::ShowVideoAd);
        RequestTopPriorityVideoAd();
        return;
    }
    RequestTopPriorityVideoAd();
    if (rewardedVideoNotAvailableAction) {
        rewardedVideoNotAvailableAction.invoke();
    }
}

void QVUtilities::VideoAdCompleted(BasicAdNetwork* /*p_adNetworkImplement*/) {
    startRoutine(SetSoundOnWithDelay());
    RequestTopPriorityVideoAd();
    // This video was watched: a later one that is not is no news of this request.
    rewardedVideoNotCompletedAction = {};
    if (rewardedVideoCompleteAction) {
        // Cleared before the call: one earned reward calls the game back once, and a new
        // request the game makes from its handler is kept.
        const RewardedVideoAction reward = std::exchange(rewardedVideoCompleteAction, {});
        reward.invoke();
    }
}

void QVUtilities::VideoAdNotCompleted(BasicAdNetwork* /*p_adNetworkImplement*/) {
    startRoutine(SetSoundOnWithDelay());
    if (rewardedVideoNotCompletedAction) {
        const RewardedVideoAction notCompleted = std::exchange(rewardedVideoNotCompletedAction, {});
        notCompleted.invoke();
    }
}

// --- banner and sound ------------------------------------------------------------------------

void QVUtilities::DestroyBannerAd() {
    if (BasicAdNetwork* banner = BANNERNETWORK.get()) {
        banner->DestroyBanner();
    }
}

engine::Routine QVUtilities::SetSoundOffWithDelay() {
    co_await engine::wait::seconds(0.01);
    enginePlatform().audio->setGlobalPause(true);
}

engine::Routine QVUtilities::SetSoundOnWithDelay() {
    co_await engine::wait::seconds(0.01);
    enginePlatform().audio->setGlobalPause(false);
}

void QVUtilities::SetSoundOff() {
    startRoutine(SetSoundOffWithDelay());
}

void QVUtilities::SetSoundOn() {
    startRoutine(SetSoundOnWithDelay());
}

void QVUtilities::setInterstitialButtonsInteractable(bool interactable) {
    for (const auto& button : interstitialAdButtons) {
        if (engine::Button* target = button.get()) {
            target->interactable = interactable;
        }
    }
}

}  // namespace tiffinora
