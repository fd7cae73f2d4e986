#pragma once

// The services the behaviours take from the engine and the OS, picked once at start-up.
// A scene holds one Platform; every pointer that a driver does not provide stays null
// and the code that uses it checks.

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
    // The player's language; null is English.
    const Translator* translator = nullptr;
};

}  // namespace engine
