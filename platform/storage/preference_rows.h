#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3_stmt;

namespace engine {

// A stored value: a string, or a 32-bit integer.
using PreferenceValue = std::variant<std::string, int>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

// The checksum the store writes with every row, over the key, the kind ("string" or "int")
// and the value as text: SQLite checks a file's structure, not what a damaged byte inside a
// value turned it into.
std::int64_t entryChecksum(std::string_view key, std::string_view kind, std::string_view value);

// The columns key, kind, value and, when `checked`, checksum of the row `statement` stands
// on. The key, and the value when the row holds a string or 32-bit integer of its kind whose
// checksum matches; else nothing, with what is wrong in `problem`.
std::optional<std::pair<std::string, PreferenceValue>> readPreferenceRow(sqlite3_stmt* statement,
                                                                         bool checked, std::string* problem);

}  // namespace engine
