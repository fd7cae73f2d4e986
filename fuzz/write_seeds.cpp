// Writes the seeds that exist only as code into the folder given: the game's default settings
// as a settings file, an override for every setting, preferences databases made by the store
// itself (one of them cut short by a byte), and settings and a configuration nested deeper
// than any stack allows recursion. The other seeds are the project's own files, read where they are.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "app/default_settings.h"
#include "fuzz/fuzz_support.h"
#include "platform/os/console_log.h"
#include "platform/os/settings.h"
#include "platform/storage/preferences_store.h"

namespace {

using tiffinora::fuzzing::check;

// A NUL byte and then "KEY=VALUE" for every setting, each with a value of the setting's type,
// found by trying one of each type.
std::string overrideOfEverySetting(const std::string& defaults) {
    std::string error;
    const auto settings = engine::Settings::load(defaults, std::nullopt, {}, &error);
    check(settings.has_value(), "the defaults do not load: " + error);
    std::string seed;
    for (const std::string& key : settings->keys()) {
        for (const std::string_view value : {"true", "2", "0.5"}) {
            const std::string override = key + "=" + std::string(value);
            if (engine::Settings::load(defaults, std::nullopt, {override}, nullptr)) {
                seed += '\0' + override;
                break;
            }
        }
    }
    return seed;
}

// `open` `depth` times, then `inner`, then `close` as many times: a nesting deeper than any
// walk that recurses once per level survives.
std::string nested(int depth, std::string_view open, std::string_view inner, std::string_view close) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    text += inner;
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void writeStore(const std::filesystem::path& path, bool withEntries) {
    engine::ConsoleLog log;
    std::string error;
    auto store = engine::PreferencesStore::open(path, log, &error);
    check(store != nullptr, "cannot make a seed database: " + error);
    if (withEntries) {
        store->setString("name", "lunchbox");
        store->setString("empty", "");
        store->setString("w\xc3\xa4hrung", "\xe2\x82\xac 5");
        store->setInt("count", 82);
        store->setInt("lowest", -2147483647 - 1);
    }
    check(store->commit(), "cannot commit a seed database");
}

}  // namespace

// The store_log target's inputs: a base store, then steps of six bytes (what, which file,
// where as a little-endian number). One seed per base and kind of damage.
void writeStoreLogRecipes(const std::filesystem::path& folder) {
    constexpr int kBases = 7;  // as many as the target makes
    constexpr std::uint32_t kFrameBits = (4096 + 24) * 8;
    const auto step = [](int op, int file, std::uint32_t where) {
        std::string bytes = {static_cast<char>(op), static_cast<char>(file)};
        for (int i = 0; i < 4; ++i) {
            bytes += static_cast<char>(where >> (8 * i) & 0xff);
        }
        return bytes;
    };
    for (int base = 0; base < kBases; ++base) {
        const std::string start(1, static_cast<char>(base));
        const std::string name = "base" + std::to_string(base);
        tiffinora::fuzzing::writeFile(folder / (name + "-whole"), start);
        for (const std::uint32_t frame : {0u, 3u, 9u}) {
            tiffinora::fuzzing::writeFile(folder / (name + "-flip-frame" + std::to_string(frame)),
                                          start + step(0, 1, 32 * 8 + frame * kFrameBits + 24 * 8 + 77));
        }
        tiffinora::fuzzing::writeFile(folder / (name + "-cut-log"), start + step(1, 1, 4152));
        tiffinora::fuzzing::writeFile(folder / (name + "-foreign-log"), start + step(3, 1, 0));
        tiffinora::fuzzing::writeFile(folder / (name + "-no-main"), start + step(4, 0, 0));
        tiffinora::fuzzing::writeFile(folder / (name + "-no-index"),
                                      start + step(4, 2, 0) + step(0, 1, 9000 * 8));
        tiffinora::fuzzing::writeFile(folder / (name + "-main-zeroed"), start + step(2, 0, 4096 + 100));
    }
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED-FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // Only the folders written here are made anew: the catalog seeds beside them come from
    // another build step.
    for (const char* folder : {"settings", "store", "store_log", "configuration"}) {
        std::filesystem::remove_all(out / folder);
    }
    std::filesystem::create_directories(out / "settings");
    std::filesystem::create_directories(out / "store");
    std::filesystem::create_directories(out / "store_log");
    std::filesystem::create_directories(out / "configuration");

    const std::string defaults = tiffinora::defaultSettingsJson();
    tiffinora::fuzzing::writeFile(out / "settings" / "defaults.json", defaults);
    tiffinora::fuzzing::writeFile(out / "settings" / "overrides", overrideOfEverySetting(defaults));

    writeStore(out / "store" / "entries.sqlite3", true);
    writeStore(out / "store" / "schema-only.sqlite3", false);
    const std::string entries = readFile(out / "store" / "entries.sqlite3");
    check(!entries.empty(), "the seed database is empty");
    tiffinora::fuzzing::writeFile(out / "store" / "cut-short.sqlite3", entries.substr(0, entries.size() - 1));

    writeStoreLogRecipes(out / "store_log");

    tiffinora::fuzzing::writeFile(out / "settings" / "deep-objects.json",
                                  nested(30'000, R"({"a":)", "{}", "}"));
    const std::string deepArray = nested(30'000, "[", "1", "]");
    tiffinora::fuzzing::writeFile(out / "settings" / "deep-array.json",
                                  R"({"window": {"width": )" + deepArray + "}}");
    tiffinora::fuzzing::writeFile(out / "settings" / "deep-array-override",
                                  std::string("\0window.width=", 14) + deepArray);

    tiffinora::fuzzing::writeFile(out / "configuration" / "deep-nesting.xml",
                                  "<AdNetwork>" + nested(30'000, "<a>", "", "</a>") + "</AdNetwork>");
    return 0;
}
