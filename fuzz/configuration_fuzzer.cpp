// The configuration server's answer, read into its values as the hub reads it: the XML
// document, the text of every element the hub looks at, its numbers and its lists.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "hub/configuration_text.h"
#include "platform/os/xml_document.h"

namespace {

using tiffinora::fuzzing::check;

// The elements below the root that the hub reads.
constexpr std::array<std::string_view, 14> kElements = {"AdmobTestDevices",
                                                        "bannerPriorityPattern",
                                                        "interstitialRateGameOver",
                                                        "interstitialPriorityPattern",
                                                        "videoPriorityPattern",
                                                        "showCrossPromo",
                                                        "crossPromoAdType",
                                                        "crossPromoGameName",
                                                        "crossPromoGameBundle",
                                                        "crossPromoGameIOSID",
                                                        "isConsistent",
                                                        "crossPromoBannerImageName",
                                                        "promoVideoName",
                                                        "submissionMode"};

// Text that is no number passes silently. The check compares numbers, not texts, so a spelling
// std::to_string would not produce is no failure in itself.
void readNumber(std::string_view text) {
    const auto number = tiffinora::parseConfigurationInt(text);
    if (number) {
        check(tiffinora::parseConfigurationInt(std::to_string(*number)) == number,
              "a configuration number does not read back");
    }
}

// Joining the items with commas must give the text back, so no item may be dropped, trimmed or
// merged: "a,,b" has to come as "a", "" and "b", since without the empty item the join gives
// "a,b". Empty text passes with no items as well as with one empty item, because both join to "".
void readList(std::string_view text) {
    const auto items = tiffinora::splitConfigurationList(text);
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The comma goes before each item but the first, so a trailing comma in the text must show
        // up as a last, empty item.
        joined += (i == 0 ? "" : ",") + items[i];
    }
    check(joined == text, "a configuration list's items do not make up its text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = tiffinora::fuzzing::asText(data, size);
    std::string error;
    const auto document = engine::XmlDocument::parse(text, &error);
    if (!document) {
        check(!error.empty(), "a refused document comes without a reason");
        return 0;
    }
    // Paths start with the root's own name, whatever the input calls it, so the lookups below work
    // on any document that parses.
    const std::string root = document->rootName();
    check(document->has(root), "the root element is not found by its own name");
    check(document->text(root).has_value(), "the root element has no text");
    for (const std::string_view name : kElements) {
        const std::string path = root + "/" + std::string(name);
        const auto value = document->text(path);
        // An element that is there but empty must give an empty text rather than none; only a
        // missing one may give no value.
        check(value.has_value() == document->has(path), "text() and has() disagree");
        if (value) {
            // Both readers get the value whatever its element is meant to hold, so the number
            // parser also meets lists and the splitter meets plain text.
            readNumber(*value);
            readList(*value);
        }
    }
    return 0;
}
