/*
 * Lays out short and very long texts with a fixed-width font and compares the lines, heights and
 * measuring cost with known numbers. A TextContent gives access to its own layout. update() takes
 * the content, the metrics, a font key, a width and a scale, and the lines it leaves are begin and
 * end offsets into the text. linesOf() turns those into strings, and laidOut() does the whole trip
 * for a fresh text. After the text changes, update() has to run before the lines are read again.
 */
#include "platform/ui/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/text_content.h"

namespace engine {
namespace {

// Every character (not byte) is 10 pixels wide; lines are 20 pixels apart.
class MonospaceMetrics final : public FontMetrics {
  public:
    int lineHeight() const override { return 20; }
    // Returns how many bytes fit without splitting a UTF-8 character: the first byte uses up one
    // place, and the 10xxxxxx bytes after it come along free. For six two-byte characters and
    // width 50, room runs from 5 down to 0 and the result is 10. A width below 10 gives 0, and the
    // layout must still put a character on the line.
    std::size_t fit(std::string_view text, int width) const override {
        std::size_t bytes = 0;
        for (int room = width / 10; bytes < text.size() && room > 0; --room) {
            ++bytes;
            while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) {
                ++bytes;
            }
        }
        return bytes;
    }
};

const MonospaceMetrics kMetrics;
constexpr int kFiveCharacters = 50;

// Copies the slices into strings, so the result does not depend on the content living on;
// laidOut() relies on this.
std::vector<std::string> linesOf(const TextContent& content) {
    std::vector<std::string> lines;
    for (const TextLine& line : content.layout().lines()) {
        lines.emplace_back(content.slice(line.begin, line.end));
    }
    return lines;
}

std::vector<std::string> laidOut(const std::string& text, int width = kFiveCharacters) {
    const TextContent content(text);
    content.layout().update(content, kMetrics, "mono@10", width, 1);
    return linesOf(content);
}

TEST(TextLayoutTest, BreaksAtLineFeedsAfterTheLastSpaceThatFitsAndInsideLongWords) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // The empty text has no line at all, yet a text ending in a line feed has an empty last one.
    // Spaces at a break belong to neither line, even the three in "one   two".
    const std::vector<Case> cases = {
        {"", {}},
        {"abc", {"abc"}},
        {"a\nb", {"a", "b"}},
        {"a\n", {"a", ""}},
        {"\n\nx", {"", "", "x"}},
        {"hello world", {"hello", "world"}},
        {"hi there you", {"hi", "there", "you"}},
        {"one   two", {"one", "two"}},
        {"abcdefghijkl", {"abcde", "fghij", "kl"}},
        {"ab cdefghij", {"ab", "cdefg", "hij"}},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(laidOut(c.text), c.lines) << '"' << c.text << '"';
    }
    EXPECT_EQ(laidOut("abc", 5), (std::vector<std::string>{"a", "b", "c"})) << "narrower than a character";
}

TEST(TextLayoutTest, TellsWhenALineEndsInsideAWord) {
    const struct {
        std::string text;
        bool cuts;
    } cases[] = {{"hello world", false}, {"hi there you", false}, {"abcde", false}, {"a\nbcdefg", true},
                 {"abcdefghijkl", true}, {"ab cdefghij", true},   {"", false}};
    // Exactly five characters fill the width without a cut; the six after the line feed in
    // "a\nbcdefg" do not fit.
    for (const auto& c : cases) {
        const TextContent content(c.text);
        content.layout().update(content, kMetrics, "mono@10", kFiveCharacters, 1);
        EXPECT_EQ(content.layout().cutsWord(), c.cuts) << '"' << c.text << '"';
    }
    // Laid out afresh wider, the same text cuts nothing.
    const TextContent content("abcdefgh");
    content.layout().update(content, kMetrics, "mono@10", kFiveCharacters, 1);
    content.layout().update(content, kMetrics, "mono@10", 2 * kFiveCharacters, 1);
    EXPECT_FALSE(content.layout().cutsWord());
}

TEST(TextLayoutTest, HeightIsLinesTimesTheLineHeightInDesignUnits) {
    const TextContent content("one two three four");
    // The words wrap to four lines of 20 pixels, 80 in all; the scale of 2 turns that into 40
    // design units.
    content.layout().update(content, kMetrics, "mono@10", kFiveCharacters, 2);
    EXPECT_EQ(content.layout().lines().size(), 4u);
    EXPECT_EQ(content.layout().height(), 80);
    EXPECT_FLOAT_EQ(content.layout().designHeight(), 40);
}

// A log's life: entries appended, the oldest cut at the front (at entry boundaries and
// anywhere else). After every change the layout must equal one made afresh.
TEST(TextLayoutTest, GrowingAndCutTextsMatchAFreshLayoutWhileMeasuringOnlyTheChange) {
    TextContent content;
    const auto update = [&] { content.layout().update(content, kMetrics, "mono@10", 120, 1); };
    update();
    std::uint64_t appended = 0;
    for (int i = 1; i <= 300; ++i) {
        const std::string entry = "\n------\n" + std::to_string(i) + " - IronSource video " +
                                  std::string(static_cast<std::size_t>(i % 7), 'x') + " loaded";
        content.append(entry);
        appended += entry.size();
        if (i % 5 == 0) {
            content.append(" and more");  // the last line grows
            appended += 9;
        }
        if (i % 40 == 0) {
            // The search starts at 1 because a separator at the very front would match at 0 and
            // nothing would be erased.
            content.eraseFront(content.text().find("\n------\n", 1));  // whole entries
        } else if (i % 45 == 0) {
            content.eraseFront(13);  // inside a line
        }
        update();
        ASSERT_EQ(linesOf(content), laidOut(std::string(content.text()), 120)) << "after entry " << i;
    }
    // Each change measured little more than itself, not the whole text again.
    EXPECT_LT(content.layout().bytesMeasured(), appended * 4);
}

TEST(TextLayoutTest, AnotherGenerationFontOrWidthIsLaidOutAfresh) {
    TextContent content("hello world");
    content.layout().update(content, kMetrics, "mono@10", kFiveCharacters, 1);
    content.assign("hi");
    content.layout().update(content, kMetrics, "mono@10", kFiveCharacters, 1);
    EXPECT_EQ(linesOf(content), (std::vector<std::string>{"hi"}));
    content.append(" there friend");
    content.layout().update(content, kMetrics, "mono@10", 200, 1);
    EXPECT_EQ(linesOf(content), (std::vector<std::string>{"hi there friend"}));
    // The text stays while font key and width change. The metrics ignore the key, so the expected
    // lines follow from the width of 50 alone.
    content.layout().update(content, kMetrics, "mono@20", kFiveCharacters, 1);
    EXPECT_EQ(linesOf(content), (std::vector<std::string>{"hi", "there", "frien", "d"}));
}

TEST(TextLayoutTest, ALongParagraphIsMeasuredThroughAWindowNotWhole) {
    // One 300 KB line, as a configuration answer logged whole: measuring each wrapped line
    // must not hand the rest of the paragraph to the font again.
    const TextContent content(std::string(300'000, 'a'));
    content.layout().update(content, kMetrics, "mono@10", 600, 1);
    EXPECT_EQ(content.layout().lines().size(), 5000u);
    // Handing over the whole remainder for each of the 5000 lines of 60 characters would add up to
    // about 750 million bytes, against the 1.2 million allowed here.
    EXPECT_LT(content.layout().bytesMeasured(), 300'000u * 4);
}

}  // namespace
}  // namespace engine
