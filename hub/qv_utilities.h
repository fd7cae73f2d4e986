// Sections of QVUtilities, in the order a reader needs them (each begins with a
// "// --- name ---" line below, which names the source files that carry it):
//   object and settings  the hub's fields from the scene and the settings, the stored consent
//   start-up             the consent gate, the start-up routine, pop-ups and the pre-loader
//   configuration        the remote configuration request, its answer and the fallback timer
//   mediation            priority lists and queues, the adapters' reports, showing ads, sound
//   promotion            the promoted game: its banner or video, fetched, cached and shown
//   links                the privacy link, the rating prompt and the one way out of the game
//   log                  the analytics hooks (they record nothing); the diagnostic log that
//                        every line goes to is QV::Log (services/qv.h)
//   engine callbacks     creation, destruction, pause, references and operations by name

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hub/hub_settings.h"
#include "platform/media/texture.h"
#include "platform/os/url_opener.h"
#include "platform/playback/video_player.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "promo/cross_promo_ad_type.h"
#include "promo/cross_promo_game.h"
#include "services/bound_action.h"
#include "services/event_subscriptions.h"
#include "services/link_purpose.h"
#include "services/parental_gate.h"
#include "services/privacy_policy.h"
#include "services/store_address.h"
#include "services/user_consent.h"

namespace engine {
struct Platform;
}  // namespace engine

namespace tiffinora {

class BasicAdNetwork;

// The services hub: ad mediation over the ad network adapters on its own object, the remote
// configuration, the consent gate, cross promotion, the privacy link and the rating prompt.
// One hub lives for the whole run on an object kept across scene loads; the rest of the game
// reaches it through Instance(). The class is one behaviour whose operations are grouped by
// concern; each group has its own source file (qv_utilities_*.cpp).
//
// The hub knows ad networks only as BasicAdNetwork: at its creation it subscribes to the
// reports of every adapter on its object (listenToAdNetworks), and the configuration's names
// select adapters by the name each declares (configurationName). Lower layers never call it:
// the game's QVGame::AllAdsRemoved reaches it as an event too.
class QVUtilities : public engine::Cloneable<QVUtilities> {
  public:
    using AndroidTarget = tiffinora::AndroidTarget;
    enum class AppOrientation { portrait = 0, landscape = 1 };
    using InterstitialAdAction = BoundAction;
    using RewardedVideoAction = BoundAction;
    using AdNetworkList = std::vector<engine::Ref<BasicAdNetwork>>;

    static constexpr std::string_view kUserConsentKey = tiffinora::kUserConsentKey;
    static constexpr std::string_view kDefaultBaseUrl = "http://127.0.0.1:8765/GSrvrsControl/";

    // The live hub of the current scene: the first one created, or empty.
    static engine::Ref<QVUtilities> Instance();

    // --- object and settings --- qv_utilities.cpp ------------------------------------------------
    AndroidTarget androidTarget = AndroidTarget::GooglePlay;
    std::string gameBundle;
    std::string domain;  // the publisher identity
    AppOrientation orientation = AppOrientation::portrait;
    std::string gameIOSID;        // nothing reads it
    std::string flurryIOSID;      // nothing reads it
    std::string flurryAndroidID;  // nothing reads it
    std::string baseUrl = std::string(kDefaultBaseUrl);
    // The platform value of the configuration request ("Android" or "Amazon").
    std::string platform = "Android";

    bool submissionMode() const { return false; }
    // The stored consent to personalised ads: true exactly when "USERCONSENT" holds 1.
    bool USERCONSENT() const;
    void setUSERCONSENT(bool consent);

    // --- start-up --- qv_utilities_startup.cpp ---------------------------------------------------
    engine::Ref<engine::SceneObject> consentPopUpPortrait;
    engine::Ref<engine::SceneObject> consentPopUpLandscape;
    engine::Ref<engine::SceneObject> qvMessagePanel;
    // Found among the hub object's children by the start-up routine.
    engine::Ref<engine::SceneObject> qvBannerAdCanvas;
    engine::Ref<engine::SceneObject> socialSharePanel;
    engine::Ref<engine::RawImage> image_socialShareTexture;
    engine::TextureHandle socialShareTexture;
    engine::Ref<engine::SceneObject> qvPreLoaderCanvas;

