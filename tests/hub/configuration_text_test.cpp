/*
 * Fixes how configuration text is read: whole 32-bit integers or nothing, and lists cut at each
 * comma with no trimming.
 */
#include <gtest/gtest.h>

#include <climits>

#include "hub/configuration_text.h"

namespace tiffinora {
namespace {

TEST(ConfigurationText, IntegersTakeASignAndSurroundingWhiteSpaceAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // The limits themselves are accepted, while one step beyond either gives no value instead of
    // wrapping round. No value also differs from the 0 that "0" gives.
    const Case cases[] = {
        {"5", 5},
        {" 7\n", 7},
        {"\t+12 ", 12},
        {"-3", -3},
        {"0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
        {"3x", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseConfigurationInt(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(ConfigurationText, ListItemsAreKeptExactlyAsWrittenBetweenTheCommas) {
    using Items = std::vector<std::string>;
    EXPECT_EQ(splitConfigurationList("A,B"), (Items{"A", "B"}));
    EXPECT_EQ(splitConfigurationList("A, B"), (Items{"A", " B"}));
    // Three commas make four items, and even empty text makes one, so callers must expect empty
    // items.
    EXPECT_EQ(splitConfigurationList(",A,,"), (Items{"", "A", "", ""}));
    EXPECT_EQ(splitConfigurationList(""), (Items{""}));
}

}  // namespace
}  // namespace tiffinora
