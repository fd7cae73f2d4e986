/*
 * Checks the reader of compiled gettext catalogs. A helper builds catalog files in memory, and the
 * tests parse them as they are, damage them first, or write one to disk and load it. Parsing
 * either yields a catalog that translates texts or returns nothing and gives a reason.
 */
#include "platform/os/message_catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <utility>
#include <vector>

#include "tests/support/temporary_directory.h"

namespace engine {
namespace {

// A .mo file as msgfmt lays it out (without the optional hash table), in either byte order.
std::string moFile(const std::vector<std::pair<std::string, std::string>>& messages, bool bigEndian = false) {
    std::string out;
    // Writes one 32-bit word in the chosen byte order: 28 becomes 1C 00 00 00 in little-endian and
    // 00 00 00 1C in big-endian.
    const auto word = [&](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
            out.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
    };
    const auto count = static_cast<std::uint32_t>(messages.size());
    // The header is seven words of 4 bytes, so the first table starts at 28. Each table entry
    // takes 8 bytes, a length and an offset. With one message the second table starts at 36 and
    // the strings at 44.
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * count;
    std::uint32_t text = translations + 8 * count;
    word(0x950412de);
    word(0);
    word(count);
    word(originals);
    word(translations);
    // A hash table size of zero says there is none; the next word, its offset, then points at the
    // end of the tables.
    word(0);
    word(text);
    std::string strings;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> original, translation;
    for (const auto& [english, translated] : messages) {
        // The offset counts from the start of the file and must be taken before the string is
        // appended. The length leaves out the closing NUL that is stored with each string.
        original.emplace_back(static_cast<std::uint32_t>(english.size()),
                              text + static_cast<std::uint32_t>(strings.size()));
        strings += english + '\0';
        (void)translated;
    }
    // The translations need a second pass, because their strings follow all the originals in the
    // same buffer and their offsets continue from there.
    for (const auto& [english, translated] : messages) {
        (void)english;
        translation.emplace_back(static_cast<std::uint32_t>(translated.size()),
                                 text + static_cast<std::uint32_t>(strings.size()));
        strings += translated + '\0';
    }
    for (const auto& [length, offset] : original) {
        word(length);
        word(offset);
    }
    for (const auto& [length, offset] : translation) {
        word(length);
        word(offset);
    }
    return out + strings;
}

TEST(MessageCatalogTest, TranslatesItsMessagesAndLeavesOthersInEnglish) {
    for (const bool bigEndian : {false, true}) {
        std::string error;
        // In an original, the byte 4 separates a context from its text, and a NUL separates the
        // singular from the plural. The reader must recognise both and leave those entries out.
        const auto catalog = MessageCatalog::parse(
            moFile({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                    {"Photo", "Zdjęcie"},
                    {"Nothing on this device can open it:\n{address}", "Нечем открыть:\n{address}"},
                    {"ctx\4Home", "Dom"},
                    {std::string("apple\0apples", 12), std::string("jabłko\0jabłka", 14)}},
                   bigEndian),
            &error);
        ASSERT_TRUE(catalog) << error;
        EXPECT_EQ(catalog->translate("Photo"), "Zdjęcie");
        EXPECT_EQ(catalog->translate("Nothing on this device can open it:\n{address}"),
                  "Нечем открыть:\n{address}");
        EXPECT_EQ(catalog->translate("Skip"), "Skip");
        // The header, contexts and plural forms are not messages of the game.
        EXPECT_EQ(catalog->size(), 2u);
        // The header is stored under the empty original, so looking up an empty text must not
        // return it.
        EXPECT_EQ(catalog->translate(""), "");
        EXPECT_EQ(catalog->translate("Home"), "Home");
    }
}

TEST(MessageCatalogTest, RefusesWhatIsNotACatalogWithAReason) {
    // This file is 55 bytes: 28 of header, 16 of tables, "Photo" at 44 and "Foto" at 50, each with
    // its NUL. Keeping 40 bytes cuts into the second table. Keeping 49 leaves both tables whole
    // but puts "Foto" past the end.
    const std::string good = moFile({{"Photo", "Foto"}});
    std::string badMagic = good;
    // With this first byte the magic number matches in neither byte order.
    badMagic[0] = 'x';
    std::string newRevision = good;
    // The revision is the word at bytes 4 to 7, with the major number in its upper half. In
    // little-endian order byte 6 therefore sets the major revision to 1.
    newRevision[6] = 1;
    // The table's one entry points past the end.
    const std::string cut = good.substr(0, good.size() - 6);
    const struct {
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"", "too short"},
        {badMagic, "not a message catalog"},
        {newRevision, "unknown major revision"},
        {good.substr(0, 40), "table of messages lies outside the file"},
        {cut, "message 0 lies outside the file"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(MessageCatalog::parse(c.bytes, &error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(MessageCatalogTest, LoadsAFileAndNamesAFileItCannotRead) {
    TemporaryDirectory directory;
    const auto file = directory.path() / "de.mo";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before load() opens it.
    std::ofstream(file, std::ios::binary) << moFile({{"Photo", "Foto"}});
    std::string error;
    const auto catalog = MessageCatalog::load(file, &error);
    ASSERT_TRUE(catalog) << error;
    EXPECT_EQ(catalog->translate("Photo"), "Foto");
    EXPECT_FALSE(MessageCatalog::load(directory.path() / "none.mo", &error));
    EXPECT_NE(error.find("none.mo"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