    void ConsentReceived(bool p_consent);
    engine::Routine InitializeQVUtilitiesHeavyFunctions(bool wait);
    void ShowPreLoader();
    void HidePreLoader();
    void ShowMessagePopUp(const std::string& title, const std::string& message);
    void HideMessagePopUp();
    void OnHideOmbrix(bool isGameShown);
    // Sets the store target; every ad network adapter on the hub object is enabled for
    // GooglePlay and disabled for Amazon.
    void SetEditorSettings(AndroidTarget target);

    // --- configuration --- qv_utilities_configuration.cpp ----------------------------------------
    engine::Routine SelectAdNetwork();
    engine::Routine StartAdNetworkAfterDelay();

    // --- mediation --- qv_utilities_mediation.cpp ------------------------------------------------
    bool ENABLE_EDITOR_TESTING = false;
    // Stands for "inside the engine's editor": our development mode.
    bool runningInEditor = false;
    std::optional<AdNetworkList> interstitialImplementsPrioritized;
    AdNetworkList interstitialQueue;
    std::optional<AdNetworkList> videoAdImplementsPrioritized;
    AdNetworkList videoAdQueue;
    std::int32_t INTERSTITIALRATE = 5;
    std::optional<std::vector<std::string>> ADMOBTESTIDS;
    // The built-in test-device identifiers (configuration).
    std::vector<std::string> builtInTestDeviceIds = defaultTestDeviceIds();
    engine::Ref<BasicAdNetwork> BANNERNETWORK;
    bool ADNETWORKSTARTED = false;
    std::vector<engine::Ref<engine::Button>> interstitialAdButtons;
    float timeInterstitialShown = 0;
    InterstitialAdAction interstitialAdCompleteAction;
    RewardedVideoAction rewardedVideoCompleteAction;
    RewardedVideoAction rewardedVideoNotAvailableAction;
    // Called once when the video shown ends without its reward (skipped, closed early, failed).
    RewardedVideoAction rewardedVideoNotCompletedAction;

    void StartAdNetwork(std::string_view str);
    void RequestTopPriorityInterstitial();
    void RequestTopPriorityVideoAd();
    void InterstitialLoadSuccess(BasicAdNetwork* p_adNetworkImplement);
    void InterstitialLoadFailed(BasicAdNetwork* p_adNetworkImplement);
    void InterstitialCompleted();
    void VideoAdLoadSuccess(BasicAdNetwork* p_adNetworkImplement);
    void VideoAdLoadFailed(BasicAdNetwork* p_adNetworkImplement);
    void VideoAdCompleted(BasicAdNetwork* p_adNetworkImplement);
    // A shown rewarded video ended without its reward: the game's sound comes back and the
    // not-completed action is called; the reward callback stays stored.
    void VideoAdNotCompleted(BasicAdNetwork* p_adNetworkImplement);
    void ShowInterstitialAd(bool p_rateContolled, InterstitialAdAction p_interstitialAdCompleteAction = {});
    void ShowInterstitialWorker();
    void ShowVideoAd(RewardedVideoAction p_rewardedVideoCompleteAction,
                     RewardedVideoAction p_rewardedVideoNotAvailableAction = {},
                     RewardedVideoAction p_rewardedVideoNotCompletedAction = {});
    void DestroyBannerAd();
    engine::Routine SetSoundOffWithDelay();
    engine::Routine SetSoundOnWithDelay();
    void SetSoundOff();
    void SetSoundOn();

    // --- promotion --- qv_utilities_cross_promo.cpp ----------------------------------------------
    std::optional<std::vector<CrossPromoGame>> Games;
    CrossPromoAdType fetchedGameCrossPromoAdType = CrossPromoAdType::BannerTopLeft;
    bool local_isConsistent = false;
    engine::TextureHandle crossPromoImage;
    engine::Ref<engine::SceneObject> bannerCanvas;
    engine::Ref<engine::SceneObject> crossPromoVideoHolder;
    engine::Ref<engine::VideoPlayer> crossPromoVideoPlayer;
    std::vector<engine::Ref<engine::SceneObject>> customVideoCrossPromoObjects;

