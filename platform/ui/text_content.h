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
// front. Replacing the whole text starts a new generation. A cut at the front only moves
// where the text begins; the bytes cut are let go once they are as many as the bytes kept,
// so a log that keeps its newest entries does not copy them all at every entry.
class TextContent {
  public:
    TextContent() = default;
    explicit TextContent(std::string text) : text_(std::move(text)) {}

    std::string_view text() const { return std::string_view(text_).substr(front_); }
    void assign(std::string text) {
        text_ = std::move(text);
        front_ = 0;
        start_ = 0;
        ++generation_;
    }
    void append(std::string_view more) { text_.append(more); }
    void eraseFront(std::size_t count) {
        count = std::min(count, text_.size() - front_);
        front_ += count;
        start_ += count;
        if (front_ >= text_.size() - front_) {
            text_.erase(0, front_);
            front_ = 0;
        }
    }

    std::uint64_t generation() const { return generation_; }
    // The position of text()[0] and the position after its last byte.
    std::uint64_t start() const { return start_; }
    std::uint64_t end() const { return start_ + (text_.size() - front_); }
    // The byte at a position within [start(), end()).
    char at(std::uint64_t position) const {
        return text_[front_ + static_cast<std::size_t>(position - start_)];
    }
    std::string_view slice(std::uint64_t from, std::uint64_t to) const {
        return text().substr(static_cast<std::size_t>(from - start_), static_cast<std::size_t>(to - from));
    }

    // The lines as the renderer last laid them out: a cache, brought up to date when drawn.
    TextLayout& layout() const { return layout_; }

  private:
    std::string text_;
    std::size_t front_ = 0;  // text_'s bytes before it are cut
    std::uint64_t start_ = 0;
    std::uint64_t generation_ = 0;
    mutable TextLayout layout_;
};

}  // namespace engine
