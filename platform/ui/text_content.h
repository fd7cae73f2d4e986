#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/text_layout.h"

namespace engine {

// The text of a label, with what whoever lays it out needs to redo only what changed. It
// grows at its end and loses bytes at its front, as a log does; positions are counted from
// the first byte it ever held, so a line laid out before keeps its place after a cut at the
// front. Replacing the whole text starts a new generation.
class TextContent {
  public:
    TextContent() = default;
    explicit TextContent(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void assign(std::string text) {
        text_ = std::move(text);
        start_ = 0;
        ++generation_;
    }
    void append(std::string_view more) { text_.append(more); }
    void eraseFront(std::size_t count) {
        count = std::min(count, text_.size());
        text_.erase(0, count);
        start_ += count;
    }

    std::uint64_t generation() const { return generation_; }
    // The position of text()[0] and the position after its last byte.
    std::uint64_t start() const { return start_; }
    std::uint64_t end() const { return start_ + text_.size(); }
    // The byte at a position within [start(), end()).
    char at(std::uint64_t position) const { return text_[static_cast<std::size_t>(position - start_)]; }
    std::string_view slice(std::uint64_t from, std::uint64_t to) const {
        return std::string_view(text_).substr(static_cast<std::size_t>(from - start_),
                                              static_cast<std::size_t>(to - from));
    }

    // The lines as the renderer last laid them out: a cache, brought up to date when drawn.
    TextLayout& layout() const { return layout_; }

  private:
    std::string text_;
    std::uint64_t start_ = 0;
    std::uint64_t generation_ = 0;
    mutable TextLayout layout_;
};

}  // namespace engine
