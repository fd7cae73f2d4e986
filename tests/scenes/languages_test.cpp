/*
 * Checks the shipped translations in two ways. CatalogTest parses the .po files with a small
 * reader, compares each with the .pot template in both directions, and then compares the compiled
 * .mo catalog with the same entries. TextsFitTest plays through the screens under one language at
 * a time, lays the texts out with the offscreen renderer and measures them against their
 * rectangles. Both suites take the language code as their parameter and build the catalog's file
 * name from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "building/locked_item_feedback.h"
#include "building/toppings_scene.h"
#include "hub/qv_utilities.h"
#include "platform/os/message_catalog.h"
#include "platform/scene/scene.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/text_content.h"
#include "presentation/sign.h"
#include "tests/support/screens_fixture.h"
#include "tests/support/test_name.h"
#include "tiffinora/languages.h"

namespace tiffinora {
namespace {

const std::filesystem::path kPoFolder = std::filesystem::path(TIFFINORA_SOURCE_DIR) / "po";

// One entry of a .po or .pot file.
struct PoEntry {
    std::string msgid;
    std::string msgstr;
    bool fuzzy = false;
    bool braceFormat = false;
};

// The entries of a .po file (the header, the empty msgid, left out), and how many obsolete
// ("#~") entries it still carries.
struct PoFile {
    std::map<std::string, PoEntry> entries;
    int obsolete = 0;
};

// Drops the outer quotes and resolves escapes: \n and \t become the control characters, and any
// other escaped character stands for itself, so \" gives a plain quote. The bound i + 1 < size()
// leaves the closing quote out and also returns an empty string for input shorter than two
// characters.
std::string unquote(const std::string& quoted) {
    std::string out;
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 2 < quoted.size()) {
            const char next = quoted[++i];
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += quoted[i];
        }
    }
    return out;
}

// Reads line by line, collecting one entry until a blank line ends it. A file that cannot be
// opened is reported but still gives an empty PoFile, so callers must not take empty entries for
// success. If a msgid occurs twice, the later entry replaces the earlier one.
PoFile readPo(const std::filesystem::path& file) {
    PoFile po;
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    PoEntry entry;
    std::string* field = nullptr;
    const auto finish = [&] {
        if (!entry.msgid.empty()) {
            po.entries[entry.msgid] = entry;
        }
        entry = {};
        // The pointer refers into the entry just cleared, so it is dropped too; otherwise a stray
        // quoted line would be appended to the next entry.
        field = nullptr;
    };
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("#~")) {
            // An obsolete entry spans several "#~" lines; counting the msgid line alone counts it
            // once.
            po.obsolete += line.starts_with("#~ msgid") ? 1 : 0;
        } else if (line.starts_with("#,")) {
            entry.fuzzy = line.find("fuzzy") != std::string::npos;
            entry.braceFormat = line.find("python-brace-format") != std::string::npos;
        } else if (line.starts_with("msgid ")) {
            // The trailing space in "msgid " keeps lines such as msgid_plural out. A long message
            // starts with an empty string here and gets its text from the quoted lines that
            // follow, which is why emptiness is judged in finish() and not at this point.
            entry.msgid = unquote(line.substr(6));
            field = &entry.msgid;
        } else if (line.starts_with("msgstr ")) {
            entry.msgstr = unquote(line.substr(7));
            field = &entry.msgstr;
        } else if (line.starts_with("\"") && field != nullptr) {
            *field += unquote(line);
        } else if (line.empty()) {
            finish();
        }
    }
    // The last entry may have no blank line after it, so it is closed here. When there was one,
    // the entry is already empty and nothing is added.
    finish();
    return po;
}

// A multiset ignores order but keeps repeats: "{a} of {b}" matches "{b}: {a}", while "{a} {a}"
// does not match "{a}". Names made of lowercase letters and underscores count, and so does an
// empty {}.
std::multiset<std::string> placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[a-z_]*\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it) {
        found.insert(it->str());
    }
    return found;
}

std::vector<std::string> translatedLanguages() {
    // Skips the first element, so that place in kShippedLanguages must stay with the language that
    // has no .po file.
    return {std::begin(kShippedLanguages) + 1, std::end(kShippedLanguages)};
}

class CatalogTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CatalogTest, HasEveryMessageOfTheTemplateTranslatedWithItsPlaceholders) {
    const PoFile templateFile = readPo(kPoFolder / "tiffinora.pot");
    ASSERT_FALSE(templateFile.entries.empty());
    const PoFile catalog = readPo(kPoFolder / (GetParam() + ".po"));
    EXPECT_EQ(catalog.obsolete, 0) << "texts the game no longer has";
    for (const auto& [msgid, entry] : templateFile.entries) {
        const auto it = catalog.entries.find(msgid);
        if (it == catalog.entries.end()) {
            // Reports and goes on, so one run lists all the missing messages of a language.
            ADD_FAILURE() << "missing: \"" << msgid << "\"";
            continue;
        }
        EXPECT_FALSE(it->second.msgstr.empty()) << "untranslated: \"" << msgid << "\"";
        EXPECT_FALSE(it->second.fuzzy) << "unchecked: \"" << msgid << "\"";
        EXPECT_EQ(it->second.braceFormat, entry.braceFormat) << msgid;
        EXPECT_EQ(placeholders(it->second.msgstr), placeholders(msgid))
            << msgid << " -> " << it->second.msgstr;
    }
    for (const auto& [msgid, entry] : catalog.entries) {
        EXPECT_TRUE(templateFile.entries.contains(msgid)) << "not in the template: \"" << msgid << "\"";
    }

    // What the build compiled into the store holds the same.
    std::string error;
    const auto compiled = engine::MessageCatalog::load(
        engine::ResourceStore::defaultRoot() / "locale" / (GetParam() + ".mo"), &error);
    ASSERT_TRUE(compiled) << error;
    // readPo() leaves the header out of the count, so the compiled catalog's size has to leave it
    // out as well.
    EXPECT_EQ(compiled->size(), templateFile.entries.size());
    for (const auto& [msgid, entry] : catalog.entries) {
        // A .mo file built from older texts fails here even when its number of entries is right.
        EXPECT_EQ(compiled->translate(msgid), entry.msgstr);
    }
}

// The language code becomes part of the test's name, where GoogleTest refuses characters such as a
// hyphen.
INSTANTIATE_TEST_SUITE_P(Languages, CatalogTest, ::testing::ValuesIn(translatedLanguages()),
                         [](const auto& info) { return info.param; });

// Every text of every screen fits the rectangle it is drawn in, in every shipped language: no
// more lines than its height holds and no word cut, at the sizes drawn on the design screen.
class TextsFitTest : public testing::ScreensFixture, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        if (GetParam() != "en") {
            std::string error;
            catalog =
                engine::MessageCatalog::load(resources.root() / "locale" / (GetParam() + ".mo"), &error);
            ASSERT_TRUE(catalog) << error;
            // Points into the catalog member, which must therefore stay loaded and unchanged while
            // the game runs. It is set before startGame() so that the game runs in this language
            // from its first frame.
            translator = &*catalog;
        }
        startGame({"game.parentalGateSeed=1"});
    }

    // Measures the texts of whatever is on show; the screen argument only names it in failures.
    // The render has to come before the layouts are read, because drawing is what lays the texts
    // out, and a text without lines is skipped as not drawn.
    void expectTextsFit(const std::string& screen) {
        step(2);
        renderer.render(*scene);
        engine::DrawList list;
        engine::buildDrawList(*scene, list);
        int measured = 0;
        for (const engine::DrawCommand& command : list.commands()) {
            if (command.kind != engine::DrawCommand::Kind::Text || !command.content || command.textFromTop) {
                continue;
            }
            const engine::TextLayout& layout = command.content->layout();
            if (layout.lines().empty()) {
                continue;  // off screen, not laid out
            }
            ++measured;
            const std::string& text = command.content->text();
            EXPECT_FALSE(layout.cutsWord()) << screen << ": a word of \"" << text << "\" is cut";
            // Half a unit is allowed for rounding: a layout 60.4 high passes in a rectangle of 60,
            // and one of 60.6 fails. The size is taken without its sign, since only the extent
            // matters.
            EXPECT_LE(layout.designHeight(), std::abs(command.size.y) + 0.5f)
                << screen << ": \"" << text << "\" takes " << layout.lines().size() << " lines of "
                << layout.lineHeight() << " in " << std::abs(command.size.y);
        }
        // Guards against an empty pass: had nothing been laid out, the checks in the loop would
        // not have run at all.
        EXPECT_GT(measured, 0) << screen;
    }

    void showSign(std::string_view panel, std::string_view text) {
        below(panel, "Sign").getComponent<Sign>()->Show(std::string(text));
    }

    std::optional<engine::MessageCatalog> catalog;
    engine::OffscreenRenderer renderer{&log};
};

// One continuous walk through the game, in which each tap starts from the screen the previous step
// left. A step put in or taken out must leave the screen that the next tap expects.
TEST_P(TextsFitTest, OnEveryScreen) {
    expectTextsFit("main menu");
    below("QVUtilities", "QVConsentPopUpPortrait").setActive(true);
    expectTextsFit("consent");
    // Put away again before moving on, as the draw list covers the whole scene and the pop-up's
    // texts would be measured with the following screens.
    below("QVUtilities", "QVConsentPopUpPortrait").setActive(false);

    tap("MainMenuPanel/MoreGamesButton");
    expectTextsFit("grown-ups' check");
    tap("ParentalGate/Button_Close");

    // The pop-up is given text that is already translated, so the lookup is done here. {address}
    // is left unfilled and is measured as it stands.
    hub().ShowMessagePopUp(
        std::string(engine::translated(*scene->platform().translator, "Cannot open the page")),
        std::string(engine::translated(*scene->platform().translator,
                                       "Nothing on this device can open it:\n{address}")));
    expectTextsFit("message");
    tap("QVMessagePanel/Button_Okay");

    tap("MainMenuPanel/PlayButton");
    expectTextsFit("shapes");
    showSign("SelectionScene", kNoVideoText);
    expectTextsFit("shapes' no-video sign");
    tap("SelectionScene/Shapes/1");
    expectTextsFit("colours");
    tap("ColorSelection/ColorGrid1/1");
    for (const char* category : {"Burgers", "Chips", "Hotdogs", "Sandwiches", "Ketchups", "Adons"}) {
        tap(std::string("Buttons1/") + category + "Button");
        expectTextsFit(category);
    }
    for (const std::string_view sign : {kNoVideoText, kVideoNotWatchedText, ToppingsScene::kPictureSavedText,
                                        ToppingsScene::kPictureNotSavedText}) {
        showSign("ToppingsScene", sign);
        expectTextsFit(std::string(sign) + " sign");
    }
    tap("NextButton1");
    for (const char* category : {"Chocolates", "Cookies", "Cupcakes", "Donuts", "Spoons", "Milk"}) {
        tap(std::string("Buttons2/") + category + "Button");
        expectTextsFit(category);
    }
    tap("NextButton2");
    expectTextsFit("finished box");
}

// Runs for the whole of kShippedLanguages, including the first element that CatalogTest skips; for
// "en", SetUp() loads no catalog.
INSTANTIATE_TEST_SUITE_P(Languages, TextsFitTest,
                         ::testing::ValuesIn(std::vector<std::string>(std::begin(kShippedLanguages),
                                                                      std::end(kShippedLanguages))),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tiffinora
