/*
 * Builds rules that pair a test of a setting's value with the wording of what it expects, and runs
 * them against loaded settings. Each factory stores what its test needs inside the returned rule,
 * so the rule does not depend on the factory's arguments staying alive. The check goes through the
 * rules in order and stops at the first refusal, joining the key, the value found and the rule's
 * wording into one message.
 */
#include "platform/os/setting_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

SettingRule SettingRule::oneOf(std::string key, std::initializer_list<std::string_view> names) {
    std::string expected;
    std::vector<std::string> choices;
    for (const std::string_view name : names) {
        if (!expected.empty()) {
            // `choices` holds the names before this one. With three names, the second sees 1 + 1
            // and gets a comma, the third sees 2 + 1 and gets " or ": "a", "b" or "c".
            expected += choices.size() + 1 == names.size() ? " or " : ", ";
        }
        expected += fmt::format("\"{}\"", name);
        choices.emplace_back(name);
    }
    return {std::move(key), std::move(expected),
            [choices = std::move(choices)](const Settings::Value& value) {
                const std::string* text = std::get_if<std::string>(&value);
                return text != nullptr && std::find(choices.begin(), choices.end(), *text) != choices.end();
            }};
}

SettingRule SettingRule::integerFrom(std::string key, long long least, long long most) {
    return {std::move(key), fmt::format("a whole number from {} to {}", least, most),
            [least, most](const Settings::Value& value) {
                // The type must match exactly: a value held as a double is refused here, even 5.0.
                const long long* number = std::get_if<long long>(&value);
                return number != nullptr && *number >= least && *number <= most;
            }};
}

namespace {

// The value as a number, when it is one.
std::optional<double> numberOf(const Settings::Value& value) {
    if (const double* real = std::get_if<double>(&value)) {
        return *real;
    }
    if (const long long* integer = std::get_if<long long>(&value)) {
        return static_cast<double>(*integer);
    }
    return std::nullopt;
}

}  // namespace

SettingRule SettingRule::numberAtLeastSetting(std::string key, std::string otherKey) {
    SettingRule rule{std::move(key), fmt::format("a number of at least \"{}\"", otherKey),
                     [](const Settings::Value& value) { return numberOf(value).has_value(); }};
    // `otherKey` is moved only now, because the wording above was formatted from it.
    rule.acceptsAmong = [otherKey = std::move(otherKey)](const Settings::Value& value,
                                                         const Settings& settings) {
        const Settings::Value* other = settings.find(otherKey);
        const std::optional<double> least = other != nullptr ? numberOf(*other) : std::nullopt;
        // The dereference relies on `accepts` having found a number in `value` first, the order
        // checkSettings keeps. If the other setting is missing or not a number, the value is
        // refused.
        return least && *numberOf(value) >= *least;
    };
    return rule;
}

SettingRule SettingRule::numberAbove(std::string key, double above, bool orEqual, double most) {
    std::string expected = fmt::format("a number {} {:g}", orEqual ? "of at least" : "above", above);
    // Passing the largest double as `most` means no upper limit, so the wording leaves it out.
    // With 0, not `orEqual` and 1 it reads "a number above 0 and at most 1", which refuses 0 and
    // takes 0.5.
    if (most < std::numeric_limits<double>::max()) {
        expected += fmt::format(" and at most {:g}", most);
    }
    return {std::move(key), std::move(expected), [above, orEqual, most](const Settings::Value& value) {
                const std::optional<double> number = numberOf(value);
                return number && std::isfinite(*number) && (orEqual ? *number >= above : *number > above) &&
                       *number <= most;
            }};
}

SettingRule SettingRule::text(std::string key, std::string expected,
                              std::function<bool(std::string_view)> accepts) {
    // `accepts` sees only values that hold a text. It must not be empty, as calling an empty
    // std::function throws.
    return {std::move(key), std::move(expected),
            [accepts = std::move(accepts)](const Settings::Value& value) {
                const std::string* text = std::get_if<std::string>(&value);
                return text != nullptr && accepts(*text);
            }};
}

std::optional<std::string> checkSettings(const Settings& settings, const std::vector<SettingRule>& rules) {
    for (const SettingRule& rule : rules) {
        const Settings::Value* value = settings.find(rule.key);
        if (value == nullptr) {
            return fmt::format("setting \"{}\" has a rule but no default", rule.key);
        }
        // `accepts` has to come first, since `acceptsAmong` may assume a value of the right type.
        if (!rule.accepts(*value) || (rule.acceptsAmong && !rule.acceptsAmong(*value, settings))) {
            return fmt::format("setting \"{}\" is {}; expected {}", rule.key, describeSettingValue(*value),
                               rule.expected);
        }
    }
    return std::nullopt;
}

std::string describeSettingValue(const Settings::Value& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) {
        std::string out = "\"";
        for (const char c : *text) {
            const auto byte = static_cast<unsigned char>(c);
            // Quotes and backslashes become \x22 and \x5c, so a bare quote inside the result
            // cannot be mistaken for the closing one.
            if (byte < 0x20 || byte == 0x7f || c == '"' || c == '\\') {
                out += fmt::format("\\x{:02x}", byte);
            } else {
                out += c;
            }
        }
        return out + "\"";
    }
    if (const long long* integer = std::get_if<long long>(&value)) {
        return fmt::format("{}", *integer);
    }
    if (const double* real = std::get_if<double>(&value)) {
        // This form keeps six significant digits, so 0.1234567 shows as 0.123457, and a value just
        // outside a limit can look equal to it.
        return fmt::format("{:g}", *real);
    }
    return std::get<bool>(value) ? "true" : "false";
}

}  // namespace engine
