/*
 * Checks how settings are merged from built-in defaults, an optional JSON file and command-style
 * overrides, each layer winning over the one before. The defaults fix which keys exist and what
 * type each has; nested objects and dotted names lead to the same flat keys. The tests go through
 * the fixture's load(), which feeds Settings::load() the shared defaults and keeps the error text
 * for checking. Mistakes in any layer must give no settings and a message naming the cause.
 */
#include "platform/os/settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temporary_directory.h"

namespace engine {
namespace {

// The spelling is mixed on purpose of coverage: "hub" is nested while "navigation.mode" is already
// dotted. The values also set the types: 60 makes "frames" an integer, 1.5 makes the delay a real
// number.
constexpr const char* kDefaults = R"({
    "hub": {"gameBundle": "com.example.lunch", "domain": "Glimmerkeep", "androidTarget": 0},
    "navigation.mode": "stack",
    "ads": {"sandbox": {"readyDelay": 1.5, "fail": false}},
    "frames": 60
})";

// GoogleTest builds a new fixture for each test, so each starts with its own directory and an
// empty error.
class SettingsTest : public ::testing::Test {
  protected:
    std::filesystem::path writeFile(const std::string& text) {
        const std::filesystem::path path = dir_.path() / "settings.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the loader opens it. A second call in one test replaces the earlier
        // text.
        std::ofstream(path) << text;
        return path;
    }

    std::optional<Settings> load(const std::optional<std::filesystem::path>& file,
                                 const std::vector<std::string>& overrides = {}) {
        // Cleared first, so a message checked after a failed load cannot be left over from the
        // load before.
        error_.clear();
        return Settings::load(kDefaults, file, overrides, &error_);
    }

    TemporaryDirectory dir_;
    std::string error_;
};

TEST_F(SettingsTest, DefaultsAreFlattenedToDottedKeys) {
    const auto settings = load(std::nullopt);
    ASSERT_TRUE(settings) << error_;
    // The keys come out in sorted order, not in the order of the defaults.
    EXPECT_EQ(settings->keys(), (std::vector<std::string>{"ads.sandbox.fail", "ads.sandbox.readyDelay",
                                                          "frames", "hub.androidTarget", "hub.domain",
                                                          "hub.gameBundle", "navigation.mode"}));
    EXPECT_EQ(settings->getString("hub.gameBundle"), "com.example.lunch");
    EXPECT_EQ(settings->getInt("hub.androidTarget"), 0);
    EXPECT_DOUBLE_EQ(settings->getDouble("ads.sandbox.readyDelay"), 1.5);
    EXPECT_DOUBLE_EQ(settings->getDouble("frames"), 60.0);  // integers read as reals too
    EXPECT_FALSE(settings->getBool("ads.sandbox.fail"));
    EXPECT_TRUE(settings->has("hub.domain"));
    // A group is not a setting: only the values at the ends of the nesting have keys.
    EXPECT_FALSE(settings->has("hub"));
}

TEST_F(SettingsTest, FileThenOverridesEachWinOverTheLayerBefore) {
    // The file spells its keys the other way round from the defaults, a dotted delay and a nested
    // mode, and must still hit the same settings.
    const auto file = writeFile(R"({"hub": {"domain": "FromFile", "androidTarget": 1},
                                    "ads.sandbox.readyDelay": 3,
                                    "navigation": {"mode": "fromFile"}})");
    // Overrides apply from left to right, so the second "hub.domain" wins. Repeating a key is
    // allowed here, unlike inside a file.
    const auto settings =
        load(file, {"hub.domain=FromOverride", "ads.sandbox.fail=true", "frames=30", "hub.domain=Last",
                    R"(hub.gameBundle="quoted")", "hub.androidTarget=0"});
    ASSERT_TRUE(settings) << error_;
    EXPECT_EQ(settings->getString("hub.domain"), "Last");
    EXPECT_EQ(settings->getString("hub.gameBundle"), "quoted");
    EXPECT_EQ(settings->getString("navigation.mode"), "fromFile");
    EXPECT_EQ(settings->getInt("hub.androidTarget"), 0);
    // The file gave the integer 3 to a setting whose default is a real number; that widening is
    // accepted.
    EXPECT_DOUBLE_EQ(settings->getDouble("ads.sandbox.readyDelay"), 3.0);
    EXPECT_TRUE(settings->getBool("ads.sandbox.fail"));
    EXPECT_EQ(settings->getInt("frames"), 30);
}

