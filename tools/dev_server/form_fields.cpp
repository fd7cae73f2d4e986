#include "tools/dev_server/form_fields.h"

#include <fmt/format.h>

namespace tiffinora::devserver {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::string decodeComponent(std::string_view text, bool plusIsSpace) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plusIsSpace) {
            decoded += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

}  // namespace

FormFields parseForm(std::string_view body) {
    FormFields fields;
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string_view::npos) {
            end = body.size();
        }
        const std::string_view pair = body.substr(start, end - start);
        if (!pair.empty()) {
            const size_t equals = pair.find('=');
            fields.emplace_back(decodeComponent(pair.substr(0, equals), true),
                                equals == std::string_view::npos
                                    ? std::string()
                                    : decodeComponent(pair.substr(equals + 1), true));
        }
        start = end + 1;
    }
    return fields;
}

std::string percentDecode(std::string_view text) {
    return decodeComponent(text, false);
}

// The result points into fields and must not outlive it. A missing field and an empty one look the
// same to the caller.
std::string_view formValue(const FormFields& fields, std::string_view name) {
    for (const auto& [fieldName, value] : fields) {
        if (fieldName == name) {
            return value;
        }
    }
    return {};
}

std::string escapeForLog(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and be
        // formatted wrongly. A newline comes out as \x0A.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            escaped += '\\';
            escaped += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            escaped += fmt::format("\\x{:02X}", byte);
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string quoteForLog(std::string_view text) {
    return "\"" + escapeForLog(text) + "\"";
}

}  // namespace tiffinora::devserver
