// The preferences store opening a database file of any content: every key it offers must
// read back, a change must commit, and the next open must find exactly what was committed.
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/os/console_log.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preferences_store.h"
#include "tests/support/temporary_directory.h"

namespace {

using engine::PreferenceEntry;
using engine::PreferenceKind;
using tiffinora::fuzzing::check;

struct Fixture {
    engine::TemporaryDirectory directory;
    std::filesystem::path database = engine::preferencesDatabasePath(directory.path());

    // The database, its companions and any file set aside by the last run go.
    void clear() const {
        for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
};

void checkReads(const engine::PreferencesStore& store, const std::vector<PreferenceEntry>& entries) {
    for (const PreferenceEntry& entry : entries) {
        check(store.hasKey(entry.key), "a listed key is missing");
        check(store.entry(entry.key) == entry, "a listed entry reads otherwise by its key");
        if (entry.kind == PreferenceKind::String) {
            check(store.getString(entry.key, "-") == entry.value, "a string reads otherwise");
        } else {
            check(std::to_string(store.getInt(entry.key)) == entry.value, "an integer reads otherwise");
        }
    }
}

bool damagedWarning(const engine::ConsoleLog& log) {
    return log.contains("is damaged");
}

std::string lastLine(const engine::ConsoleLog& log) {
    return log.entries().empty() ? std::string() : log.entries().back().text;
}

// The page size an SQLite file's header names, or 0 when the bytes are no SQLite header.
std::size_t headerPageSize(std::string_view bytes) {
    constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    if (bytes.size() < 18 || !bytes.starts_with(kMagic)) {
        return 0;
    }
    const std::size_t field =
        static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
    const std::size_t size = field == 1 ? 65536 : field;
    const bool powerOfTwo = size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
    return powerOfTwo ? size : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fixture fixture;
    fixture.clear();
    const std::string_view bytes = tiffinora::fuzzing::asText(data, size);
    tiffinora::fuzzing::writeFile(fixture.database, bytes);

    std::vector<PreferenceEntry> expected;
    {
        engine::ConsoleLog log;
        log.setCapture(true);
        std::string error;
        const auto store = engine::PreferencesStore::open(fixture.database, log, &error);
        if (!store) {
            check(!error.empty(), "a refused database comes without a reason");
            return 0;
        }
        // A database is whole pages; one cut short has lost what its last page held.
        const std::size_t pageSize = headerPageSize(bytes);
        check(damagedWarning(log) || pageSize == 0 || bytes.size() % pageSize == 0,
              "a database cut short opened as sound");
        expected = store->entries();
        checkReads(*store, expected);

        if (!expected.empty()) {
            store->deleteKey(expected.front().key);
        }
        store->setString("fuzz.text", "written");
        store->setInt("fuzz.number", -7);
        check(store->commit(), "a store that opened cannot commit: " + lastLine(log));
        expected = store->entries();
    }

    engine::ConsoleLog log;
    log.setCapture(true);
    std::string error;
    const auto reopened = engine::PreferencesStore::open(fixture.database, log, &error);
    check(reopened != nullptr, "the committed database does not open again: " + error);
    check(!damagedWarning(log), "the committed database reads as damaged");
    check(reopened->entries() == expected, "the committed database holds other entries");
    return 0;
}