TEST_F(SettingsTest, TextSettingsTakeAnOverrideAsTyped) {
    // The default's type decides how an override is read: for a text setting, 123 stays text. The
    // first equals sign splits key from value, so "navigation.mode=a=b" gives "a=b", and nothing
    // after the sign means an empty text.
    const auto settings = load(std::nullopt, {"hub.domain=123", "hub.gameBundle=", "navigation.mode=a=b"});
    ASSERT_TRUE(settings) << error_;
    EXPECT_EQ(settings->getString("hub.domain"), "123");
    EXPECT_EQ(settings->getString("hub.gameBundle"), "");
    EXPECT_EQ(settings->getString("navigation.mode"), "a=b");
}

TEST_F(SettingsTest, MistakesAreErrorsThatNameTheirCause) {
    struct Case {
        const char* fileText;  // null: no file
        std::vector<std::string> overrides;
        const char* expectedInError;
    };
    // The cases cover unknown keys, values of the wrong type, a group replaced by a plain value,
    // broken JSON, overrides without a key or an equals sign, and numbers out of range: twenty
    // nines exceed 64 bits, and 1e400 exceeds a double. Faults in the JSON text itself are named
    // by file, faults in a value by key.
    const Case cases[] = {
        {R"({"hub": {"domian": "X"}})", {}, "hub.domian"},
        {R"({"hub": {"domain": 5}})", {}, "hub.domain"},
        {R"({"hub": "flat"})", {}, "\"hub\""},
        {R"({"hub": {"domain": "X",})", {}, "settings.json"},
        {R"(["not", "an", "object"])", {}, "settings.json"},
        {R"({"frames": 2.5})", {}, "frames"},
        {R"({"ads.sandbox.fail": 1})", {}, "ads.sandbox.fail"},
        {R"({"frames": null})", {}, "frames"},
        {nullptr, {"frames"}, "frames"},
        {nullptr, {"=5"}, "=5"},
        {nullptr, {"unknown.key=1"}, "unknown.key"},
        {nullptr, {"frames=many"}, "frames"},
        {nullptr, {"frames=99999999999999999999"}, "frames"},
        {nullptr, {"ads.sandbox.fail=yes"}, "ads.sandbox.fail"},
        {nullptr, {"ads.sandbox.readyDelay=[1]"}, "ads.sandbox.readyDelay"},
        // Found by fuzzing: each threw out of the loader instead.
        {nullptr, {"frames=\xff"}, "frames"},
        {nullptr, {"frames=\"\xa1\""}, "frames"},
        {R"({"frames": 1e400})", {}, "settings.json"},
        {nullptr, {"frames=1e400"}, "frames"},
    };
    for (const Case& c : cases) {
        const std::optional<std::filesystem::path> file =
            c.fileText ? std::optional(writeFile(c.fileText)) : std::nullopt;
        // Cases without a file have exactly one override, so the first one identifies the failing
        // case.
        EXPECT_FALSE(load(file, c.overrides).has_value()) << (c.fileText ? c.fileText : c.overrides[0]);
        EXPECT_NE(error_.find(c.expectedInError), std::string::npos)
            << "error \"" << error_ << "\" should name " << c.expectedInError;
    }
}

