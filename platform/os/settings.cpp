// Sections, in order (each begins with a "// --- name ---" line):
//   values from JSON  types, nesting flattened without recursion, one key's value checked
//   text and files    parsing, UTF-8, printable text, reading a file
//   loading           defaults, then the file, then the overrides
//   reading           keys and typed values

#include "platform/os/settings.h"

#include <fmt/format.h>

#include <cassert>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

namespace engine {

namespace {

using Json = nlohmann::json;
using ValueMap = std::map<std::string, Settings::Value, std::less<>>;

// --- values from JSON ------------------------------------------------------------------------

const char* typeName(const Settings::Value& value) {
    switch (value.index()) {
        case 0:
            return "a string";
        case 1:
            return "an integer";
        case 2:
            return "a number";
        default:
            return "true or false";
    }
}

// The JSON value as a setting value; nothing for arrays, null and integers out of range.
std::optional<Settings::Value> toValue(const Json& json) {
    switch (json.type()) {
        case Json::value_t::string:
            return Settings::Value(json.get<std::string>());
        case Json::value_t::boolean:
            return Settings::Value(json.get<bool>());
        case Json::value_t::number_integer:
            return Settings::Value(json.get<long long>());
        case Json::value_t::number_unsigned:
            if (json.get<unsigned long long>() >
                static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
                return std::nullopt;
            }
            return Settings::Value(static_cast<long long>(json.get<unsigned long long>()));
        case Json::value_t::number_float:
            return Settings::Value(json.get<double>());
        default:
            return std::nullopt;
    }
}

// The place of a member in a JSON document as a JSON pointer ("/hub/domain"), "~" and "/"
// in a name escaped as "~0" and "~1".
void appendPointerStep(std::string& pointer, std::string_view name) {
    pointer += '/';
    for (const char c : name) {
        if (c == '~') {
            pointer += "~0";
        } else if (c == '/') {
            pointer += "~1";
        } else {
            pointer += c;
        }
    }
}

// Turns {"hub":{"domain":"X"}} into "hub.domain" -> "X", calling `visit` per leaf in key
// order with the key and the leaf's place ("/hub/domain"). The walk keeps its own stack and
// one key and place it cuts back, so a file nested a hundred thousand levels deep costs
// neither the thread's stack nor a copy of the key per level.
template <typename Visit>
bool flatten(const Json& object, Visit&& visit) {
    struct Level {
        Json::const_iterator next;
        Json::const_iterator end;
        size_t keyLength;    // of the key of the object being walked
        size_t placeLength;  // of its place
    };
    std::vector<Level> levels{{object.cbegin(), object.cend(), 0, 0}};
    std::string key;
    std::string place;
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.end) {
            levels.pop_back();
            continue;
        }
        const Json::const_iterator item = level.next++;
        key.resize(level.keyLength);
        place.resize(level.placeLength);
        if (!key.empty()) {
            key += '.';
        }
        key += item.key();
        appendPointerStep(place, item.key());
        if (item->is_object()) {
            levels.push_back({item->cbegin(), item->cend(), key.size(), place.size()});
        } else if (!visit(key, *item, place)) {
            return false;
        }
    }
    return true;
}

// How an error shows a value it refused: an array or object by its kind alone, since
// writing it out would recurse once per level of its nesting.
std::string shown(const Json& json) {
    if (json.is_array()) {
        return "an array";
    }
    if (json.is_object()) {
        return "an object";
    }
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A new value for a known key, converted to the default's type where that is lossless
// (an integer for a real setting); false with a message otherwise.
bool assign(ValueMap& values, const std::string& key, const Json& json, std::string* error) {
    const auto existing = values.find(key);
    if (existing == values.end()) {
        *error = fmt::format("unknown setting \"{}\"", key);
        return false;
    }
    const std::optional<Settings::Value> value = toValue(json);
    Settings::Value& target = existing->second;
    if (value && value->index() == target.index()) {
        target = *value;
        return true;
    }
    if (value && std::holds_alternative<double>(target) && std::holds_alternative<long long>(*value)) {
        target = static_cast<double>(std::get<long long>(*value));
        return true;
    }
    *error = fmt::format("setting \"{}\" takes {}, not {}", key, typeName(target), shown(json));
    return false;
}

// --- text and files --------------------------------------------------------------------------

bool parseObject(std::string_view text, Json* object, std::string* error) {
    // A name given twice in one object would leave only one of its values, silently: the
    // parse watches the names of each open object. Its stacks grow with the nesting, as the
    // parser's own does.
    std::vector<std::set<std::string, std::less<>>> names;
    std::string place;                 // of the object being read
    std::vector<size_t> placeLengths;  // of the objects around it
    std::string lastName;
    std::string repeated;
    const Json::parser_callback_t watchNames = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                placeLengths.push_back(place.size());
                if (!names.empty()) {
                    appendPointerStep(place, lastName);
                }
                names.emplace_back();
                break;
            case Json::parse_event_t::key:
                lastName = parsed.get<std::string>();
                if (!names.back().insert(lastName).second && repeated.empty()) {
                    repeated = place;
                    appendPointerStep(repeated, lastName);
                }
                break;
            case Json::parse_event_t::object_end:
                names.pop_back();
                place.resize(placeLengths.back());
                placeLengths.pop_back();
                break;
            default:
                break;
        }
        return true;
    };
    try {
        *object = Json::parse(text, watchNames);
    } catch (const Json::exception& failure) {
        // Syntax errors, and numbers too large for a double ("1e400").
        *error = fmt::format("does not parse: {}", failure.what());
        return false;
    }
    if (!repeated.empty()) {
        *error = fmt::format("gives {} twice", repeated);
        return false;
    }
    if (!object->is_object()) {
        *error = "is not a JSON object";
        return false;
    }
    return true;
}

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
            point = lead & 0x1f;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            point = lead & 0x0f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3f);
        }
        const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (point < least || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
            return false;
        }
        i += length;
    }
    return true;
}

