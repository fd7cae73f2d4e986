#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A parsed XML document, read by slash paths of element names from the root element down:
// "AdNetwork/showCrossPromo" is the element showCrossPromo directly below the root element
// AdNetwork. Names match exactly, letter case included. Where several elements fit a path,
// the first in document order counts. A document that is not well formed is rejected whole.
// No DTD is processed and no external entity is ever loaded.
class XmlDocument {
  public:
    // The document, or nullopt with a description of the fault (and where it is) in *error.
    static std::optional<XmlDocument> parse(std::string_view text, std::string* error);

    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    ~XmlDocument();

    std::string rootName() const;
    bool has(std::string_view path) const;
    // The text content of the first element at the path: all text inside it, in document
    // order, exactly as written (entities and character references decoded, no white space
    // trimmed); nullopt when no element is at the path. A reference to NUL or another control
    // character reads as that character, so a check of the text sees it. Any depth of nesting
    // is read without recursion.
    std::optional<std::string> text(std::string_view path) const;

  private:
    struct Impl;
    explicit XmlDocument(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