    void FetchImages(CrossPromoAdType placement, bool isConsistent);
    engine::Routine FetchSingleImage(Param p);
    engine::Routine SetBannerOnCanvas(CrossPromoGame game, CrossPromoAdType placement, bool isConsistent);
    void SetVideoOnCanvas(const CrossPromoGame& game, bool isConsistent);
    void ShowCrossPromo();
    void HideCrossPromo();
    void ItemClicked();

    // --- links --- qv_utilities_privacy_rating.cpp, qv_utilities_links.cpp -----------------------
    // The privacy link and the rating prompt (qv_utilities_privacy_rating.cpp).
    int RATERATE = 10;
    int RATECOUNTER = 0;
    // The publisher identities and their privacy-policy addresses (configuration).
    std::vector<PublisherPrivacyPolicy> privacyPolicies = defaultPrivacyPolicies();

    void Button_PrivacyPolicyLinkClicked();
    void RateGame(bool p_rateControlled);
    void ShowRateGameDialogue();

    // The way out of the game (qv_utilities_links.cpp).
    // The grown-ups' check every link out asks first (scene data).
    engine::Ref<ParentalGate> parentalGate;

    // The one way out of the game: store pages, web pages and the privacy policy all go
    // through here. The parental gate asks first; once it is answered right the platform
    // opens the address, and when nothing can, the message pop-up says so. Opening this
    // game's own store page counts as rated (QVGame rateClicked). With no gate in the scene
    // nothing opens. The gate says what the answer opens: `purpose`, else what the address is.
    void OpenExternalLink(std::string address, std::optional<LinkPurpose> purpose = std::nullopt);
    // The gate's approval: opens the address now.
    void OpenApprovedLink(std::string address);

    // --- log --- analytics hooks: accepted, nothing is recorded ----------------------------------
    void LogEvent(std::string_view /*name*/) {}
    void LogEvent(std::string_view /*name*/, std::string_view /*parameterName*/, std::string_view /*value*/) {
    }
    void LogScreen(std::string_view /*screenName*/) {}

    // --- engine callbacks --- qv_utilities.cpp ---------------------------------------------------
    void onCreate() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;

  private:
    // The `platform` field above names the request's platform value; this is the engine's.
    engine::Platform& enginePlatform() const { return engine::Behaviour::platform(); }

    // The ad network adapters on the hub object, in the order the scene data adds them.
    std::vector<BasicAdNetwork*> adNetworks() const;
    // The first adapter on the hub object that declares the configuration name, or null.
    BasicAdNetwork* adNetworkNamed(std::string_view configurationName) const;
    // Subscribes the mediation's handlers to the reports of every adapter on the hub object,
    // and the banner's removal to the game's AllAdsRemoved.
    void listenToAdNetworks();
    // The adapters named in a priority pattern, in order, unknown items skipped.
    AdNetworkList adaptersOfPattern(std::string_view pattern) const;
    // The default order: every adapter on the hub object that declares a configuration name,
    // in its order there.
    AdNetworkList defaultPriorities() const;
    enum class PriorityList { Interstitials, Videos };
    // Sets that priority list when it is unset: from the configuration's `pattern` when there
    // is one, else the default order; the log says which (and, for a pattern, each network).
    void settlePriorities(PriorityList which, const std::optional<std::string>& pattern);
    // The first of those that serves the banner, or null.
    BasicAdNetwork* defaultBannerNetwork() const;
    void setInterstitialButtonsInteractable(bool interactable);
    // The creation's second half: the consent gate, then the start-up routine.
    void beginStartUp();
    // Applies a configuration document up to the first missing or malformed required value;
    // true when it went through to the end.
    bool applyConfiguration(std::string_view text);
    // Waits for the platform to open an approved address, then marks a rating or tells the
    // player that nothing could open it.
    engine::Routine FollowLinkOpening(engine::UrlOpeningHandle opening, std::string address);

    // The subscription to the game's AllAdsRemoved.
    EventSubscriptions gameSubscriptions_;
};

}  // namespace tiffinora