// `text` for a message: bytes that are not printable ASCII as \xNN.
std::string printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            out += fmt::format("\\x{:02x}", byte);
        } else {
            out += c;
        }
    }
    return out;
}

bool readFile(const std::filesystem::path& path, std::string* text) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return false;
    }
    text->assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return !stream.bad();
}

void setError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

}  // namespace

// --- loading ---------------------------------------------------------------------------------

std::optional<Settings> Settings::load(std::string_view defaultsJson,
                                       const std::optional<std::filesystem::path>& file,
                                       const std::vector<std::string>& overrides, std::string* error) {
    Settings settings;
    std::string problem;

    Json defaults;
    if (!parseObject(defaultsJson, &defaults, &problem)) {
        setError(error, "the built-in default settings " + problem);
        return std::nullopt;
    }
    const bool defaultsValid =
        flatten(defaults, [&](const std::string& key, const Json& json, const std::string&) {
            const std::optional<Value> value = toValue(json);
            if (!value) {
                problem = fmt::format("default of setting \"{}\" is not a string, number or bool", key);
                return false;
            }
            settings.values_.emplace(key, *value);
            return true;
        });
    if (!defaultsValid) {
        setError(error, problem);
        return std::nullopt;
    }

    if (file) {
        std::string text;
        Json contents;
        if (!readFile(*file, &text)) {
            setError(error, fmt::format("settings file \"{}\" cannot be read", file->string()));
            return std::nullopt;
        }
        // One key written in two ways ({"hub": {"domain": ...}} and {"hub.domain": ...}) is
        // refused with both places: which one wins would be a guess.
        std::map<std::string, std::string, std::less<>> placeOf;
        if (!parseObject(text, &contents, &problem) ||
            !flatten(contents, [&](const std::string& key, const Json& json, const std::string& place) {
                const auto [earlier, first] = placeOf.emplace(key, place);
                if (!first) {
                    problem = fmt::format("setting \"{}\" is given twice, at {} and at {}", key,
                                          earlier->second, place);
                    return false;
                }
                return assign(settings.values_, key, json, &problem);
            })) {
            setError(error, fmt::format("settings file \"{}\": {}", file->string(), problem));
            return std::nullopt;
        }
    }

    for (const std::string& override : overrides) {
        const size_t equals = override.find('=');
        if (equals == std::string::npos || equals == 0) {
            setError(error, fmt::format("setting override \"{}\" is not of the form KEY=VALUE",
                                        printable(override)));
            return std::nullopt;
        }
        if (!isUtf8(override)) {
            setError(error, fmt::format("setting override \"{}\" is not UTF-8 text", printable(override)));
            return std::nullopt;
        }
        const std::string key = override.substr(0, equals);
        const std::string text = override.substr(equals + 1);
        Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
        const auto existing = settings.values_.find(key);
        // A text setting takes the text as typed, so "--set hub.domain=123" works unquoted.
        const bool isText =
            existing != settings.values_.end() && std::holds_alternative<std::string>(existing->second);
        if (json.is_discarded() || (isText && !json.is_string())) {
            json = text;
        }
        if (!assign(settings.values_, key, json, &problem)) {
            setError(error, fmt::format("setting override \"{}\": {}", override, problem));
            return std::nullopt;
        }
    }
    return settings;
}

// --- reading ---------------------------------------------------------------------------------

const Settings::Value* Settings::find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

bool Settings::has(std::string_view key) const {
    return find(key) != nullptr;
}

std::vector<std::string> Settings::keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        keys.push_back(key);
    }
    return keys;
}

std::string Settings::getString(std::string_view key) const {
    const Value* value = find(key);
    assert(value != nullptr && std::holds_alternative<std::string>(*value) && "no such string setting");
    if (value == nullptr || !std::holds_alternative<std::string>(*value)) {
        return {};
    }
    return std::get<std::string>(*value);
}

long long Settings::getInt(std::string_view key) const {
    const Value* value = find(key);
    assert(value != nullptr && std::holds_alternative<long long>(*value) && "no such integer setting");
    if (value == nullptr || !std::holds_alternative<long long>(*value)) {
        return 0;
    }
    return std::get<long long>(*value);
}

double Settings::getDouble(std::string_view key) const {
    const Value* value = find(key);
    assert(value != nullptr &&
           (std::holds_alternative<double>(*value) || std::holds_alternative<long long>(*value)) &&
           "no such number setting");
    if (value == nullptr) {
        return 0.0;
    }
    if (const long long* integer = std::get_if<long long>(value)) {
        return static_cast<double>(*integer);
    }
    if (const double* real = std::get_if<double>(value)) {
        return *real;
    }
    return 0.0;
}

bool Settings::getBool(std::string_view key) const {
    const Value* value = find(key);
    assert(value != nullptr && std::holds_alternative<bool>(*value) && "no such bool setting");
    if (value == nullptr || !std::holds_alternative<bool>(*value)) {
        return false;
    }
    return std::get<bool>(*value);
}

}  // namespace engine