// Two values for one key would leave one of them unused without a word: whichever way the
// key is written twice, the error names both places (as JSON pointers).
TEST_F(SettingsTest, AKeyGivenTwiceIsAnErrorNamingBothPlaces) {
    // Two kinds of repetition are covered. Different spellings can meet in one flat key, as
    // /ads/sandbox.fail and /ads.sandbox/fail do; or one object can hold the same name twice, and
    // then both places share one pointer. In a JSON pointer a slash within a name is written ~1
    // and a tilde ~0, so "a/b~c" shows as a~1b~0c.
    const struct {
        const char* fileText;
        const char* expectedInError;
    } cases[] = {
        {R"({"hub": {"domain": "X"}, "hub.domain": "Y"})",
         "setting \"hub.domain\" is given twice, at /hub/domain and at /hub.domain"},
        // the places are named in the order of the names, whatever the file's order
        {R"({"hub.domain": "Y", "hub": {"domain": "X"}})",
         "setting \"hub.domain\" is given twice, at /hub/domain and at /hub.domain"},
        {R"({"ads": {"sandbox.fail": true}, "ads.sandbox": {"fail": false}})",
         "setting \"ads.sandbox.fail\" is given twice, at /ads/sandbox.fail and at /ads.sandbox/fail"},
        {R"({"hub": {"domain": "X", "domain": "Y"}})", "gives /hub/domain twice"},
        {R"({"frames": 1, "hub": {"domain": "X"}, "frames": 2})", "gives /frames twice"},
        {R"({"hub": {"a/b~c": {"x": 1, "x": 2}}})", "gives /hub/a~1b~0c/x twice"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(load(writeFile(c.fileText), {}).has_value()) << c.fileText;
        EXPECT_NE(error_.find(c.expectedInError), std::string::npos)
            << "error \"" << error_ << "\" should say " << c.expectedInError;
        EXPECT_NE(error_.find("settings.json"), std::string::npos) << error_;
    }
    // The same name in two different objects is two keys.
    EXPECT_TRUE(
        load(writeFile(R"({"hub": {"domain": "X"}, "ads": {"sandbox": {"fail": true}}})"), {}).has_value())
        << error_;
}

// `open`, then `inner` nested that many times, then the closing brackets.
std::string nested(int depth, std::string_view open, std::string_view inner, std::string_view close) {
    // For example, depth 2 with "[", "1" and "]" gives "[[1]]".
    std::string text;
    for (int level = 0; level < depth; ++level) {
        text += open;
    }
    text += inner;
    for (int level = 0; level < depth; ++level) {
        text += close;
    }
    return text;
}

// A settings file is read, and a value it gets wrong is reported, without recursing once per
// level of its nesting.
TEST_F(SettingsTest, ReadsSettingsNestedAHundredThousandLevelsDeep) {
    constexpr int kDepth = 100'000;
    // The innermost object is empty, so there is no value and hence no unknown setting to complain
    // about, although "a" is not in the defaults.
    EXPECT_TRUE(load(writeFile(nested(kDepth, R"({"a":)", "{}", "}"))).has_value()) << error_;

    // With a value at the bottom, the same nesting names one unknown key of 100,001 parts.
    EXPECT_FALSE(load(writeFile(nested(kDepth, R"({"a":)", R"({"frames": 1})", "}"))).has_value());
    // Only the start and the end of the message are compared, and a failure prints just 200
    // characters, because the key alone is about 200,000 characters long.
    EXPECT_TRUE(error_.find(R"(unknown setting "a.a.a.)") != std::string::npos &&
                error_.ends_with(R"(a.a.frames")"))
        << error_.substr(0, 200);

    // The type error names the kind of value, an array, and not its contents, so the message stays
    // short however deep the value goes.
    const std::string array = nested(kDepth, "[", "1", "]");
    EXPECT_FALSE(load(writeFile(R"({"frames": )" + array + "}")).has_value());
    EXPECT_NE(error_.find(R"(setting "frames" takes an integer, not an array)"), std::string::npos) << error_;
    // Overrides are parsed apart from the file, so the same value is tried on that path as well.
    EXPECT_FALSE(load(std::nullopt, {"frames=" + array}).has_value());
    EXPECT_NE(error_.find(R"(setting "frames" takes an integer, not an array)"), std::string::npos) << error_;
}

TEST_F(SettingsTest, AMissingFileIsAnError) {
    const std::filesystem::path missing = dir_.path() / "missing.json";
    // A file that was asked for must exist; only passing no path at all means there is no file
    // layer.
    EXPECT_FALSE(load(missing).has_value());
    EXPECT_NE(error_.find("missing.json"), std::string::npos) << error_;
}

TEST(SettingsDefaults, BrokenDefaultsAreReported) {
    std::string error;
    EXPECT_FALSE(Settings::load("{", std::nullopt, {}, &error).has_value());
    EXPECT_NE(error.find("default"), std::string::npos) << error;
    // Well-formed JSON is not enough for the defaults: a setting cannot be a list, since it has to
    // be a text, a number or a boolean.
    EXPECT_FALSE(Settings::load(R"({"list": [1, 2]})", std::nullopt, {}, &error).has_value());
    EXPECT_NE(error.find("list"), std::string::npos) << error;
}

TEST_F(SettingsTest, UnknownKeysReadAsEmptyAndAssertInDebug) {
    const auto settings = load(std::nullopt);
    ASSERT_TRUE(settings) << error_;
    // In a debug build the statement must end the process, which GoogleTest observes in a child.
    // With NDEBUG defined the statement simply runs, and the inner check then tests the empty
    // value that is returned.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(settings->getString("no.such"), ""), "");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(settings->getInt("no.such"), 0), "");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(settings->getDouble("no.such"), 0.0), "");
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(settings->getBool("no.such")), "");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(settings->getString("frames"), ""), "");  // wrong type
}

}  // namespace
}  // namespace engine
