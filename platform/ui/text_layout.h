#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

class TextContent;

// How a font measures text, in pixels: what a layout needs and nothing of how it draws.
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    // The distance from one line's top to the next one's.
    virtual int lineHeight() const = 0;
    // How many bytes from the start of `text` (a line without line feeds, whole UTF-8
    // characters) fit into `width` pixels.
    virtual std::size_t fit(std::string_view text, int width) const = 0;
};

// One wrapped line: the bytes [begin, end) of its text, at the positions of TextContent.
struct TextLine {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

// A text broken into lines of at most `wrapWidth` pixels: at line feeds, after the last
// space that fits, or inside a word longer than a line. Lines are all one font's line
// height, so line i lies i line heights below the first. Brought up to date with `update`,
// which redoes only what changed: a text that grew is laid out from its last line on, a text
// cut at its front drops its first lines, and anything else (another generation, font or
// width) is laid out afresh.
class TextLayout {
  public:
    // `fontKey` names the font and its pixel size; `pixelsPerUnit` turns heights into design
    // units for designHeight().
    void update(const TextContent& content, const FontMetrics& metrics, const std::string& fontKey,
                int wrapWidth, float pixelsPerUnit);

    const std::deque<TextLine>& lines() const { return lines_; }
    int lineHeight() const { return lineHeight_; }
    int height() const { return static_cast<int>(lines_.size()) * lineHeight_; }
    // The height in design units; 0 before the first update.
    float designHeight() const {
        return pixelsPerUnit_ > 0 ? static_cast<float>(height()) / pixelsPerUnit_ : 0;
    }
    // Bytes measured by the metrics since the layout was made: what the work cost.
    std::uint64_t bytesMeasured() const { return bytesMeasured_; }
    // Whether a line ends inside a word: a word wider than the wrap width was cut.
    bool cutsWord() const { return cutsWord_; }

    // The pixel size a text in a rectangle of its own was drawn at so that it fits (see
    // SdlRenderer::drawText), for the font, size and rectangle it was fitted to.
    struct Fit {
        std::string fontPath;
        int requestedSize = 0;
        int width = 0;
        long height = 0;
        std::uint64_t generation = 0;
        int pixelSize = 0;
        bool fits(const std::string& path, int size, int w, long h, std::uint64_t of) const {
            return pixelSize > 0 && requestedSize == size && width == w && height == h && generation == of &&
                   fontPath == path;
        }
    };
    Fit fit;

  private:
    void layOutFresh(const TextContent& content, const FontMetrics& metrics);
    // Appends the lines of [from, to), which begins a line.
    void layOut(const TextContent& content, const FontMetrics& metrics, std::uint64_t from, std::uint64_t to,
                std::deque<TextLine>& out);
    void dropCutFront(const TextContent& content, const FontMetrics& metrics);

    std::deque<TextLine> lines_;
    std::string fontKey_;
    std::uint64_t generation_ = 0;
    std::uint64_t start_ = 0;
    std::uint64_t end_ = 0;
    int wrapWidth_ = -1;
    int lineHeight_ = 0;
    float pixelsPerUnit_ = 0;
    bool laidOut_ = false;
    std::uint64_t bytesMeasured_ = 0;
    bool cutsWord_ = false;
};

}  // namespace engine
