#pragma once

// The services the behaviours take from the engine and the OS, picked once at start-up.
// A scene holds one Platform, and no member of a scene's Platform is ever null: the app
// sets every one (its own services and the driver's fill), and the Scene points whatever a
// caller left null (a test that needs only some) at its do-nothing stand-in
// (platform/standins: a silent log, preferences in memory, files that keep nothing, no
// settings, no network, no URL opening, no resources, no sound, no video, no ads, no picture
// saving, English). Code that uses a service never checks it.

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
class PictureSaver;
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
    PictureSaver* pictures = nullptr;
    // The player's language (EnglishTranslator for English).
    const Translator* translator = nullptr;
};

}  // namespace engine
