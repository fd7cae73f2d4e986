#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/ui/text_content.h"

namespace engine {

namespace {

// The bytes of the UTF-8 character that begins with `lead`.
std::size_t characterLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    return byte < 0xC0 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
}

// Shaping is paid for every byte handed to the metrics, so a line is measured through a
// window a little longer than the lines before it, widened only when all of it fits.
constexpr std::size_t kFirstWindow = 64;

}  // namespace

void TextLayout::update(const TextContent& content, const FontMetrics& metrics, const std::string& fontKey,
                        int wrapWidth, float pixelsPerUnit) {
    pixelsPerUnit_ = pixelsPerUnit;
    const bool sameShape = laidOut_ && content.generation() == generation_ && fontKey == fontKey_ &&
                           wrapWidth == wrapWidth_ && content.start() >= start_ && content.end() >= end_;
    if (!sameShape) {
        fontKey_ = fontKey;
        wrapWidth_ = wrapWidth;
        lineHeight_ = metrics.lineHeight();
        generation_ = content.generation();
        layOutFresh(content, metrics);
        return;
    }
    if (content.start() > start_) {
        dropCutFront(content, metrics);
    }
    if (content.end() > end_) {
        std::uint64_t from = content.start();
        if (!lines_.empty()) {
            // Breaks are greedy: the lines before the last one stay as they are.
            from = lines_.back().begin;
            lines_.pop_back();
        }
        layOut(content, metrics, from, content.end(), lines_);
    }
    start_ = content.start();
    end_ = content.end();
}

void TextLayout::layOutFresh(const TextContent& content, const FontMetrics& metrics) {
    lines_.clear();
    cutsWord_ = false;
    if (content.end() > content.start()) {
        layOut(content, metrics, content.start(), content.end(), lines_);
    }
    start_ = content.start();
    end_ = content.end();
    laidOut_ = true;
}

void TextLayout::dropCutFront(const TextContent& content, const FontMetrics& metrics) {
    const std::uint64_t start = content.start();
    while (!lines_.empty() && lines_.front().begin < start) {
        lines_.pop_front();
    }
    // Lines that continue a paragraph whose beginning was cut are laid out again from the
    // new start, up to the next paragraph.
    const auto beginsParagraph = [&](const TextLine& line) {
        return line.begin == start || content.at(line.begin - 1) == '\n';
    };
    while (!lines_.empty() && !beginsParagraph(lines_.front())) {
        lines_.pop_front();
    }
    if (lines_.empty()) {
        if (end_ > start) {
            layOut(content, metrics, start, end_, lines_);
        }
        return;
    }
    const std::uint64_t keptFrom = lines_.front().begin;
    if (keptFrom == start) {
        return;
    }
    // keptFrom - 1 is the line feed that ends the paragraphs before it.
    std::deque<TextLine> head;
    layOut(content, metrics, start, keptFrom - 1, head);
    lines_.insert(lines_.begin(), head.begin(), head.end());
}

void TextLayout::layOut(const TextContent& content, const FontMetrics& metrics, std::uint64_t from,
                        std::uint64_t to, std::deque<TextLine>& out) {
    std::size_t window = kFirstWindow;
    std::uint64_t paragraph = from;
    while (true) {
        std::uint64_t paragraphEnd = paragraph;
        while (paragraphEnd < to && content.at(paragraphEnd) != '\n') {
            ++paragraphEnd;
        }
        if (paragraphEnd == paragraph) {
            out.push_back({paragraph, paragraph});
        }
        std::uint64_t begin = paragraph;
        while (begin < paragraphEnd) {
            const std::uint64_t left = paragraphEnd - begin;
            std::size_t fitted = 0;
            while (true) {
                const std::size_t span = static_cast<std::size_t>(std::min<std::uint64_t>(window, left));
                fitted = metrics.fit(content.slice(begin, begin + span), wrapWidth_);
                bytesMeasured_ += span;
                if (fitted < span || span == left) {
                    break;
                }
                window *= 2;
            }
            std::uint64_t end = begin + fitted;
            std::uint64_t next = end;
            if (end < paragraphEnd) {
                // Break after the last space that fits; a word longer than a line is cut.
                const std::string_view fits = content.slice(begin, end + 1);
                const std::size_t space = fits.find_last_of(' ');
                if (space != std::string_view::npos && space > 0) {
                    next = begin + space;
                    end = next;
                    while (end > begin && content.at(end - 1) == ' ') {
                        --end;
                    }
                } else {
                    cutsWord_ = true;
                    if (fitted == 0) {
                        end = begin + std::min<std::uint64_t>(characterLength(content.at(begin)), left);
                        next = end;
                    }
                }
                while (next < paragraphEnd && content.at(next) == ' ') {
                    ++next;
                }
            }
            out.push_back({begin, end});
            window = std::max(kFirstWindow, static_cast<std::size_t>(end - begin) * 2 + 16);
            begin = next;
        }
        if (paragraphEnd >= to) {
            return;
        }
        paragraph = paragraphEnd + 1;
    }
}

}  // namespace engine
