/*
 * Turns the row a SELECT stands on into a typed preference, or into a message saying why it cannot
 * be used. Columns are taken by position, the kind must agree with SQLite's storage type, and the
 * checksum is then recomputed from the row's own text. Stepping the statement stays with the
 * caller.
 */
#include "platform/storage/preference_rows.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <limits>

namespace engine {

namespace {

std::string_view columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The length is asked for after the text, so it counts the bytes of the converted UTF-8 form.
    return text == nullptr
               ? std::string_view()
               : std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

}  // namespace

// 64-bit FNV-1a over the key, the kind and the value as text, NUL between them.
std::int64_t entryChecksum(std::string_view key, std::string_view kind, std::string_view value) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    const auto add = [&hash](std::string_view bytes) {
        for (const char c : bytes) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
        }
    };
    add(key);
    // The separator keeps field boundaries in the hash: without it "ab" + "c" and "a" + "bc" would
    // give the same sum.
    add(std::string_view("\0", 1));
    add(kind);
    add(std::string_view("\0", 1));
    add(value);
    return static_cast<std::int64_t>(hash);
}

std::optional<std::pair<std::string, PreferenceValue>> readPreferenceRow(sqlite3_stmt* statement,
                                                                         bool checked, std::string* problem) {
    const std::string key(columnText(statement, 0));
    const std::string_view kind = columnText(statement, 1);
    // Taken before the reads below, because SQLite leaves the type undefined once a value has been
    // converted.
    const int type = sqlite3_column_type(statement, 2);
    const sqlite3_int64 number = sqlite3_column_int64(statement, 2);
    // Read as text after the number: the text of an integer is its decimal form.
    const std::string_view text = columnText(statement, 2);
    std::optional<PreferenceValue> value;
    // An "int" of 2147483648 matches neither branch, so it is reported rather than narrowed.
    if (kind == "string" && type == SQLITE_TEXT) {
        value = PreferenceValue(std::string(text));
    } else if (kind == "int" && type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
               number <= std::numeric_limits<int>::max()) {
        value = PreferenceValue(static_cast<int>(number));
    }
    if (!value) {
        *problem = fmt::format("entry \"{}\" does not hold a string or 32-bit integer", key);
        return std::nullopt;
    }
    // Column 3 is read only when checked, as older rows have just three columns.
    if (checked && sqlite3_column_int64(statement, 3) != entryChecksum(key, kind, text)) {
        *problem = fmt::format("entry \"{}\" does not read back as it was written", key);
        return std::nullopt;
    }
    return std::pair(key, std::move(*value));
}

}  // namespace engine
