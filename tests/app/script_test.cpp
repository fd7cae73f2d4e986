/*
 * Checks how script text becomes a list of commands, without running any of them. Good text must
 * give the right kinds, arguments and line numbers; bad text must give no script at all and a
 * message that names the line. What the commands do to a scene plays no part here.
 */
#include <gtest/gtest.h>

#include "app/script.h"

namespace tiffinora {
namespace {

TEST(ScriptParse, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    std::string error;
    const auto script = parseScript(
        "# a demo\n\nframes 10\nwait 1.5\ntap QVConsentPopUpPortrait/Button_Accept\nback\npause\nresume\n"
        "screenshot out/menu.png\nexpect-active MainMenuPanel\nexpect-inactive SelectionScene\n"
        "drag  Grid/1 \t ToppingsScene/LunchboxArea\nquit\npress Grid/2\nmove LunchboxArea\nrelease\n",
        &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands.size(), 14u);
    EXPECT_EQ(script->commands[0].frames, 10);
    EXPECT_EQ(script->commands[0].lineNumber, 3);
    EXPECT_DOUBLE_EQ(script->commands[1].seconds, 1.5);
    EXPECT_EQ(script->commands[2].argument, "QVConsentPopUpPortrait/Button_Accept");
    EXPECT_EQ(script->commands[9].kind, ScriptCommand::Kind::Drag);
    EXPECT_EQ(script->commands[9].argument, "Grid/1");
    EXPECT_EQ(script->commands[9].target, "ToppingsScene/LunchboxArea");
    EXPECT_EQ(script->commands[10].kind, ScriptCommand::Kind::Quit);
    EXPECT_EQ(script->commands[11].kind, ScriptCommand::Kind::Press);
    EXPECT_EQ(script->commands[11].argument, "Grid/2");
    EXPECT_EQ(script->commands[12].kind, ScriptCommand::Kind::Move);
    EXPECT_EQ(script->commands[12].argument, "LunchboxArea");
    EXPECT_EQ(script->commands[13].kind, ScriptCommand::Kind::Release);
}

TEST(ScriptParse, KeysAreNamedAsOnTheKeyboard) {
    struct Case {
        const char* name;
        // Empty for Escape, which has no navigation key: a command of kind Key without a key
        // stands for Escape. Return and Space both map to Press, so the parsed command no longer
        // tells them apart.
        std::optional<engine::NavigationKey> key;
    };
    const Case cases[] = {
        {"Left", engine::NavigationKey::Left},
        {"Right", engine::NavigationKey::Right},
        {"Up", engine::NavigationKey::Up},
        {"Down", engine::NavigationKey::Down},
        {"Return", engine::NavigationKey::Press},
        {"Space", engine::NavigationKey::Press},
        {"Escape", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        // The second line has no newline at its end, so this also shows that the last line is read
        // without one.
        const auto script = parseScript(std::string("key ") + c.name + "\nexpect-focus Grid/1", &error);
        ASSERT_TRUE(script) << error;
        ASSERT_EQ(script->commands.size(), 2u);
        EXPECT_EQ(script->commands[0].kind, ScriptCommand::Kind::Key);
        EXPECT_EQ(script->commands[0].key, c.key) << c.name;
        EXPECT_EQ(script->commands[1].kind, ScriptCommand::Kind::ExpectFocus);
        EXPECT_EQ(script->commands[1].argument, "Grid/1");
    }
}

TEST(ScriptParse, BadLinesAreNamedByNumber) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message ends with the offending line as written. Key names must match exactly, so both
    // "Enter" and "left" are refused. In the third-line case the two empty lines before "wait
    // soon" are counted.
    const Case cases[] = {
        {"frames 1\njump 3\n", "script line 2: unknown command: jump 3"},
        {"frames ten", "script line 1: frames takes a whole number of frames: frames ten"},
        {"frames -2", "script line 1: frames takes a whole number of frames: frames -2"},
        {"\n\nwait soon", "script line 3: wait takes a number of seconds: wait soon"},
        {"tap", "script line 1: missing argument: tap"},
        {"drag Grid/1", "script line 1: drag takes two paths, FROM and TO: drag Grid/1"},
        {"drag A B C", "script line 1: drag takes two paths, FROM and TO: drag A B C"},
        {"quit now", "script line 1: unexpected argument: quit now"},
        {"key", "script line 1: missing argument: key"},
        {"key Enter", "script line 1: key takes Left, Right, Up, Down, Return, Space or Escape: key Enter"},
        {"key left", "script line 1: key takes Left, Right, Up, Down, Return, Space or Escape: key left"},
        {"expect-focus", "script line 1: missing argument: expect-focus"},
        {"press", "script line 1: missing argument: press"},
        {"release Grid/1", "script line 1: unexpected argument: release Grid/1"},
    };
    for (const Case& c : cases) {
        std::string error;
        // One bad line rejects the whole text: in the first case "frames 1" is good, yet no script
        // comes back.
        EXPECT_FALSE(parseScript(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
}  // namespace tiffinora
