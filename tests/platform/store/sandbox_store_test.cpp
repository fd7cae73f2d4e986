#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/console_log.h"
#include "platform/os/setting_rules.h"
#include "platform/os/settings.h"
#include "platform/store/purchase_decider.h"
#include "platform/store/sandbox_store.h"
#include "tests/support/temporary_directory.h"

namespace engine {
namespace {

using Kind = SandboxPurchaseOutcome::Kind;

// Wraps the sandbox settings fragment in braces to make a whole JSON document, then applies
// overrides of the form "store.sandbox.unlockAll=pending:3". A load that fails is recorded as a
// test failure, and default Settings are returned so that the empty optional is not dereferenced.
Settings storeSettings(const std::vector<std::string>& overrides) {
    std::string error;
    auto settings =
        Settings::load("{" + std::string(kStoreSandboxSettingsJson) + "}", std::nullopt, overrides, &error);
    EXPECT_TRUE(settings) << error;
    return settings ? *settings : Settings();
}

// A file that cannot be opened reads as "", the same as an empty one, so an expectation of "" also
// holds when no ledger has been written.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A sandbox store over a ledger in a fresh folder, with every report it makes.
class SandboxStoreTest : public ::testing::Test {
  protected:
    // Acts as a restart: the old store is destroyed before the new one is built over the same
    // ledger. Subscriptions are made again because the events belong to the store. The ledger file
    // and the collected reports are left alone, so a test that needs a clean start removes or
    // clears them itself.
    void open(const std::vector<std::string>& overrides = {}) {
        store.reset();
        store.emplace(SandboxStoreSettings::fromSettings(storeSettings(overrides), log), log, ledger);
        store->events().purchaseUpdated.subscribe([this](const PurchaseReport& report) {
            reports.push_back(report);
            // What the game sees when it hears of a purchase: the store's record on disk.
            ledgerWhenReported.push_back(fileText(ledger));
        });
        store->events().purchasesRestored.subscribe(
            [this](const std::vector<std::string>& owned) { restored.push_back(owned); });
    }
    std::vector<PurchaseState> states() const {
        std::vector<PurchaseState> result;
        for (const PurchaseReport& report : reports) {
            result.push_back(report.state);
        }
        return result;
    }

