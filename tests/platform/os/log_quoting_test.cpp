#include <gtest/gtest.h>

#include <string>

#include "platform/os/log_quoting.h"

namespace {

TEST(QuotedForLog, EscapesWhatCouldForgeALineOrReachTheTerminal) {
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"promo.mp4", R"("promo.mp4")"},
        {"", R"("")"},
        {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
        {"evil\n[warning] forged", R"("evil\x0A[warning] forged")"},
        {std::string("nul\0end", 7), R"("nul\x00end")"},
        {"bell\a del\x7f esc\x1b[2J", R"("bell\x07 del\x7F esc\x1B[2J")"},
        // C1 controls, raw or encoded as UTF-8
        {"raw\x85"
         "c1",
         R"("raw\x85c1")"},
        {"utf8\xc2\x9b"
         "c1",
         R"("utf8\xC2\x9Bc1")"},
        // text that is UTF-8 stays readable; bytes that are not are escaped one by one
        {"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
        {"cut\xe2\x82", R"("cut\xE2\x82")"},
        {"overlong\xc0\xaf", R"("overlong\xC0\xAF")"},
        {"surrogate\xed\xa0\x80", R"("surrogate\xED\xA0\x80")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::quotedForLog(c.text), c.quoted) << c.quoted;
    }
}

}  // namespace
