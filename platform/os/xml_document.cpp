// Sections, in order (each begins with a "// --- name ---" line):
//   form        what the parser keeps, one root element
//   paths       finding the first element at a path
//   references  character references: which are allowed, decoding them
//   text        the text below an element
//   document    parsing and reading

#include "platform/os/xml_document.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>
#include <utility>
#include <vector>

namespace engine {

struct XmlDocument::Impl {
    pugi::xml_document document;
};

namespace {

// --- form -----------------------------------------------------------------------------------

// White space alone is kept as an element's text when it is all the element holds, so
// "<a> </a>" reads " "; the indentation between elements is dropped. Text outside the root is
// kept too (fragment mode), only so that wellFormedFault() can refuse it. References are
// decoded by decodeReferences() instead of the parser, and one that names no XML character
// ("&#0;", "&#7;", "&#xD800;") makes the document malformed: the parser would end the value
// at a NUL, so "evil&#0;.mp4" would read as "evil", a name that looks harmless.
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

// --- paths ----------------------------------------------------------------------------------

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

// --- references -----------------------------------------------------------------------------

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

// The code of a numeric reference body ("#65", "#x41"), above 0x10FFFF read as 0x110000;
// nothing when it is not written as one.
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
        code = std::min<char32_t>(code * (hex ? 16 : 10) + static_cast<char32_t>(digit), 0x110000);
    }
    return code;
}

// The characters XML 1.0 allows in a document: tab, line feed, carriage return and the
// Unicode scalar values from U+0020 on, but U+FFFE and U+FFFF.
bool isXmlCharacter(char32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// The first numeric reference in `data` that names no XML character, empty when none does.
std::string_view illegalReference(std::string_view data) {
    for (size_t at = data.find("&#"); at != std::string_view::npos; at = data.find("&#", at + 1)) {
        const size_t semicolon = data.find(';', at);
        if (semicolon == std::string_view::npos) {
            break;
        }
        const std::optional<char32_t> code = numericReference(data.substr(at + 1, semicolon - at - 1));
        if (code && !isXmlCharacter(*code)) {
            return data.substr(at, semicolon - at + 1);
        }
    }
    return {};
}

// Character data and attribute values anywhere in the document, walked without recursion.
std::string referenceFault(const pugi::xml_document& document) {
    pugi::xml_node node = document.first_child();
    while (node) {
        std::string_view bad;
        if (node.type() == pugi::node_pcdata) {
            bad = illegalReference(node.value());
        }
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            if (bad.empty()) {
                bad = illegalReference(attribute.value());
            }
        }
        if (!bad.empty()) {
            return fmt::format("the reference {} names no XML character", bad);
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
        }
        node = node ? node.next_sibling() : pugi::xml_node();
    }
    return {};
}

// Appends character data with its references decoded: the five predefined entities and
// numeric references (parse() has refused a document whose references name no character).
// Any other reference (a DTD's entity) stays as written.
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
            if (decoded && !isXmlCharacter(*decoded)) {
                decoded.reset();
            }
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

// --- text -----------------------------------------------------------------------------------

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

// --- document -------------------------------------------------------------------------------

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
        if (fault.empty()) {
            fault = referenceFault(impl->document);
        }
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