    // Declaration order matters here: ledger is initialised from folder, and store, declared after
    // folder and log, is destroyed before them.
    TemporaryDirectory folder;
    std::filesystem::path ledger = folder.path() / "sandbox-store.txt";
    ConsoleLog log;
    std::optional<SandboxStore> store;
    std::vector<PurchaseReport> reports;
    std::vector<std::string> ledgerWhenReported;
    std::vector<std::vector<std::string>> restored;
};

// Parsing is case-sensitive, and a pending outcome needs a number of zero or more after its colon:
// "pending:0" is accepted, "pending:-1" and a bare "pending" are not.
TEST(SandboxStoreSettings, OutcomesParseTheirFiveFormsAndRefuseTheRest) {
    const std::pair<std::string, std::optional<SandboxPurchaseOutcome>> cases[] = {
        {"success", SandboxPurchaseOutcome{Kind::Paid, 0}},
        {"cancel", SandboxPurchaseOutcome{Kind::Cancel, 0}},
        {"fail", SandboxPurchaseOutcome{Kind::Fail, 0}},
        {"already-owned", SandboxPurchaseOutcome{Kind::AlreadyOwned, 0}},
        {"pending:2.5", SandboxPurchaseOutcome{Kind::Pending, 2.5}},
        {"pending:0", SandboxPurchaseOutcome{Kind::Pending, 0}},
        {"pending:", std::nullopt},
        {"pending:-1", std::nullopt},
        {"pending", std::nullopt},
        {"Success", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(SandboxPurchaseOutcome::parse(text), expected) << text;
    }
}

TEST(SandboxStoreSettings, DefaultsSellBothProductsAndTheRulesRefuseABadOutcome) {
    ConsoleLog log;
    const SandboxStoreSettings defaults = SandboxStoreSettings::fromSettings(storeSettings({}), log);
    ASSERT_EQ(defaults.products.size(), 2u);
    EXPECT_EQ(defaults.products[0].id, "removeAds");
    EXPECT_EQ(defaults.products[0].price, "$2.99");
    EXPECT_EQ(defaults.products[1].id, "unlockAll");
    EXPECT_EQ(defaults.products[1].outcome.kind, Kind::Paid);
    // checkSettings returns an empty optional when the rules are met and otherwise a message,
    // which must name the offending key.
    EXPECT_FALSE(checkSettings(storeSettings({}), storeSandboxSettingRules()));

    const auto refused =
        checkSettings(storeSettings({"store.sandbox.unlockAll=maybe"}), storeSandboxSettingRules());
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("store.sandbox.unlockAll"), std::string::npos) << *refused;
    EXPECT_TRUE(checkSettings(storeSettings({"store.sandbox.removeAdsPrice="}), storeSandboxSettingRules()));
}

TEST_F(SandboxStoreTest, EachOutcomeIsReportedAfterTheAnswerTimeAndOnlyAPaidOneIsOwned) {
    const struct {
        std::string setting;
        std::vector<PurchaseState> reported;
        bool owned;
    } cases[] = {
        {"success", {PurchaseState::Purchased}, true},
        {"cancel", {PurchaseState::Cancelled}, false},
        {"fail", {PurchaseState::Failed}, false},
        {"already-owned", {PurchaseState::AlreadyOwned}, true},
    };
    for (const auto& c : cases) {
        // Without this, the removeAds line written by the "success" round would still count as
        // owned in the "cancel" round.
        std::filesystem::remove(ledger);
        reports.clear();
        open({"store.sandbox.removeAds=" + c.setting});
        store->purchase("removeAds");
        EXPECT_TRUE(reports.empty()) << "never inside the call";
        // The answer time ends between the two ticks: 0.99 is too early, and 0.99 + 0.02 = 1.01 is
        // past it.
        store->tick(0.99);
        EXPECT_TRUE(reports.empty()) << c.setting;
        store->tick(0.02);
        EXPECT_EQ(states(), c.reported) << c.setting;
        EXPECT_EQ(store->owns("removeAds"), c.owned) << c.setting;
        EXPECT_EQ(fileText(ledger), c.owned ? "removeAds\n" : "") << c.setting;
        EXPECT_FALSE(store->owns("unlockAll"));
    }
}

TEST_F(SandboxStoreTest, APendingPurchaseIsPaidAfterItsWaitAndNotBefore) {
    open({"store.sandbox.unlockAll=pending:3"});
    store->purchase("unlockAll");
    store->tick(1);
    EXPECT_EQ(states(), std::vector{PurchaseState::Pending});
    EXPECT_FALSE(store->owns("unlockAll"));
    EXPECT_EQ(fileText(ledger), "");
    // The wait of 3 runs from the pending report, not from the purchase: 2.9 more is too early,
    // and 2.9 + 0.2 = 3.1 completes it.
    store->tick(2.9);
    EXPECT_EQ(reports.size(), 1u);
    store->tick(0.2);
    EXPECT_EQ(states(), (std::vector{PurchaseState::Pending, PurchaseState::Purchased}));
    EXPECT_TRUE(store->owns("unlockAll"));

    // A run that ends while a purchase waits has not paid for it.
    std::filesystem::remove(ledger);
    reports.clear();
    open({"store.sandbox.unlockAll=pending:3"});
    store->purchase("unlockAll");
    store->tick(2);
    open({"store.sandbox.unlockAll=pending:3"});
    // Ten is well past the wait of 3, so a purchase carried over from the previous store would
    // have been paid by now.
    store->tick(10);
    EXPECT_FALSE(store->owns("unlockAll"));
}

TEST_F(SandboxStoreTest, APaidPurchaseIsOnDiskBeforeItIsReportedAndAStoreOverTheLedgerOwnsIt) {
    open();
    store->purchase("removeAds");
    store->purchase("unlockAll");
    store->tick(1);
    ASSERT_EQ(ledgerWhenReported.size(), 2u);
    // One tick answers both purchases, yet the first snapshot lacks unlockAll: each purchase is
    // recorded and reported before the next one is recorded.
    EXPECT_EQ(ledgerWhenReported[0], "removeAds\n");
    EXPECT_EQ(ledgerWhenReported[1], "removeAds\nunlockAll\n");

    open();
    EXPECT_TRUE(store->owns("removeAds"));
    store->restorePurchases();
    EXPECT_TRUE(restored.empty());
    // Restoring also answers from a tick and not inside the call, but it needs no answer time, so
    // a tick of zero is enough.
    store->tick(0);
    EXPECT_EQ(restored, (std::vector<std::vector<std::string>>{{"removeAds", "unlockAll"}}));
    // Bought again: the store says it is owned, whatever its setting says.
    reports.clear();
    open({"store.sandbox.removeAds=fail"});
    store->purchase("removeAds");
    store->tick(1);
    EXPECT_EQ(states(), std::vector{PurchaseState::AlreadyOwned});
}

TEST_F(SandboxStoreTest, UnknownProductsSecondPurchasesAndAnUnwritableLedgerFailWithoutPaying) {
    open();
    store->purchase("goldBars");
    store->purchase("removeAds");
    store->purchase("removeAds");
    // Refusals skip the answer time and arrive on a zero tick. The first removeAds purchase is
    // still waiting, which is why there are two reports here and not three.
    store->tick(0);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].reason, "no such product");
    EXPECT_EQ(reports[1].reason, "a purchase of it is under way");
    store->tick(1);
    EXPECT_EQ(reports.back().state, PurchaseState::Purchased);

