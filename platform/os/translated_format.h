#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "platform/os/translator.h"

namespace engine {

// An English text with named placeholders ("{network}"), translated and then filled in with
// fmt::arg values. A translation whose placeholders do not match (the catalog check refuses
// those) falls back to the English text rather than fail.
template <typename... Args>
std::string translatedFormat(const Translator& translator, std::string_view english, const Args&... args) {
    try {
        return fmt::format(fmt::runtime(translated(translator, english)), args...);
    } catch (const fmt::format_error&) {
        return fmt::format(fmt::runtime(english), args...);
    }
}

}  // namespace engine
