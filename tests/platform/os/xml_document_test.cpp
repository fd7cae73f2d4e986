/*
 * Checks an XML reader that parses a whole text at once and then answers questions by
 * slash-separated paths from the root. Parsing either gives a document or nothing plus a reason,
 * and the tests for reading get theirs through parseOrFail(). Asking for text gives the joined
 * text of the first matching element, or no value when nothing matches. Other tests cover
 * malformed input, character references, external entities and very deep nesting.
 */
#include "platform/os/xml_document.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Returns a document in either case, so a test can go on after a failed parse. The failure is
// recorded with ADD_FAILURE because the ASSERT macros return without a value and cannot be used in
// a function that returns one.
XmlDocument parseOrFail(std::string_view text) {
    std::string error;
    std::optional<XmlDocument> document = XmlDocument::parse(text, &error);
    if (!document) {
        ADD_FAILURE() << "parse failed: " << error;
        return std::move(*XmlDocument::parse("<empty/>", nullptr));
    }
    return std::move(*document);
}

// The text begins directly after the opening bracket because an XML declaration is allowed only at
// the very start of a document.
constexpr std::string_view kConfiguration = R"(<?xml version="1.0" encoding="utf-8"?>
<AdNetwork>
  <submissionMode>0</submissionMode>
  <AdmobTestDevices>A1, B2,,C3</AdmobTestDevices>
  <interstitialRateGameOver> 7 </interstitialRateGameOver>
  <showCrossPromo>1</showCrossPromo>
  <crossPromoGameName>Moon &amp; Muffin</crossPromoGameName>
  <crossPromoAdType></crossPromoAdType>
  <promoVideoName><![CDATA[promo<1>.mp4]]></promoVideoName>
  <showCrossPromo>0</showCrossPromo>
</AdNetwork>
)";

TEST(XmlDocument, ReadsTheTextOfElementsBelowTheRoot) {
    const XmlDocument document = parseOrFail(kConfiguration);
    EXPECT_EQ(document.rootName(), "AdNetwork");
    // An empty optional means that no such element exists, while an empty string means an element
    // without text. The two must stay apart, as crossPromoAdType and bannerPriorityPattern show.
    const struct {
        std::string_view path;
        std::optional<std::string> text;
    } cases[] = {
        {"AdNetwork/submissionMode", "0"},
        {"AdNetwork/AdmobTestDevices", "A1, B2,,C3"},       // kept exactly as written
        {"AdNetwork/interstitialRateGameOver", " 7 "},      // no trimming
        {"AdNetwork/crossPromoGameName", "Moon & Muffin"},  // entities decoded
        {"AdNetwork/crossPromoAdType", ""},                 // present but empty
        {"AdNetwork/promoVideoName", "promo<1>.mp4"},       // CDATA is text
        {"AdNetwork/showCrossPromo", "1"},                  // the first of two
        {"AdNetwork/ShowCrossPromo", std::nullopt},         // letter case matters
        {"AdNetwork/bannerPriorityPattern", std::nullopt},  // absent
        {"showCrossPromo", std::nullopt},                   // paths start at the root
        {"Other/showCrossPromo", std::nullopt},             // wrong root
        {"AdNetwork//showCrossPromo", std::nullopt},        // empty step
        {"/AdNetwork/showCrossPromo", std::nullopt},        // empty step
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(document.text(c.path), c.text) << c.path;
        // An element that is present but empty still counts as there.
        EXPECT_EQ(document.has(c.path), c.text.has_value()) << c.path;
    }
}

TEST(XmlDocument, TextKeepsWhiteSpaceOnlyContent) {
    // The mixed element joins its own "a" and "b" with the "c" of its child, in document order.
    const XmlDocument document = parseOrFail("<r><blank> </blank><mixed>a<!-- note -->b<i>c</i></mixed></r>");
    EXPECT_EQ(document.text("r/blank"), " ");
    EXPECT_EQ(document.text("r/mixed"), "abc") << "all text inside, comments left out";
}

TEST(XmlDocument, FirstMatchIsTheFirstInDocumentOrder) {
    // For "r/a/b" the search enters the first <a>, finds only <x>, and moves on to the second,
    // which gives "2"; the third is not needed. For "r/a" the first <a> already matches, and its
    // text is that of the <x> inside it.
    const XmlDocument document = parseOrFail("<r><a><x>1</x></a><a><b>2</b></a><a><b>3</b></a></r>");
    EXPECT_EQ(document.text("r/a/b"), "2") << "an earlier <a> without <b> does not hide a later match";
    EXPECT_EQ(document.text("r/a/x"), "1");
    EXPECT_EQ(document.text("r/a"), "1");
}

