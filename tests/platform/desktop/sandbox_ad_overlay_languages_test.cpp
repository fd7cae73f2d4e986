/*
 * Draws the sandbox ad once per shipped language and duration, then measures its texts with the
 * real font. The overlay fills a draw list through a translator, an offscreen renderer draws that
 * list, and the text layouts it then holds are compared with the rectangles in the list. Drawing
 * has to come before the layouts are looked up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/desktop/sandbox_ad_overlay.h"
#include "platform/media/resource_store.h"
#include "platform/os/console_log.h"
#include "platform/os/message_catalog.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/standins/english_translator.h"
#include "tiffinora/languages.h"

namespace engine {
namespace {

// The desktop's test ad in every shipped language: its texts translated, each fitting its
// rectangle at the size drawn (no word cut, no more lines than the rectangle holds).
class SandboxAdOverlayLanguagesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SandboxAdOverlayLanguagesTest, TextsAreTranslatedAndFitTheirPlaces) {
    ConsoleLog log;
    ResourceStore resources(ResourceStore::defaultRoot(), &log);
    std::optional<MessageCatalog> catalog;
    if (GetParam() != "en") {
        std::string error;
        catalog = MessageCatalog::load(resources.root() / "locale" / (GetParam() + ".mo"), &error);
        ASSERT_TRUE(catalog) << error;
    }
    const EnglishTranslator english;
    // English has no catalog file and uses the built-in translator. The cast gives both branches
    // one base type, so the reference binds to the existing object and nothing is copied.
    const Translator& translator = catalog ? static_cast<const Translator&>(*catalog) : english;
    // One second and five seconds bring out the singular and the plural unit, whose translations
    // can differ in length.
    for (const double seconds : {1.0, 5.0}) {
        SandboxAdOverlay overlay;
        overlay.show({"Sandbox", "rewarded video", "Toppings", seconds}, [](AdOutcome) {});
        DrawList list;
        overlay.draw(list, resources.fontPath().string(), translator);
        OffscreenRenderer renderer(&log);
        ASSERT_TRUE(renderer.ok());
        renderer.sdl().clear(renderer.letterbox());
        renderer.sdl().drawList(list, renderer.letterbox());
        int measured = 0;
        bool saysTestAd = false;
        for (const DrawCommand& command : list.commands()) {
            if (command.kind != DrawCommand::Kind::Text) {
                continue;
            }
            saysTestAd = saysTestAd || command.text == translated(translator, "Test ad");
            const TextLayout* layout = renderer.sdl().plainTextLayout(command.text);
            ASSERT_NE(layout, nullptr) << command.text;
            ++measured;
            EXPECT_FALSE(layout->cutsWord()) << command.text;
            // The height in the command may carry a sign, hence abs; half a unit is left for
            // rounding.
            EXPECT_LE(layout->designHeight(), std::abs(command.size.y) + 0.5f) << command.text;
        }
        // Without a minimum count, an overlay that drew no text would pass the loop unchecked.
        EXPECT_GE(measured, 7);
        EXPECT_TRUE(saysTestAd);
        if (catalog) {
            EXPECT_NE(translated(translator, "Test ad"), "Test ad");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, SandboxAdOverlayLanguagesTest,
    ::testing::ValuesIn(std::vector<std::string>(std::begin(tiffinora::kShippedLanguages),
                                                 std::end(tiffinora::kShippedLanguages))),
    [](const auto& info) { return info.param; });

}  // namespace
}  // namespace engine
