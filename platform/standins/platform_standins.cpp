#include "platform/standins/platform_standins.h"

#include <optional>

#include "platform/media/picture_shelf.h"
#include "platform/media/resource_store.h"
#include "platform/os/console_log.h"
#include "platform/os/local_clock.h"
#include "platform/os/settings.h"
#include "platform/platform.h"
#include "platform/standins/blank_video_server.h"
#include "platform/standins/english_translator.h"
#include "platform/standins/no_ad_services.h"
#include "platform/standins/no_store.h"
#include "platform/standins/offline_http_client.h"
#include "platform/standins/refusing_picture_saver.h"
#include "platform/standins/refusing_url_opener.h"
#include "platform/standins/silent_audio_server.h"
#include "platform/storage/data_files.h"
#include "platform/storage/preferences_store.h"

namespace engine {

struct PlatformStandIns::Services {
    std::optional<ConsoleLog> log;
    std::unique_ptr<PreferencesStore> prefs;
    std::optional<DataFiles> files;
    std::optional<SystemClock> clock;
    std::optional<Settings> settings;
    std::optional<OfflineHttpClient> http;
    std::optional<RefusingUrlOpener> urlOpener;
    std::optional<ResourceStore> resources;
    std::optional<SilentAudioServer> audio;
    std::optional<BlankVideoServer> video;
    std::optional<NoAdServices> ads;
    std::optional<NoStore> store;
    std::optional<RefusingPictureSaver> pictures;
    std::optional<PictureShelf> boxes;
    std::optional<EnglishTranslator> translator;
};

// Defaulted here, like the destructor below, because the header only declares Services and
// unique_ptr needs the complete type to delete it.
PlatformStandIns::PlatformStandIns() = default;

PlatformStandIns::~PlatformStandIns() = default;

namespace {

// Makes the stand-in in `slot` when `member` is null, points `member` at it and notes `name`.
template <class Member, class Slot, class Make>
void standIn(Member*& member, Slot& slot, Make make, std::string_view name,
             std::vector<std::string_view>& noted) {
    if (member == nullptr) {
        // make must leave a value in the slot, since the next step dereferences it; the same
        // expression serves an optional and a unique_ptr.
        make(slot);
        member = &*slot;
        // Only a view is stored, so the name must outlive the list; the callers below pass string
        // literals, which do.
        noted.push_back(name);
    }
}

}  // namespace

Platform PlatformStandIns::completed(Platform platform) {
    // The block sits on the heap, so when services_ grows only the owning pointers move and the
    // addresses already handed out stay valid.
    Services& s = *services_.emplace_back(std::make_unique<Services>());
    std::vector<std::string_view>& noted = standingIn_;
    // The names describe this call alone, while services_ keeps the blocks of earlier calls too.
    noted.clear();
    standIn(
        platform.log, s.log, [](auto& slot) { slot.emplace(); }, "log", noted);
    standIn(
        platform.prefs, s.prefs, [](auto& slot) { slot = PreferencesStore::inMemory(); }, "prefs", noted);
    standIn(
        platform.files, s.files, [](auto& slot) { slot.emplace(); }, "files", noted);
    standIn(
        platform.clock, s.clock, [](auto& slot) { slot.emplace(); }, "clock", noted);
    standIn(
        platform.settings, s.settings,
        [](auto& slot) { slot = Settings::load("{}", std::nullopt, {}, nullptr); }, "settings", noted);
    standIn(
        platform.http, s.http, [](auto& slot) { slot.emplace(); }, "http", noted);
    standIn(
        platform.urlOpener, s.urlOpener, [](auto& slot) { slot.emplace(); }, "urlOpener", noted);
    standIn(
        platform.resources, s.resources, [](auto& slot) { slot.emplace(); }, "resources", noted);
    standIn(
        platform.audio, s.audio, [](auto& slot) { slot.emplace(); }, "audio", noted);
    standIn(
        platform.video, s.video, [](auto& slot) { slot.emplace(); }, "video", noted);
    // Written out because the member points at the AdServices inside NoAdServices, not at the
    // slot's own object as standIn would have it.
    if (platform.ads == nullptr) {
        s.ads.emplace();
        platform.ads = s.ads->services();
        noted.push_back("ads");
    }
    standIn(
        platform.store, s.store, [](auto& slot) { slot.emplace(); }, "store", noted);
    standIn(
        platform.pictures, s.pictures, [](auto& slot) { slot.emplace(); }, "pictures", noted);
    standIn(
        platform.boxes, s.boxes, [](auto& slot) { slot.emplace(); }, "boxes", noted);
    standIn(
        platform.translator, s.translator, [](auto& slot) { slot.emplace(); }, "translator", noted);
    return platform;
}

// The two pointers inside ads count as well; ads itself is tested before them, so a null one ends
// the chain before it is followed.
bool isComplete(const Platform& platform) {
    return platform.log != nullptr && platform.prefs != nullptr && platform.files != nullptr &&
           platform.clock != nullptr && platform.settings != nullptr && platform.http != nullptr &&
           platform.urlOpener != nullptr && platform.resources != nullptr && platform.audio != nullptr &&
           platform.video != nullptr && platform.ads != nullptr && platform.ads->mediation != nullptr &&
           platform.store != nullptr && platform.ads->vendor != nullptr && platform.pictures != nullptr &&
           platform.boxes != nullptr && platform.translator != nullptr;
}

}  // namespace engine
