#pragma once

#include <string_view>

#include "platform/scene/event.h"

namespace engine {
class Scene;
}  // namespace engine

namespace tiffinora {

// The services library's persisted switches, each backed by an integer preference:
// "showAds", "rateClicked" and "soundEnabled" (1 reads true, any other number false), plus
// the first-run marker "prefsSet". The record caches nothing; every read and write goes to
// the current scene's preferences store. Without a store, reads give the defaults and
// writes are dropped.
class QVGame {
  public:
    // The single record. Its first use in a run writes the first-run marker. A reference to a
    // plain record, not an engine::Ref like the behaviours' Instance(): the record is no scene
    // thing that could be destroyed, and what it keeps for a run lives in the scene (Statics).
    static QVGame& Instance();
    // Stores "prefsSet" = 1 unless this run already did or the store already holds it.
    static void InitializeGame();

    // A read of a missing key first stores its default (showAds 1, rateClicked 0,
    // soundEnabled 1), so after one read the key always exists.
    bool showAds();
    void setShowAds(bool value);
    bool rateClicked();
    void setRateClicked(bool value);
    bool soundEnabled();
    void setSoundEnabled(bool value);

    // Switches advertising off for good (no code turns "showAds" back on): stores "showAds" =
    // 0, then fires the scene's AllAdsRemovedEvent so that whoever shows ads (the services
    // hub) takes them down.
    void AllAdsRemoved();

    using AdsRemovedEvent = engine::Event<QVGame>;
    // The scene's subscribers to AllAdsRemoved; kept per scene like the rest of the record's
    // run state, so a scene's listeners go with it.
    static AdsRemovedEvent& AllAdsRemovedEvent(engine::Scene& scene);

    QVGame(const QVGame&) = delete;
    QVGame& operator=(const QVGame&) = delete;

  private:
    QVGame() = default;

    // What the record keeps for the run: whether `Instance` was read and whether this run
    // wrote the first-run marker. Kept per scene (engine::Scene::statics).
    struct Statics {
        bool instanceCreated = false;
        bool IsGameInitialized = false;
        AdsRemovedEvent allAdsRemoved;
    };
    static Statics* statics();

    static bool readFlag(std::string_view key, bool fallback);
    static void writeFlag(std::string_view key, bool value);
};

}  // namespace tiffinora
