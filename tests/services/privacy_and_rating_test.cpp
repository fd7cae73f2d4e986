/*
 * Checks through a running hub when a rating request opens the store page and which privacy page a
 * publisher name leads to. start() comes first in each hub test; rateControlled() then returns
 * what the URL opener gained during its calls, while the stored rateClicked value and RATECOUNTER
 * show what the hub remembered. The last two tests call the address functions directly, without a
 * hub.
 */
#include <string>
#include <vector>

#include "services/privacy_policy.h"
#include "services/store_address.h"
#include "tests/support/hub_fixture.h"

namespace tiffinora {
namespace {

using Calls = std::vector<std::string>;

class PrivacyAndRatingTest : public testing::HubFixture {
  protected:
    void start() {
        storeConsent(1);
        startHub([](QVUtilities& h) {
            h.gameBundle = "com.glimmerkeep.tiffinora";
            h.domain = "Glimmerkeep";
            h.parentalGate->required = false;  // these tests check the addresses
        });
    }
    // The pages opened by `calls` calls of RateGame(true).
    Calls rateControlled(int calls) {
        // A count is kept, not an iterator, since the calls may grow the vector and move its
        // storage.
        const auto before = static_cast<long>(urlOpener.opened().size());
        for (int i = 0; i < calls; ++i) {
            hub().RateGame(true);
        }
        return Calls(urlOpener.opened().begin() + before, urlOpener.opened().end());
    }
    // Built from the gameBundle that start() sets, so the two must change together.
    const std::string kStorePage = "market://details?id=com.glimmerkeep.tiffinora";
};

TEST_F(PrivacyAndRatingTest, EveryTenthRateControlledOccasionOpensTheStorePage) {
    start();
    EXPECT_EQ(rateControlled(9), Calls{});
    EXPECT_EQ(rateControlled(1), Calls{kStorePage});
    EXPECT_EQ(hub().RATECOUNTER, 0);
    EXPECT_EQ(prefs->getInt("rateClicked"), 1) << "the store page opened: the player went to rate";
    // Left at 1, this value would keep the next ten calls from opening anything, as the next test
    // shows.
    prefs->setInt("rateClicked", 0);  // a player who did not rate after all
    EXPECT_EQ(rateControlled(9), Calls{});
    EXPECT_EQ(rateControlled(1), Calls{kStorePage}) << "the twentieth";
}

TEST_F(PrivacyAndRatingTest, APlayerWhoRatedIsNotAskedAgainButTheCounterStillCycles) {
    start();
    prefs->setInt("rateClicked", 1);
    EXPECT_EQ(rateControlled(10), Calls{});
    EXPECT_EQ(hub().RATECOUNTER, 0);
}

TEST_F(PrivacyAndRatingTest, AnUncontrolledRequestOpensAtOnceAndLeavesTheCounter) {
    start();
    prefs->setInt("rateClicked", 1);
    // Four calls leave the counter at 4; the uncontrolled one must neither make it 5 nor reset it
    // to 0, and must open the page although rateClicked is 1.
    rateControlled(4);
    hub().RateGame(false);
    EXPECT_EQ(urlOpener.opened(), Calls{kStorePage});
    EXPECT_EQ(hub().RATECOUNTER, 4);

    hub().androidTarget = AndroidTarget::Amazon;
    hub().RateGame(false);
    EXPECT_EQ(urlOpener.opened().back(), "amzn://apps/android?p=com.glimmerkeep.tiffinora");
}

TEST_F(PrivacyAndRatingTest, ThePrivacyLinkOpensThePageOfThisBuildsPublisher) {
    start();
    hub().Button_PrivacyPolicyLinkClicked();
    EXPECT_EQ(urlOpener.opened(), Calls{"https://www.glimmerkeep.example/privacy-policy"});
    hub().domain = "glimmerkeep";  // letter case counts
    hub().Button_PrivacyPolicyLinkClicked();
    hub().domain = "";
    hub().Button_PrivacyPolicyLinkClicked();
    // Three clicks, one page: a name in other letter case and an empty name open nothing.
    EXPECT_EQ(urlOpener.opened().size(), 1u);
}

TEST(PrivacyPolicy, TheFirstMatchingPublisherInTableOrderCounts) {
    const std::vector<PublisherPrivacyPolicy> table = {{"Tiffinworks", "https://first.example/"},
                                                       {"Lunchlark", "https://lunchlark.example/"},
                                                       {"Tiffinworks", "https://second.example/"}};
    EXPECT_EQ(privacyPolicyAddress(table, "Tiffinworks"), "https://first.example/");
    // The trailing space is enough to miss: names are compared whole, without trimming.
    EXPECT_EQ(privacyPolicyAddress(table, "Lunchlark "), std::nullopt);
    EXPECT_EQ(privacyPolicyAddress({}, "Tiffinworks"), std::nullopt);
}

TEST(StoreAddress, PackageIdentifiersAreLettersDigitsDotsAndUnderscores) {
    EXPECT_TRUE(isPackageIdentifier("com.glimmerkeep.moon_muffin2"));
    // The identifier is put into an address, where a character such as & would start another query
    // parameter.
    for (const char* bad : {"", "com.x y", "com.x&y=1", "-help", "com/x", "com.x\n"}) {
        EXPECT_FALSE(isPackageIdentifier(bad)) << bad;
    }
    EXPECT_EQ(storePageAddress(AndroidTarget::GooglePlay, "a.b"), "market://details?id=a.b");
    EXPECT_EQ(storePageAddress(AndroidTarget::Amazon, "a.b"), "amzn://apps/android?p=a.b");
}

}  // namespace
}  // namespace tiffinora
