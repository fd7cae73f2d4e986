#include "platform/os/xml_document.h"

#include <fmt/format.h>

#include <pugixml.hpp>
#include <utility>
#include <vector>

namespace engine {

struct XmlDocument::Impl {
    pugi::xml_document document;
};

namespace {

// White space alone is kept as an element's text when it is all the element holds, so
// "<a> </a>" reads " "; the indentation between elements is dropped. Text outside the root is
// kept too (fragment mode), only so that wellFormedFault() can refuse it. References are
// decoded by decodeReferences() instead of the parser: the parser's values end at the first
// NUL, so "evil&#0;.mp4" would read as "evil", a name that looks harmless.
constexpr unsigned kParseOptions =
    (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_ws_pcdata_single | pugi::parse_fragment;

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The parser takes any sequence of elements and text; a document has exactly one root
// element and nothing but markup and white space beside it.
std::string wellFormedFault(const pugi::xml_document& document) {
    int elements = 0;
    for (const pugi::xml_node& node : document.children()) {
        const pugi::xml_node_type type = node.type();
        if (type == pugi::node_element) {
            ++elements;
        } else if ((type == pugi::node_pcdata || type == pugi::node_cdata) && !isBlank(node.value())) {
            return "text outside the root element";
        }
    }
    if (elements == 0) {
        return "no root element";
    }
    if (elements > 1) {
        return "more than one root element";
    }
    return {};
}

std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> names;
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        names.push_back(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos) {
            return names;
        }
        start = slash + 1;
    }
}

bool hasName(const pugi::xml_node& node, std::string_view name) {
    return node.type() == pugi::node_element && name == node.name();
}

// Depth first, so the match found is the first in document order even when an earlier
// element of the right name has no match below it. It recurses once per step of the path,
// which the code gives, and never deeper, however deep the document is.
pugi::xml_node findBelow(const pugi::xml_node& parent, const std::vector<std::string_view>& names,
                         size_t depth) {
    for (const pugi::xml_node& child : parent.children()) {
        if (!hasName(child, names[depth])) {
            continue;
        }
        if (depth + 1 == names.size()) {
            return child;
        }
        if (const pugi::xml_node found = findBelow(child, names, depth + 1)) {
            return found;
        }
    }
    return {};
}

pugi::xml_node find(const pugi::xml_document& document, std::string_view path) {
    const std::vector<std::string_view> names = splitPath(path);
    for (const std::string_view name : names) {
        if (name.empty()) {
            return {};
        }
    }
    return findBelow(document, names, 0);
}

void appendUtf8(char32_t code, std::string& text) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The character of a numeric reference body ("#65", "#x41"); nothing when it names no
// Unicode scalar value.
std::optional<char32_t> numericReference(std::string_view body) {
    const bool hex = body.starts_with("#x");
    const std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) {
        return std::nullopt;
    }
    char32_t code = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        if (code > 0x10FFFF) {
            return std::nullopt;
        }
    }
    if (code >= 0xD800 && code <= 0xDFFF) {
        return std::nullopt;
    }
    return code;
}

// Appends character data with its references decoded: the five predefined entities and
// numeric references, NUL and other control characters included, so that whoever reads the
// text sees exactly what it holds. Any other reference (a DTD's entity) stays as written.
void decodeReferences(std::string_view data, std::string& text) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    while (!data.empty()) {
        const size_t ampersand = data.find('&');
        text += data.substr(0, ampersand);
        if (ampersand == std::string_view::npos) {
            return;
        }
        data.remove_prefix(ampersand);
        const size_t semicolon = data.find(';');
        const std::string_view body =
            semicolon == std::string_view::npos ? std::string_view() : data.substr(1, semicolon - 1);
        std::optional<char32_t> decoded;
        if (body.starts_with('#')) {
            decoded = numericReference(body);
        } else {
            for (const auto& [name, character] : kEntities) {
                if (body == name) {
                    decoded = static_cast<unsigned char>(character);
                }
            }
        }
        if (!decoded) {
            text += '&';
            data.remove_prefix(1);
            continue;
        }
        appendUtf8(*decoded, text);
        data.remove_prefix(semicolon + 1);
    }
}

// All text below `element` in document order. The walk follows sibling and parent links
// instead of recursing, so a document nested a hundred thousand levels deep (well within
// the size of an answer) cannot exhaust the stack.
std::string textBelow(const pugi::xml_node& element) {
    std::string text;
    pugi::xml_node node = element.first_child();
    while (node) {
        switch (node.type()) {
            case pugi::node_pcdata:
                decodeReferences(node.value(), text);
                break;
            case pugi::node_cdata:
                text += node.value();
                break;
            default:
                break;
        }
        if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != element && !node.next_sibling()) {
            node = node.parent();
        }
        node = node == element ? pugi::xml_node() : node.next_sibling();
    }
    return text;
}

}  // namespace

XmlDocument::XmlDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

std::optional<XmlDocument> XmlDocument::parse(std::string_view text, std::string* error) {
    auto impl = std::make_unique<Impl>();
    const pugi::xml_parse_result result = impl->document.load_buffer(text.data(), text.size(), kParseOptions);
    std::string fault;
    if (!result) {
        fault = fmt::format("{} at offset {}", result.description(), result.offset);
    } else {
        fault = wellFormedFault(impl->document);
    }
    if (!fault.empty()) {
        if (error != nullptr) {
            *error = std::move(fault);
        }
        return std::nullopt;
    }
    return XmlDocument(std::move(impl));
}

std::string XmlDocument::rootName() const {
    return impl_->document.document_element().name();
}

bool XmlDocument::has(std::string_view path) const {
    return static_cast<bool>(find(impl_->document, path));
}

std::optional<std::string> XmlDocument::text(std::string_view path) const {
    const pugi::xml_node element = find(impl_->document, path);
    if (!element) {
        return std::nullopt;
    }
    return textBelow(element);
}

}  // namespace engine