    // A ledger in a folder that is not there cannot be written: nothing is paid.
    ledger = folder.path() / "missing" / "sandbox-store.txt";
    reports.clear();
    open();
    store->purchase("unlockAll");
    store->tick(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].state, PurchaseState::Failed);
    EXPECT_EQ(reports[0].reason, "the store could not record the purchase");
    EXPECT_FALSE(store->owns("unlockAll"));
}

// A person at the purchase sheet, answering when the test says.
class HeldDecider final : public PurchaseDecider {
  public:
    void ask(const std::string& productId, const std::string& price,
             std::function<void(PurchaseChoice)> done) override {
        asked.push_back(productId + " " + price);
        done_ = std::move(done);
    }
    bool isAsking() const override { return static_cast<bool>(done_); }
    // Call only while a question is open, since calling an empty std::function throws. The
    // callback is moved out and done_ cleared before it runs, so isAsking() is already false
    // inside it and a new ask() made from it would not be wiped.
    void choose(PurchaseChoice choice) {
        auto done = std::move(done_);
        done_ = nullptr;
        done(choice);
    }
    std::vector<std::string> asked;

  private:
    std::function<void(PurchaseChoice)> done_;
};

TEST_F(SandboxStoreTest, WithASheetThePersonDecidesInsteadOfTheSetting) {
    const std::pair<PurchaseChoice, PurchaseState> cases[] = {
        {PurchaseChoice::Cancel, PurchaseState::Cancelled},
        {PurchaseChoice::Fail, PurchaseState::Failed},
        {PurchaseChoice::Buy, PurchaseState::Purchased}};
    // The setting says cancel, so the Failed and Purchased results below can only come from the
    // sheet.
    open({"store.sandbox.removeAds=cancel"});
    HeldDecider sheet;
    store->setDecider(&sheet);
    // One store serves all the rounds, so Buy comes last: once paid, removeAds stays owned, and a
    // later purchase of it would no longer start from an unowned product.
    for (const auto& [choice, state] : cases) {
        reports.clear();
        store->purchase("removeAds");
        EXPECT_EQ(sheet.asked.back(), "removeAds $2.99");
        // Five is far beyond the answer time of the other tests, showing that time alone does not
        // settle a purchase while the sheet is open.
        store->tick(5);
        EXPECT_TRUE(reports.empty()) << "the sheet waits for the person";
        sheet.choose(choice);
        EXPECT_TRUE(reports.empty()) << "reported from a tick";
        store->tick(1);
        EXPECT_EQ(states(), std::vector{state});
    }
    EXPECT_TRUE(store->owns("removeAds"));
}

}  // namespace
}  // namespace engine
