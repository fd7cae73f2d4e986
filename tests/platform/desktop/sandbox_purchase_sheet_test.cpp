/*
 * Drives the purchase sheet with hand-built frames of input and checks which choice its callback
 * receives, which input it lets through and what it draws. Each round opens a purchase with ask(),
 * passes frames to filter() and then compares the choices collected in the fixture. The callback
 * only appends to that list, so a round that expects exactly one choice has to start by clearing
 * it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/sandbox_purchase_sheet.h"
#include "platform/standins/english_translator.h"

namespace engine {
namespace {

FrameInput tapAt(Vec2 point) {
    // Down and Up share one frame and one point, so a single filter() call sees the whole tap.
    FrameInput input;
    input.pointer = {{PointerPhase::Down, point, 0}, {PointerPhase::Up, point, 0}};
    return input;
}

FrameInput key(NavigationKey which) {
    FrameInput input;
    input.keys = {{which, true}};
    return input;
}

class SandboxPurchaseSheetTest : public ::testing::Test {
  protected:
    void ask() {
        // Appending instead of overwriting makes a choice that is reported twice fail the
        // comparison with a one-element list.
        sheet.ask("removeAds", "$2.99", [this](PurchaseChoice choice) { chosen.push_back(choice); });
    }
    SandboxPurchaseSheet sheet;
    std::vector<PurchaseChoice> chosen;
};

TEST_F(SandboxPurchaseSheetTest, EachButtonAKeyAndTheBackKeyEndThePurchaseAndTheSceneSeesNothing) {
    const std::pair<Rect, PurchaseChoice> buttons[] = {
        {SandboxPurchaseSheet::buyButton(), PurchaseChoice::Buy},
        {SandboxPurchaseSheet::cancelButton(), PurchaseChoice::Cancel},
        {SandboxPurchaseSheet::failButton(), PurchaseChoice::Fail}};
    for (const auto& [rect, choice] : buttons) {
        chosen.clear();
        ask();
        EXPECT_TRUE(sheet.isAsking());
        // This point must miss all three buttons, and the tap is still swallowed: the sheet takes
        // input it has no use for while it is asking.
        EXPECT_TRUE(sheet.filter(tapAt({0, 400})).pointer.empty()) << "a tap beside the buttons does nothing";
        EXPECT_TRUE(chosen.empty());
        EXPECT_TRUE(sheet.filter(tapAt(rect.centre())).pointer.empty());
        EXPECT_EQ(chosen, std::vector{choice});
        EXPECT_FALSE(sheet.isAsking());
    }

    chosen.clear();
    ask();
    FrameInput back;
    back.backKeyDown = true;
    sheet.filter(back);
    EXPECT_EQ(chosen, std::vector{PurchaseChoice::Cancel});

    // Keys: the first shows the outline on Buy, Down moves it, Press takes it.
    chosen.clear();
    ask();
    sheet.filter(key(NavigationKey::Down));
    EXPECT_EQ(sheet.focusedButton(), 0u);
    sheet.filter(key(NavigationKey::Down));
    // From index 0 the two presses go to 1 and then 2, which is the Fail button.
    sheet.filter(key(NavigationKey::Down));
    EXPECT_EQ(sheet.focusedButton(), 2u);
    sheet.filter(key(NavigationKey::Press));
    EXPECT_EQ(chosen, std::vector{PurchaseChoice::Fail});
    // The same kind of tap now comes back whole, as its Down and its Up event.
    EXPECT_EQ(sheet.filter(tapAt({0, 0})).pointer.size(), 2u) << "without a purchase, input passes through";
}

TEST_F(SandboxPurchaseSheetTest, DrawsTheProductItsPriceAndTheButtonsOnlyWhileAsking) {
    const EnglishTranslator english;
    DrawList none;
    sheet.draw(none, "", english);
    EXPECT_TRUE(none.commands().empty());
    ask();
    DrawList shown;
    sheet.draw(shown, "", english);
    std::vector<std::string> texts;
    for (const DrawCommand& command : shown.commands()) {
        if (command.kind == DrawCommand::Kind::Text) {
            texts.push_back(command.text);
        }
    }
    // The comparison is by order too, so the title, the price line and the buttons must be drawn
    // in this sequence.
    EXPECT_EQ(texts, (std::vector<std::string>{"Test purchase", "removeAds for $2.99", "Buy", "Cancel",
                                               "Fail the payment"}));
}

}  // namespace
}  // namespace engine
