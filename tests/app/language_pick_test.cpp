/*
 * Plays tap scripts through a complete GameRuntime built on the first scene, then reads label
 * texts to see which language is shown. Each test starts a runtime with its own app.language
 * override, runs a script and looks labels up by path suffix. Runtimes started within one test
 * share a data directory, which is how a pick made in one run can reach the next.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/game_runtime.h"
#include "app/script_runner.h"
#include "platform/scene/scene.h"
#include "platform/ui/label.h"
#include "scenes/first_scene.h"
#include "tests/support/temporary_directory.h"

namespace tiffinora {
namespace {

// A language picked in the grown-ups' corner, through the whole game's runtime.
class LanguagePickTest : public ::testing::Test {
  protected:
    std::unique_ptr<GameRuntime> start(std::vector<std::string> overrides) {
        // The scripts tap inside GrownUpsCorner straight after GrownUpsButton, with no step that
        // would answer a gate.
        overrides.push_back("game.parentalGate=off");
        RuntimeOptions options;
        options.dataDirectory = directory.path();
        options.overrides = std::move(overrides);
        options.buildScene = buildFirstScene;
        return GameRuntime::create(std::move(options), errors);
    }
    int run(GameRuntime& runtime, const std::string& text) {
        std::string error;
        const auto script = parseScript(text, &error);
        EXPECT_TRUE(script) << error;
        return runScript(*script, runtime, errors);
    }
    // A missing object or one without a label gives "(none)", so a wrong path fails the comparison
    // with a readable value instead of dereferencing null.
    static std::string text(GameRuntime& runtime, const std::string& path) {
        engine::SceneObject* object = runtime.scene().findByPathSuffix(path);
        const auto* label = object != nullptr ? object->getComponent<engine::Label>() : nullptr;
        return label != nullptr ? label->text() : "(none)";
    }

    // GoogleTest builds a new fixture for each test, so nothing stored here passes from one test
    // to another.
    engine::TemporaryDirectory directory;
    std::ostringstream errors;
};

constexpr const char* kToGerman =
    "frames 2\ntap QVConsentPopUpPortrait/Button_Accept\ntap MainMenuPanel/GrownUpsButton\n"
    "tap GrownUpsCorner/Language\ntap GrownUpsCorner/Language\nframes 1\n";

TEST_F(LanguagePickTest, APickedLanguageIsPlayedAtOnceAndInTheNextRun) {
    {
        // The enclosing block destroys this runtime before the second one opens the same
        // directory.
        auto runtime = start({"app.language=auto"});
        ASSERT_TRUE(runtime) << errors.str();
        ASSERT_EQ(run(*runtime, kToGerman), 0) << errors.str();
        EXPECT_EQ(text(*runtime, "GrownUpsCorner/MusicTitle"), "Musik") << "the shown corner, at once";
        EXPECT_EQ(text(*runtime, "GrownUpsCorner/Language/Text"), "Deutsch");
        ASSERT_EQ(run(*runtime, "tap GrownUpsCorner/Close\nframes 1\n"), 0) << errors.str();
        EXPECT_EQ(text(*runtime, "MainMenuPanel/FeedbackText"), "Bewerte uns") << "the next screen shown";
    }
    // The override is auto again, so it does not itself ask for German.
    auto again = start({"app.language=auto"});
    ASSERT_TRUE(again);
    ASSERT_EQ(run(*again, "frames 2\ntap MainMenuPanel/GrownUpsButton\n"), 0) << errors.str();
    EXPECT_EQ(text(*again, "GrownUpsCorner/MusicTitle"), "Musik");
}

TEST_F(LanguagePickTest, TheCommandLinesLanguageWins) {
    auto runtime = start({"app.language=fr"});
    ASSERT_TRUE(runtime);
    // Capture is switched on before the script runs, so that the message logged during the taps
    // can be found afterwards.
    runtime->log().setCapture(true);
    ASSERT_EQ(run(*runtime, kToGerman), 0) << errors.str();
    EXPECT_EQ(text(*runtime, "GrownUpsCorner/MusicTitle"), "Musique");
    EXPECT_TRUE(runtime->log().contains("The language stays fr, as app.language says"));
}

}  // namespace
}  // namespace tiffinora
