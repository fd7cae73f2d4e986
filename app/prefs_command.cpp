/*
 * Carries out one preferences request: it refuses a bad request before touching the disk, opens
 * the store, then either prints from it or edits it and commits. Reading actions return straight
 * from the switch; editing ones leave it with break and share the one commit at the end, whose
 * result becomes the exit status. Listings and values go to out, while complaints, including the
 * store's log lines, go to err.
 */
#include "app/prefs_command.h"

#include <charconv>
#include <memory>
#include <optional>
#include <ostream>
#include <system_error>

#include "platform/os/console_log.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preferences_store.h"

namespace tiffinora {

namespace {

// One line per entry, whatever the entry holds.
std::string escapeForLine(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Backslash is escaped as well, so a real newline (\n) and a stored backslash followed by
        // n (\\n) stay distinct in the listing.
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 with end short
    // of the text, and the end check refuses it. A number past the int range comes back as a
    // failure.
    if (text.empty() || failure != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Without a database these have nothing to read or delete, so they need not create one.
bool worksWithoutADatabase(PrefsRequest::Action action) {
    return action == PrefsRequest::Action::List || action == PrefsRequest::Action::Get ||
           action == PrefsRequest::Action::Clear;
}

}  // namespace

int runPrefsCommand(const PrefsRequest& request, std::ostream& out, std::ostream& err) {
    using Action = PrefsRequest::Action;

    if (request.dataDir.empty()) {
        err << "prefs: no data directory\n";
        return 1;
    }
    if (request.action != Action::List && request.action != Action::Clear && request.key.empty()) {
        err << "prefs: the key must not be empty\n";
        return 1;
    }
    std::optional<int> number;
    // Parsed before the store is opened, so a bad integer leaves no new database behind.
    if (request.action == Action::SetInt) {
        number = parseInt(request.value);
        if (!number) {
            err << "prefs: \"" << request.value << "\" is not a 32-bit integer\n";
            return 1;
        }
    }

    engine::ConsoleLog log;
    log.addSink([&err](const engine::LogEntry& entry) { err << engine::formatLogLine(entry) << '\n'; });
    const std::filesystem::path databasePath = engine::preferencesDatabasePath(request.dataDir);
    std::unique_ptr<engine::PreferencesStore> store;
    std::error_code ignored;
    // The error code overload is used so that a failed lookup does not throw.
    if (worksWithoutADatabase(request.action) && !std::filesystem::exists(databasePath, ignored)) {
        store = engine::PreferencesStore::inMemory();
    } else {
        std::string error;
        store = engine::PreferencesStore::open(databasePath, log, &error);
        if (!store) {
            err << "prefs: " << error << '\n';
            return 1;
        }
    }

    switch (request.action) {
        case Action::List:
            for (const engine::PreferenceEntry& entry : store->entries()) {
                out << escapeForLine(entry.key) << '\t'
                    << (entry.kind == engine::PreferenceKind::Int ? "int" : "string") << '\t'
                    << escapeForLine(entry.value) << '\n';
            }
            return 0;
        case Action::Get: {
            const auto entry = store->entry(request.key);
            if (!entry) {
                err << "prefs: no preference \"" << request.key << "\"\n";
                return 1;
            }
            // Unlike the listing, nothing is escaped here: a value holding newlines prints over
            // several lines.
            out << entry->value << '\n';
            return 0;
        }
        case Action::Set:
            store->setString(request.key, request.value);
            break;
        case Action::SetInt:
            // number holds a value here, since SetInt with unreadable text has already returned.
            store->setInt(request.key, *number);
            break;
        case Action::Clear:
            store->deleteAll();
            break;
    }
    // The store has logged why, on err.
    return store->commit() ? 0 : 1;
}

}  // namespace tiffinora
