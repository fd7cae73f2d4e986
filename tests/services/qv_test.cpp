/*
 * Checks what a QV::Log call leaves in the console and in the on-screen label, how a QVLogTail
 * trims that label, and how the show/hide button moves the log. An entry reaches the label only
 * while the QVLogScrollView object is there and active, and only then takes a number.
 * QV::logCounter is static and runs on from test to test, so the tests read it first and expect
 * numbers relative to that value.
 */
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "services/qv.h"
#include "services/qv_constants.h"
#include "services/qv_log_scroll_view_script.h"
#include "services/qv_log_tail.h"
#include "tests/support/scene_fixture.h"

namespace tiffinora {
namespace {

using engine::Label;
using engine::Scene;
using engine::SceneObject;

// Goes before each entry, the first one included, so a log that began empty starts with this line.
const std::string kSeparator = "\n----------------------------------\n";

class QVLogTest : public engine::testing::SceneFixture {
  protected:
    // "QVLogScrollView" -> "Viewport" -> "Text" (Label), as the scene lays the log out.
    Label& addOnScreenLog(const std::string& initialText = "") {
        // build() must run the callback before it returns, because the pointer filled in there is
        // dereferenced right after.
        Label* label = nullptr;
        scene->build([&](Scene& s) {
            SceneObject& view = s.createObject("QVLogScrollView");
            SceneObject& viewport = s.createObject("Viewport", &view);
            label = &s.createObject("Text", &viewport).addComponent<Label>();
            label->setText(initialText);
        });
        return *label;
    }
};

TEST_F(QVLogTest, WithoutAnOnScreenLogOnlyTheConsoleLineIsWrittenAndNoNumberIsUsed) {
    const int before = QV::logCounter;
    QV::Log("Say \"hi\"\nthen go");
    // ASSERT stops the test here when the count is wrong, as entries()[0] would read past the end
    // of an empty list.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.entries()[0].text, "<color=yellow>QVINFO - \"Say \"hi\"\nthen go\"</color>");
    EXPECT_EQ(QV::logCounter, before);
}

TEST_F(QVLogTest, OnScreenEntriesAreNumberedAndAppended) {
    Label& text = addOnScreenLog("Log");
    const int first = QV::logCounter;
    QV::Log("Default Interstitial Template Loaded");
    QV::Log("IronSource");
    EXPECT_EQ(text.text(), "Log" + kSeparator + std::to_string(first) +
                               " - Default Interstitial Template Loaded" + kSeparator +
                               std::to_string(first + 1) + " - IronSource");
    EXPECT_EQ(log.count("QVINFO"), 2u);
}

TEST_F(QVLogTest, EntriesWhileTheLogIsGoneDoNotUseUpNumbers) {
    Label& text = addOnScreenLog();
    SceneObject* view = scene->find("QVLogScrollView");
    const int first = QV::logCounter;
    QV::Log("one");
    // The two messages logged while the view is inactive reach the console only, so "two" gets
    // first + 1 and not first + 3.
    view->setActive(false);
    QV::Log("console only");
    QV::Log("console only");
    view->setActive(true);
    QV::Log("two");
    EXPECT_EQ(text.text(), kSeparator + std::to_string(first) + " - one" + kSeparator +
                               std::to_string(first + 1) + " - two");
    EXPECT_EQ(log.count("console only"), 2u);
}

TEST_F(QVLogTest, ATailKeepsTheNewestEntriesAndTheTextBeforeThemGoesFirst) {
    Label& text = addOnScreenLog("Log");
    QVLogTail& tail = text.object().addComponent<QVLogTail>();
    // The text already in the label counts as one entry: "Log" and "one" make two and both stay,
    // then "two" pushes "Log" out.
    tail.maxEntries = 2;
    const int first = QV::logCounter;
    QV::Log("one");
    EXPECT_EQ(text.text(), "Log" + kSeparator + std::to_string(first) + " - one");
    QV::Log("two");
    EXPECT_EQ(text.text(), kSeparator + std::to_string(first) + " - one" + kSeparator +
                               std::to_string(first + 1) + " - two");
    text.setText("replaced");  // counts as one entry again
    QV::Log("three");
    QV::Log("four");
    // "replaced" and "three" fill the tail, then "four" drops "replaced". The numbers go on at
    // first + 2, since trimming or replacing the text does not touch the counter.
    EXPECT_EQ(text.text(), kSeparator + std::to_string(first + 2) + " - three" + kSeparator +
                               std::to_string(first + 3) + " - four");
    EXPECT_EQ(tail.entries(), 2u);
    EXPECT_EQ(log.count("QVINFO"), 4u);
}

TEST_F(QVLogTest, LogErrorWritesNothingAnywhere) {
    Label& text = addOnScreenLog("unchanged");
    const int before = QV::logCounter;
    QV::LogError("Game Bundle Not Set");
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(text.text(), "unchanged");
    EXPECT_EQ(QV::logCounter, before);
}

TEST_F(QVLogTest, ShowHideButtonStartsHiddenAndTwoTapsBringTheLogBack) {
    QVLogScrollViewScript* script = nullptr;
    engine::Button* button = nullptr;
    scene->build([&](Scene& s) {
        SceneObject& view = s.createObject("QVLogScrollView");
        SceneObject& buttonObject = s.createObject("QVShowHideLogButton");
        script = &buttonObject.addComponent<QVLogScrollViewScript>();
        // Set inside build(), because the script toggles the view as it is enabled and needs the
        // target by then.
        script->scrollview = &view;
        button = &buttonObject.addComponent<engine::Button>();
        button->onClick.push_back({script, "Button_ShowHideLogClicked", {}});
    });
    SceneObject& view = *scene->find("QVLogScrollView");
    EXPECT_EQ(view.transform().localPosition(), (engine::Vec3{1000, 0, 0})) << "enabling toggles once";
    EXPECT_FALSE(script->visible);

    button->click();
    EXPECT_EQ(view.transform().localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(script->visible);
    button->click();
    EXPECT_EQ(view.transform().localPosition(), (engine::Vec3{1000, 0, 0}));

    // Only the enabling toggles: from hidden, one toggle gives visible, while a second one on
    // disabling would have ended hidden again.
    script->setEnabled(false);
    script->setEnabled(true);
    EXPECT_TRUE(script->visible) << "every later enabling toggles once more";
}

TEST(QVConstantsTest, PriorityNamesShareTheTextOfTheirTemplateTwins) {
    EXPECT_EQ(QVConstants::INTERSTITIALPRIORITYFETCHED, "InterstitialTemplateFetched");
    // Code that compares these texts cannot tell the priority name from the template name.
    EXPECT_EQ(QVConstants::INTERSTITIALPRIORITYFETCHED, QVConstants::INTERSTITIALTEMPLATEDFETCHED);
    EXPECT_EQ(QVConstants::REWARDEDVIDEOPRIORITYFETCHED, "RewardedVideoTemplateFetched");
    EXPECT_EQ(QVConstants::REWARDEDVIDEOPRIORITYFETCHED, QVConstants::REWARDEDVIDEOTEMPLATEDFETCHED);
    EXPECT_EQ(QVConstants::HIDDEN, "HIDDEN");
    EXPECT_EQ(QVConstants::OMBRIX, "Ombrix");
}

}  // namespace
}  // namespace tiffinora
