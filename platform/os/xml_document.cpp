#include "platform/os/xml_document.h"

#include <fmt/format.h>

#include <pugixml.hpp>
#include <vector>

namespace engine {

struct XmlDocument::Impl {
    pugi::xml_document document;
};

namespace {

// White space alone is kept as an element's text when it is all the element holds, so
// "<a> </a>" reads " "; the indentation between elements is dropped. Text outside the root is
// kept too (fragment mode), only so that wellFormedFault() can refuse it.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment;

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
// element of the right name has no match below it.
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

void appendText(const pugi::xml_node& node, std::string& text) {
    for (const pugi::xml_node& child : node.children()) {
        switch (child.type()) {
            case pugi::node_pcdata:
            case pugi::node_cdata:
                text += child.value();
                break;
            case pugi::node_element:
                appendText(child, text);
                break;
            default:
                break;
        }
    }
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
    std::string content;
    appendText(element, content);
    return content;
}

}  // namespace engine
