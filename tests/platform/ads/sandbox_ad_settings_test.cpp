/*
 * Checks how the settings of the ad sandbox turn text into typed values. Most tests load the
 * compiled-in JSON with a list of overrides, hand the result to SandboxAdSettings::fromSettings
 * together with a capturing log, and compare both the fields and the number of log entries. The
 * log matters as much as the fields, since a refused value leaves the default in place and shows
 * itself only by its error.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ads/sandbox_ad_settings.h"
#include "platform/os/console_log.h"
#include "platform/os/settings.h"

namespace engine {
namespace {

using Kind = SandboxLoadBehaviour::Kind;

// The compiled-in text is wrapped in braces here because it holds an object's members without the
// braces around them. Each override is a "path=value" string. A load that fails is recorded with
// its error text, and the test goes on with empty Settings instead of dereferencing an empty
// optional.
Settings loadSandboxSettings(const std::vector<std::string>& overrides) {
    std::string error;
    auto settings =
        Settings::load("{" + std::string(kAdSandboxSettingsJson) + "}", std::nullopt, overrides, &error);
    EXPECT_TRUE(settings) << error;
    return settings ? *settings : Settings();
}

TEST(SandboxAdSettings, LoadBehaviourParsesTheThreeFormsAndRefusesTheRest) {
    struct Case {
        std::string text;
        std::optional<SandboxLoadBehaviour> expected;
    };
    const Case cases[] = {
        {"ready:1", SandboxLoadBehaviour{Kind::Ready, 1}},
        {"ready:0.25", SandboxLoadBehaviour{Kind::Ready, 0.25}},
        {"ready:0", SandboxLoadBehaviour{Kind::Ready, 0}},
        {"fail:3", SandboxLoadBehaviour{Kind::Fail, 3}},
        {"never", SandboxLoadBehaviour{Kind::Never, 0}},
        {"ready:", std::nullopt},
        {"ready:-1", std::nullopt},
        {"ready:1s", std::nullopt},
        {"ready:inf", std::nullopt},
        {"Ready:1", std::nullopt},
        {"fail", std::nullopt},
        {"never:2", std::nullopt},
        {"", std::nullopt},
    };
    // Both sides are optionals, so a refused text must give nullopt exactly; "ready:1s" may not be
    // read as ready:1 with the rest ignored.
    for (const Case& c : cases) {
        EXPECT_EQ(SandboxLoadBehaviour::parse(c.text), c.expected) << c.text;
    }
}

TEST(SandboxAdSettings, TheCompiledInDefaultsAreTheDocumentedOnes) {
    ConsoleLog log;
    log.setCapture(true);
    const SandboxAdSettings read = SandboxAdSettings::fromSettings(loadSandboxSettings({}), log);
    const SandboxLoadBehaviour readyAfterOneSecond{Kind::Ready, 1};
    EXPECT_EQ(read.ironSourceInterstitial, readyAfterOneSecond);
    EXPECT_EQ(read.ironSourceRewarded, readyAfterOneSecond);
    EXPECT_EQ(read.ombrixAdsInterstitial, readyAfterOneSecond);
    EXPECT_EQ(read.ombrixAdsRewarded, readyAfterOneSecond);
    EXPECT_EQ(read.user, SandboxUser::Complete);
    EXPECT_DOUBLE_EQ(read.adSeconds, 2.0);
    EXPECT_DOUBLE_EQ(read.retrySeconds, 2.0);
    EXPECT_DOUBLE_EQ(read.maxRetrySeconds, 60.0);
    // Equal fields alone would not prove that the compiled-in text was accepted, as a refused
    // value also ends up at its default. The empty log does.
    EXPECT_TRUE(log.entries().empty());
}

TEST(SandboxAdSettings, OverridesAreReadAndBadValuesKeepTheDefaultWithAnError) {
    ConsoleLog log;
    log.setCapture(true);
    const SandboxAdSettings read = SandboxAdSettings::fromSettings(
        loadSandboxSettings({"ads.sandbox.ironSource.interstitial=fail:2.5",
                             "ads.sandbox.ombrixAds.rewarded=never", "ads.sandbox.user=skip",
                             "ads.sandbox.adSeconds=0.5", "ads.sandbox.ironSource.rewarded=soon",
                             "ads.sandbox.ombrixAds.interstitial=ready:3"}),
        log);
    EXPECT_EQ(read.ironSourceInterstitial, (SandboxLoadBehaviour{Kind::Fail, 2.5}));
    EXPECT_EQ(read.ombrixAdsRewarded, (SandboxLoadBehaviour{Kind::Never, 0}));
    EXPECT_EQ(read.ombrixAdsInterstitial, (SandboxLoadBehaviour{Kind::Ready, 3}));
    // "soon" is none of the accepted forms, so this field stays at ready:1 while the other five
    // overrides still take effect.
    EXPECT_EQ(read.ironSourceRewarded, (SandboxLoadBehaviour{Kind::Ready, 1}));
    EXPECT_EQ(read.user, SandboxUser::Skip);
    EXPECT_DOUBLE_EQ(read.adSeconds, 0.5);
    // An ASSERT, because the lines below index the first entry.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
    EXPECT_NE(log.entries()[0].text.find("ads.sandbox.ironSource.rewarded"), std::string::npos);
}

TEST(SandboxAdSettings, TheRetryWaitMustBeMoreThanNothing) {
    struct Case {
        std::string override;
        double retrySeconds;
        double maxRetrySeconds;
        bool refused;
    };
    // Each case overrides one key and expects the other at its default: maxRetrySeconds=5 gives 2
    // and 5, while retrySeconds=0 is refused and gives 2 and 60 with one error.
    const Case cases[] = {
        {"ads.sandbox.retrySeconds=0.5", 0.5, 60, false},
        {"ads.sandbox.retrySeconds=0", 2, 60, true},  // would retry within one tick for ever
        {"ads.sandbox.retrySeconds=-1", 2, 60, true},
        {"ads.sandbox.maxRetrySeconds=5", 2, 5, false},
        {"ads.sandbox.maxRetrySeconds=0", 2, 60, true},
        {"ads.sandbox.maxRetrySeconds=-3", 2, 60, true},
    };
    for (const Case& c : cases) {
        // A new log for each case keeps an earlier refusal out of the count below.
        ConsoleLog log;
        log.setCapture(true);
        const SandboxAdSettings read =
            SandboxAdSettings::fromSettings(loadSandboxSettings({c.override}), log);
        EXPECT_DOUBLE_EQ(read.retrySeconds, c.retrySeconds) << c.override;
        EXPECT_DOUBLE_EQ(read.maxRetrySeconds, c.maxRetrySeconds) << c.override;
        EXPECT_EQ(log.entries().size(), c.refused ? 1u : 0u) << c.override;
    }
}

TEST(SandboxAdSettings, UserOutcomesReadBackByName) {
    // Goes from value to name and back; a name the parser did not know would give nullopt and fail
    // the comparison.
    for (const SandboxUser outcome :
         {SandboxUser::Complete, SandboxUser::Skip, SandboxUser::Close, SandboxUser::Fail}) {
        EXPECT_EQ(parseSandboxUser(sandboxUserName(outcome)), outcome);
    }
    EXPECT_EQ(parseSandboxUser("watch"), std::nullopt);
}

}  // namespace
}  // namespace engine
