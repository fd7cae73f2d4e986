/*
 * Checks how item catalogs keep their lock state in a preferences store, where an item's entry is
 * keyed by its id, an underscore and its item name, and holds the text True or False. A table
 * lists the catalog builders with the numbers expected of them, and the first test walks it
 * against a fresh store. The tests after it change locks or stored texts and read them back
 * through the raw entry, a rebuilt catalog or a restarted run. The last test needs no store and
 * covers adding and finding alone.
 */
#include <string>
#include <vector>

#include "game/data_provider.h"
#include "platform/platform.h"
#include "platform/scene/scene.h"
#include "platform/standins/platform_standins.h"
#include "platform/storage/preferences_store.h"
#include "tests/support/game_fixture.h"

namespace tiffinora {
namespace {

using CatalogTest = testing::GameFixture;

struct Category {
    // Building is not a pure read: it also writes a lock entry to the store for items that have
    // none yet.
    Catalog (*build)(engine::PreferencesStore* store);
    const char* secondItemName;  // the item name of id "2", the second half of its lock key
    std::size_t size;
    std::size_t unlockedAtFirstRun;  // ids 1..n
};

// The sizes add up to 82, the total that other tests also expect, so a new item or row here
// changes those numbers too.
const std::vector<Category> kCategories = {
    {DataProvider::GetLunchboxDictionary, "Lunchbox2", 4, 1},
    {DataProvider::GetBurgersDictionary, "Burger", 4, 1},
    {DataProvider::GetChipsDictionary, "Chips", 6, 2},
    {DataProvider::GetHotdogsDictionary, "Dog", 4, 1},
    {DataProvider::GetKetchupsDictionary, "Ketchup", 6, 2},
    {DataProvider::GetSandwichesDictionary, "Sandwich", 4, 1},
    {DataProvider::GetAdonsDictionary, "adon2", 12, 3},
    {DataProvider::GetChocolatesDictionary, "Chocolates", 12, 3},
    {DataProvider::GetCookiesDictionary, "Cookies", 4, 1},
    {DataProvider::GetCupcakesDictionary, "Cupcakes", 8, 2},
    {DataProvider::GetDonutsDictionary, "Donuts", 8, 2},
    {DataProvider::GetSpoonsDictionary, "Spoon", 4, 1},
    {DataProvider::GetMilkDictionary, "Milk", 6, 2},
};

TEST_F(CatalogTest, FreshInstallStoresEveryLockWithTheFirstItemsUnlocked) {
    std::size_t items = 0;
    for (const Category& category : kCategories) {
        const Catalog catalog = category.build(prefs.get());
        // This has to stop the test on a mismatch, because the next line dereferences the second
        // item and itemAt gives null past the end.
        ASSERT_EQ(catalog.size(), category.size) << category.secondItemName;
        EXPECT_EQ(catalog.itemAt(1)->itemName, category.secondItemName);
        std::size_t number = 0;
        for (const BaseItem& item : catalog) {
            ++number;
            EXPECT_EQ(item.id, std::to_string(number)) << "ascending ids in insertion order";
            EXPECT_EQ(item.currencyType, BaseItem::CurrencyType::Default);
            EXPECT_EQ(item.price, 0.0f);
            // With 2 unlocked out of 6, as for Chips, items 1 and 2 store False and items 3 to 6
            // store True.
            EXPECT_EQ(prefs->getString(item.lockKey()),
                      number > category.unlockedAtFirstRun ? "True" : "False")
                << item.lockKey();
            EXPECT_EQ(item.isLocked(), number > category.unlockedAtFirstRun);
        }
        items += catalog.size();
    }
    EXPECT_EQ(items, 82u);
    // As many entries as items means that no two items share a key and that building stores
    // nothing else.
    EXPECT_EQ(prefs->entries().size(), 82u);
    // itemAt counts from zero, so index 11 is id 12. This name carries the id, while the one below
    // repeats the same word for its items.
    EXPECT_EQ(DataProvider::GetAdonsDictionary(prefs.get()).itemAt(11)->lockKey(), "12_adon12");
    EXPECT_EQ(DataProvider::GetChocolatesDictionary(prefs.get()).itemAt(2)->lockKey(), "3_Chocolates");
}

TEST_F(CatalogTest, AnUnlockSurvivesRestartsAndRebuilds) {
    // The catalog is a temporary that dies with this statement, so the unlock can outlive it only
    // through the store.
    DataProvider::GetLunchboxDictionary(prefs.get()).find("2")->setIsLocked(false);
    step();
    restart();
    // Rebuilding runs the initial locking again, which wants id 2 locked; the stored False has to
    // win over it.
    const Catalog lunchboxes = DataProvider::GetLunchboxDictionary(prefs.get());
    EXPECT_FALSE(lunchboxes.find("2")->isLocked());
    EXPECT_EQ(prefs->getString("2_Lunchbox2"), "False");
    EXPECT_TRUE(lunchboxes.find("3")->isLocked());
}

// An item reads and writes the store its catalog was built with, not that of whatever scene
// was made last.
TEST_F(CatalogTest, AnItemKeepsToItsOwnStoreWhateverSceneIsNewest) {
    Catalog burgers = DataProvider::GetBurgersDictionary(prefs.get());
    const std::unique_ptr<engine::PreferencesStore> other = engine::PreferencesStore::inMemory();
    engine::PlatformStandIns standIns;
    engine::Platform platform;
    platform.prefs = other.get();
    const engine::Scene newer(standIns.completed(platform));
    burgers.find("2")->setIsLocked(false);
    EXPECT_EQ(prefs->getString("2_Burger"), "False");
    EXPECT_FALSE(other->hasKey("2_Burger"));
    EXPECT_FALSE(burgers.find("2")->isLocked());
    // The opposite direction: unlocking id 3 in the other store must not show through the catalog,
    // whose own store still says True.
    other->setString("3_Burger", "False");
    EXPECT_TRUE(burgers.find("3")->isLocked());
}

TEST_F(CatalogTest, WriteRuleNeverRelocksAndLeavesUnknownTextAlone) {
    struct Case {
        const char* stored;  // nullptr: no entry
        bool write;
        const char* expected;
    };
    // Writing a lock fills in a missing entry but leaves existing text as it is, so an unlocked
    // item stays unlocked. Writing an unlock ends in False whatever was stored.
    const Case cases[] = {
        {nullptr, true, "True"},  {nullptr, false, "False"}, {"True", true, "True"}, {"True", false, "False"},
        {"False", true, "False"}, {"False", false, "False"}, {"true", true, "true"}, {"true", false, "False"},
    };
    for (const Case& c : cases) {
        // The cases share one key, so without this the text left by one case would be the starting
        // point of the next.
        prefs->deleteAll();
        if (c.stored != nullptr) {
            prefs->setString("1_Burger", c.stored);
        }
        // Constructing the item is what writes the entry; no further call is needed.
        const BaseItem item("1", "Burger", BaseItem::CurrencyType::Default, 0, c.write, prefs.get());
        EXPECT_EQ(prefs->getString("1_Burger", "(missing)"), c.expected)
            << (c.stored ? c.stored : "(missing)") << " written " << c.write;
    }
    // Id 4 starts locked in this category, so the build does try to lock it and meets text that is
    // already there.
    prefs->setString("4_Burger", "true");
    DataProvider::GetBurgersDictionary(prefs.get());
    EXPECT_EQ(prefs->getString("4_Burger"), "true") << "the initial-lock pass leaves it untouched";
    EXPECT_FALSE(DataProvider::GetBurgersDictionary(prefs.get()).find("4")->isLocked())
        << "only \"True\" reads locked";
}

TEST(CatalogType, FindNeverInsertsAndDuplicatesAreRefused) {
    Catalog catalog;
    BaseItem first;
    first.id = "1";
    first.itemName = "first";
    EXPECT_TRUE(catalog.add(first));
    BaseItem again = first;
    // The same id under another name, so the lookup below can tell whether the refused item
    // overwrote the first.
    again.itemName = "again";
    EXPECT_FALSE(catalog.add(again));
    EXPECT_EQ(catalog.find("1")->itemName, "first");
    EXPECT_EQ(catalog.find("Burger"), nullptr);
    EXPECT_EQ(catalog.find(""), nullptr);
    EXPECT_EQ(catalog.size(), 1u) << "a lookup of a missing id adds nothing";
    EXPECT_EQ(catalog.itemAt(1), nullptr);
}

}  // namespace
}  // namespace tiffinora