TEST(XmlDocument, RefusesTextThatIsNotOneWellFormedDocument) {
    // A document needs exactly one root, properly closed, with no text beside it. Blank input, or
    // a declaration and a comment alone, has no root and is refused too.
    const std::string_view cases[] = {
        "",
        "   \n",
        "not xml at all",
        "<?xml version=\"1.0\"?><!-- nothing -->",
        "<AdNetwork><showCrossPromo>1</showCrossPromo>",              // cut off
        "<AdNetwork><showCrossPromo>1</showcrossPromo></AdNetwork>",  // mismatched end tag
        "<AdNetwork><a>1</a></AdNetwork><AdNetwork/>",                // two roots
        "Internal error<AdNetwork/>",                                 // text outside the root
        "<AdNetwork/>trailing",
        "<html><body><h1>500</h1></body>",
    };
    for (const std::string_view text : cases) {
        // A new string for each case, so the reason found below must come from this parse.
        std::string error;
        EXPECT_FALSE(XmlDocument::parse(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(XmlDocument, ErrorTellsWhereTheFaultIs) {
    std::string error;
    ASSERT_FALSE(XmlDocument::parse("<AdNetwork><a>1</b></AdNetwork>", &error));
    EXPECT_NE(error.find("offset"), std::string::npos) << error;
}

TEST(XmlDocument, NeverLoadsExternalEntities) {
    const XmlDocument document =
        parseOrFail("<!DOCTYPE r [<!ENTITY secret SYSTEM \"file:///etc/hostname\">]><r><v>&secret;</v></r>");
    // The document is still accepted, but the reference stays as the literal characters and the
    // named file's contents do not appear.
    EXPECT_EQ(document.text("r/v"), "&secret;");
}

TEST(XmlDocument, ReferencesReadAsTheCharactersTheyName) {
    // Decoding happens once: "&amp;amp;" becomes "&amp;" and not "&". Numbers become UTF-8, so
    // 8364, which is U+20AC, gives the bytes e2 82 ac. Whatever is not a proper reference stays as
    // written: one without digits, one with a stray letter, a capital X, an unknown name or a lone
    // ampersand.
    const struct {
        std::string_view text;
        std::string expected;
    } cases[] = {
        {"tab&#9;cr&#xD;del&#x7f;", "tab\tcr\rdel\x7f"},
        {"&#65;&#x42;&#x43;&lt;&gt;&quot;&apos;&amp;amp;", "ABC<>\"'&amp;"},
        {"&#xe9;&#8364;&#x1F600;", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
        {"&#;&#x;&#12a;&#X41;&nbsp;& alone", "&#;&#x;&#12a;&#X41;&nbsp;& alone"},
        {"<![CDATA[&#0;&amp;]]>", "&#0;&amp;"},  // CDATA is never decoded
    };
    for (const auto& c : cases) {
        const XmlDocument document = parseOrFail(fmt::format("<r><v>{}</v></r>", c.text));
        EXPECT_EQ(document.text("r/v"), c.expected) << c.text;
    }
}

// XML 1.0 has no NUL, no C0 control but tab, line feed and carriage return, no surrogate and
// neither U+FFFE nor U+FFFF, written or referred to: such a document is malformed.
TEST(XmlDocument, AReferenceToNoXmlCharacterIsNoDocument) {
    // 0x110000 is one past the last code point. The long row of zeros still names character 1, a
    // forbidden control, so padding must not hide the value. Attributes and deeper elements are
    // checked as well.
    const std::string_view cases[] = {
        "<r><v>evil&#0;.mp4</v></r>",     "<r><v>a&#x0;b</v></r>",
        "<r><v>bell&#7;</v></r>",         "<r><v>&#x1F;</v></r>",
        "<r><v>&#xD800;</v></r>",         "<r><v>&#xFFFE;</v></r>",
        "<r><v>&#x110000;</v></r>",       "<r><v>&#00000000000000000000000001;</v></r>",
        "<r><a><b>deep &#0;</b></a></r>", "<r><v k=\"&#0;\">x</v></r>",
    };
    for (const std::string_view text : cases) {
        std::string error;
        EXPECT_FALSE(XmlDocument::parse(text, &error).has_value()) << text;
        // The reason is checked too, so that a refusal for some other fault does not pass for this
        // one.
        EXPECT_NE(error.find("names no XML character"), std::string::npos) << text << ": " << error;
    }
}

TEST(XmlDocument, ARawNulIsNoDocument) {
    // The explicit length carries the text past the NUL; built from the literal alone, the string
    // would stop at "evil" and be refused merely for being cut off.
    EXPECT_FALSE(XmlDocument::parse(std::string("<r><v>evil\0.mp4</v></r>", 24), nullptr));
}

// A server answer nested this deep is under half a megabyte; reading it must not recurse
// once per level.
TEST(XmlDocument, ReadsADocumentNestedAHundredThousandLevelsDeep) {
    constexpr int kDepth = 100'000;
    // An ordinary element comes before the deep one, so the last check can show that its text is
    // still found beside the nesting.
    std::string text = "<AdNetwork><showCrossPromo>1</showCrossPromo><crossPromoGameName>";
    for (int level = 0; level < kDepth; ++level) {
        text += "<n>";
    }
    text += "deep";
    for (int level = 0; level < kDepth; ++level) {
        text += "</n>";
    }
    text += "</crossPromoGameName></AdNetwork>";
    const XmlDocument document = parseOrFail(text);
    EXPECT_EQ(document.text("AdNetwork/crossPromoGameName"), "deep");
    // The root's text gathers both branches in document order: "1" from the first and "deep" from
    // the bottom of the second.
    EXPECT_EQ(document.text("AdNetwork"), "1deep");
    // The path stops at the third <n>, whose text still has to be collected from the levels far
    // below it.
    EXPECT_EQ(document.text("AdNetwork/crossPromoGameName/n/n/n"), "deep");
    EXPECT_EQ(document.text("AdNetwork/showCrossPromo"), "1");
}

TEST(XmlDocument, SurvivesBeingMoved) {
    std::optional<XmlDocument> parsed = XmlDocument::parse("<r><v>kept</v></r>", nullptr);
    ASSERT_TRUE(parsed);
    XmlDocument moved = std::move(*parsed);
    // Destroys the object that was moved from, so a document still pointing into it would be
    // caught by the read that follows.
    parsed.reset();
    EXPECT_EQ(moved.text("r/v"), "kept");
}

}  // namespace
}  // namespace engine
