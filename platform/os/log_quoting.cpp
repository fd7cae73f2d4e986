/*
 * Turns arbitrary bytes into one quoted, printable piece of a log line. The text is walked once
 * from left to right, and at each position the bytes are either copied, escaped with a backslash
 * or written in hex. Bytes from 0x80 up are first checked as a UTF-8 sequence, which is copied
 * whole or not at all.
 */
#include "platform/os/log_quoting.h"

#include <fmt/format.h>

namespace engine {

namespace {

// The length of the well-formed UTF-8 sequence of two or more bytes at `at`, 0 when there is
// none there.
size_t utf8SequenceLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only begin overlong forms, so
    // none of them counts as a lead.
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size()) {
        return 0;
    }
    char32_t point = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        point = (point << 6) | (next & 0x3F);
    }
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return 0;
    }
    // C1 controls, U+0080 to U+009F, are escaped like the C0 ones.
    return point <= 0x9F ? 0 : length;
}

}  // namespace

std::string quotedForLog(std::string_view text) {
    std::string quoted = "\"";
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
            ++at;
        } else if (byte >= 0x20 && byte < 0x7F) {
            quoted += c;
            ++at;
        } else if (const size_t length = byte >= 0x80 ? utf8SequenceLength(text, at) : 0; length > 0) {
            quoted.append(text.substr(at, length));
            at += length;
        } else {
            // Only one byte is consumed, so the next is judged afresh: 0xC3 followed by a quote
            // gives \xC3 and then \".
            quoted += fmt::format("\\x{:02X}", byte);
            ++at;
        }
    }
    return quoted + "\"";
}

}  // namespace engine
