#pragma once

#include <string_view>
#include <vector>

// The services the behaviours take from the engine and the OS, picked once at start-up.
// A scene holds one Platform, and no member of a scene's Platform is ever null (the Scene
// refuses one with a gap): the app sets every one (its own services and the driver's fill),
// and a caller that needs only some (a test) points the rest at their do-nothing stand-ins
// with PlatformStandIns (platform/standins: a silent log, preferences in memory, files that
// keep nothing, no settings, no network, no URL opening, no resources, no sound, no video, no
// ads, no store, no picture saving, a shelf that keeps nothing, English). Code that uses a service
// never checks it.

namespace engine {

class ConsoleLog;
class PreferencesStore;
class DataFiles;
class LocalClock;
class Settings;
class HttpClient;
class UrlOpener;
class ResourceStore;
class AudioServer;
class VideoServer;
class AdServices;
class Store;
class PictureSaver;
class PictureShelf;
class Translator;

struct Platform {
    ConsoleLog* log = nullptr;
    PreferencesStore* prefs = nullptr;
    DataFiles* files = nullptr;
    LocalClock* clock = nullptr;
    const Settings* settings = nullptr;
    HttpClient* http = nullptr;
    UrlOpener* urlOpener = nullptr;
    ResourceStore* resources = nullptr;
    AudioServer* audio = nullptr;
    VideoServer* video = nullptr;
    AdServices* ads = nullptr;
    // In-app purchases (NoStore where nothing is sold).
    Store* store = nullptr;
    PictureSaver* pictures = nullptr;
    // The pictures of the player's finished boxes, kept by the game itself.
    PictureShelf* boxes = nullptr;
    // The player's language (EnglishTranslator for English).
    const Translator* translator = nullptr;
};

// The members left null, by their names above ("log", "audio", ...), in that order.
inline std::vector<std::string_view> unsetMembers(const Platform& platform) {
    std::vector<std::string_view> unset;
    const auto note = [&unset](const void* member, std::string_view name) {
        if (member == nullptr) {
            unset.push_back(name);
        }
    };
    note(platform.log, "log");
    note(platform.prefs, "prefs");
    note(platform.files, "files");
    note(platform.clock, "clock");
    note(platform.settings, "settings");
    note(platform.http, "http");
    note(platform.urlOpener, "urlOpener");
    note(platform.resources, "resources");
    note(platform.audio, "audio");
    note(platform.video, "video");
    note(platform.ads, "ads");
    note(platform.store, "store");
    note(platform.pictures, "pictures");
    note(platform.boxes, "boxes");
    note(platform.translator, "translator");
    return unset;
}

}  // namespace engine
