// Sections, in order (each begins with a "// --- name ---" line):
//   fixture                     a full document, a hub that asks for it
//   the request and the answer  form fields, patterns, banner network, a document breaking off
//   cross promotion             breaking off, recorded, fetched, names checked, off
//   no usable answer            the fallback, a late answer, no bundle

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/net/http_client.h"
#include "tests/support/hub_fixture.h"

namespace tiffinora {
namespace {

using Calls = std::vector<std::string>;

// --- fixture ---------------------------------------------------------------------------------

// A full configuration document; `replace` swaps one element's line for another text.
std::string document(const std::vector<std::pair<std::string, std::string>>& replace = {}) {
    // A vector keeps the elements in written order, which matters because the hub applies a
    // document from top to bottom and stops at a bad required value. Moving a line here changes
    // what the break-off tests find applied.
    std::vector<std::pair<std::string, std::string>> elements = {
        {"submissionMode", "<submissionMode>0</submissionMode>"},
        {"AdmobTestDevices", "<AdmobTestDevices>DEVICE1,DEVICE2</AdmobTestDevices>"},
        {"bannerPriorityPattern", "<bannerPriorityPattern>QVIronSource</bannerPriorityPattern>"},
        {"interstitialRateGameOver", "<interstitialRateGameOver>3</interstitialRateGameOver>"},
        {"interstitialPriorityPattern",
         "<interstitialPriorityPattern>QVOmbrixAds,QVIronSource</interstitialPriorityPattern>"},
        {"forcedVideoAdTemplate", "<forcedVideoAdTemplate>0</forcedVideoAdTemplate>"},
        {"videoPriorityPattern", "<videoPriorityPattern>QVIronSource,QVOmbrixAds</videoPriorityPattern>"},
        {"showCrossPromo", "<showCrossPromo>0</showCrossPromo>"},
    };
    std::string text = "<?xml version=\"1.0\"?>\n<AdNetwork>\n";
    // The loop binds by reference, so a replacement overwrites the stored line before it is added
    // to the text. If one name is given twice, the later replacement wins.
    for (auto& [name, line] : elements) {
        for (const auto& [which, replacement] : replace) {
            if (which == name) {
                line = replacement;
            }
        }
        text += "  " + line + "\n";
    }
    // Replacements that match no listed element are appended before the closing tag, in their
    // given order. With the eight pairs from crossPromo, showCrossPromo is swapped in place and
    // the other seven follow it.
    for (const auto& [which, replacement] : replace) {
        const bool known =
            std::any_of(elements.begin(), elements.end(), [&](const auto& e) { return e.first == which; });
        if (!known) {
            text += "  " + replacement + "\n";
        }
    }
    return text + "</AdNetwork>\n";
}

// Builds a replacement list for document(). The consistency flag stands before the image and video
// names, so a document that breaks off at promoVideoName has already had its flag read.
std::vector<std::pair<std::string, std::string>> crossPromo(const std::string& placement,
                                                            const std::string& consistent) {
    return {
        {"showCrossPromo", "<showCrossPromo>1</showCrossPromo>"},
        {"crossPromoAdType", "<crossPromoAdType>" + placement + "</crossPromoAdType>"},
        {"crossPromoGameName", "<crossPromoGameName>Moonmuffin Picnic</crossPromoGameName>"},
        {"crossPromoGameBundle", "<crossPromoGameBundle>com.glimmerkeep.moonmuffin</crossPromoGameBundle>"},
        {"crossPromoGameIOSID", "<crossPromoGameIOSID>12345</crossPromoGameIOSID>"},
        {"isConsistent", "<isConsistent>" + consistent + "</isConsistent>"},
        {"crossPromoBannerImageName", "<crossPromoBannerImageName>banner.png</crossPromoBannerImageName>"},
        {"promoVideoName", "<promoVideoName>promo.mp4</promoVideoName>"}};
}

// A hub with the default settings and a stored consent: it asks for its configuration 1 s
// after it starts.
class ConfigurationTest : public testing::HubFixture {
  protected:
    // An ASSERT inside a helper leaves just the helper, so the calling test would run on after a
    // failure here. Tests call this repeatedly to give every case a new hub.
    void start(const std::vector<std::string>& overrides = {}) {
        useSettings(overrides);
        restart();  // a scene with these settings
        // A new fake client drops the requests of an earlier case, so index 0 is again the
        // configuration request and index 1 the promotion's content.
        fakeHttp = engine::testing::FakeHttpClient();
        storeConsent(1);
        startHub();
        stepSeconds(1);
        ASSERT_EQ(fakeHttp.requests().size(), 1u);
    }
    // The step after the answer gives the hub a frame to handle it before the test looks at the
    // result.
    void answer(const std::string& body) {
        answerNext(body);
        step();
    }
    // A list that was never set and a list that is empty both come out as no names. Tests that
    // must tell them apart ask has_value() on the field itself.
    static Calls names(const std::optional<QVUtilities::AdNetworkList>& list) {
        Calls names;
        for (const auto& network : list.value_or(QVUtilities::AdNetworkList{})) {
            names.emplace_back(network->className());
        }
        return names;
    }
    // This order stands when a pattern is missing or the fallback starts the networks. The
    // document above puts QVOmbrixAds first for interstitials, so the two sources can be told
    // apart there.
    const Calls kDefaultOrder{"QVIronSourceImplementation", "QVOmbrixAdsImplementation"};
};

// --- the request and the answer --------------------------------------------------------------

TEST_F(ConfigurationTest, TheRequestPostsBundlePlatformAndDomainInThatOrder) {
    struct Case {
        std::string target;
        std::string platform;
    };
    // The platform is the one form field that differs between the cases: GooglePlay is posted as
    // "Android", while Amazon keeps its name.
    for (const Case& c : {Case{"GooglePlay", "Android"}, Case{"Amazon", "Amazon"}}) {
        start({"hub.androidTarget=" + c.target});
        const engine::testing::RecordedHttpRequest& request = fakeHttp.requests()[0];
        EXPECT_EQ(request.method, engine::testing::HttpMethod::Post);
        EXPECT_EQ(request.url, "http://127.0.0.1:8765/GSrvrsControl/ADN/Seladn.php");
        EXPECT_EQ(request.formFields, (engine::FormFields{{"bundle", "com.glimmerkeep.tiffinora"},
                                                          {"platform", c.platform},
                                                          {"domain", "Glimmerkeep"}}));
        EXPECT_EQ(request.maxBytes, engine::kConfigurationMaxBytes);
        EXPECT_EQ(hub().platform, c.platform);
        EXPECT_TRUE(logged("URL = http://127.0.0.1:8765/GSrvrsControl/ADN/Seladn.php"));
    }
}

TEST_F(ConfigurationTest, AUsableAnswerIsAppliedInDocumentOrderAndStartsTheNetworks) {
    start();
    // Dropping the start-up messages makes the answer's own text the first entry, so the sequence
    // below can be compared from the beginning.
    log.clear();
    const std::string text = document();
    answer(text);
    const Calls texts = qvTexts();
    // The blocks follow the document: test ids, banner, interstitials, videos. The networks
    // initialise after all of them, because they need the finished lists.
    const Calls expectedStart = {"Xml Text = " + text,
                                 "ADMOB TEST IDs ---",
                                 "DEVICE1",
                                 "DEVICE2",
                                 "BANNER PRIORITY ---",
                                 "QVIronSourceImplementation",
                                 "LIVE INTERSTITIAL PRIORITIES ARE ---",
                                 "QVOmbrixAdsImplementation",
                                 "QVIronSourceImplementation",
                                 "LIVE VIDEO PRIORITIES ---",
                                 "QVIronSourceImplementation",
                                 "QVOmbrixAdsImplementation",
                                 "Following AdNetworks Are Initializing:"};
    // Thirteen entries are expected, and building the range from a shorter log would run past its
    // end. The assertion stops the test before that happens.
    ASSERT_GE(texts.size(), expectedStart.size());
    EXPECT_EQ(Calls(texts.begin(), texts.begin() + static_cast<long>(expectedStart.size())), expectedStart);
    EXPECT_EQ(texts.back(), "ADNETWORK INITIALIZED FROM SUCCESSFUL FETCH");
    // The rate is 5 when nothing has been applied, as the break-off test shows, so 3 can only have
    // come from the document.
    EXPECT_EQ(hub().INTERSTITIALRATE, 3);
    EXPECT_EQ(hub().ADMOBTESTIDS, (Calls{"DEVICE1", "DEVICE2"}));

    // Six more seconds carry the run past the moment of the fallback, which must then find the
    // networks already started.
    stepSeconds(6);
    EXPECT_FALSE(logged("ADNETWORK INITIALIZED FROM TIME EXPIRATION")) << "the fallback finds them started";
}

TEST_F(ConfigurationTest, PatternItemsAreTakenExactlyAsWritten) {
    struct Case {
        std::string interstitialPattern;
        Calls interstitials;
    };
    // Items are split at commas and compared whole, with blanks and letter case counting. In the
    // first case the second item is " QVOmbrixAds" with its leading blank and matches nothing, so
    // one network remains. A repeated item stays in the list twice.
    const Case cases[] = {
        {"QVIronSource, QVOmbrixAds", {"QVIronSourceImplementation"}},  // the blank belongs to the item
        {"QVOmbrixAds,QVOmbrixAds", {"QVOmbrixAdsImplementation", "QVOmbrixAdsImplementation"}},
        {"qvironsource,QVAdmob,,IronSource", {}},  // names nothing: an empty list, not the default
        {"", {}},
    };
    for (const Case& c : cases) {
        start();
        answer(document(
            {{"interstitialPriorityPattern",
              "<interstitialPriorityPattern>" + c.interstitialPattern + "</interstitialPriorityPattern>"}}));
        EXPECT_EQ(names(hub().interstitialImplementsPrioritized), c.interstitials) << c.interstitialPattern;
    }
}

TEST_F(ConfigurationTest, AnEmptyPatternAsksNoNetworkForThatKind) {
    start();
    // Calls made before the answer are removed, so the count below covers just what the answer
    // sets off.
    sdk.calls.clear();
    // "none" has no special meaning: it is an item that names no network, which gives an empty
    // list.
    answer(document({{"interstitialPriorityPattern",
                      "<interstitialPriorityPattern>none</interstitialPriorityPattern>"}}));
    EXPECT_EQ(std::count(sdk.calls.begin(), sdk.calls.end(), "loadInterstitial"), 0);
    // The message is written even though the list was empty and no network was asked, so it is no
    // proof of a request.
    EXPECT_TRUE(logged("Top Priority Int Requested in the start"));
}

TEST_F(ConfigurationTest, AMissingVideoPatternGivesTheDefaultOrderForVideosOnly) {
    start();
    // An XML comment in place of the element keeps the document well formed while the element
    // itself is absent. That is how a missing pattern differs from one that names nothing.
    answer(document({{"videoPriorityPattern", "<!-- no video pattern -->"}}));
    EXPECT_EQ(names(hub().interstitialImplementsPrioritized),
              (Calls{"QVOmbrixAdsImplementation", "QVIronSourceImplementation"}));
    EXPECT_EQ(names(hub().videoAdImplementsPrioritized), kDefaultOrder);
    EXPECT_TRUE(logged("Default Video Ad Template Loaded"));
    EXPECT_FALSE(logged("Default Interstitial Template Loaded"));
}

TEST_F(ConfigurationTest, TheBannerPatternKnowsOnlyIronSourceAndLogsPerItemOnceABannerIsSet) {
    start();
    answer(
        document({{"bannerPriorityPattern", "<bannerPriorityPattern>QVOmbrixAds</bannerPriorityPattern>"}}));
    // An item other than QVIronSource sets no banner network, and the heading is logged for an
    // item only once one is set.
    EXPECT_FALSE(logged("BANNER PRIORITY ---"));
    EXPECT_EQ(hub().BANNERNETWORK.get(), &ironSource()) << "the start takes the default";

    start();
    // The first item finds no banner network and logs nothing. The second sets it and logs, and
    // the third logs again because the network is still set, which makes two headings.
    answer(
        document({{"bannerPriorityPattern",
                   "<bannerPriorityPattern>QVOmbrixAds,QVIronSource,QVOmbrixAds</bannerPriorityPattern>"}}));
    EXPECT_EQ(loggedCount("BANNER PRIORITY ---"), 2u);
}

TEST_F(ConfigurationTest, ADocumentBreaksOffAtItsFirstBadRequiredValue) {
    // The three flags follow the order of the document: test ids, then the rate, then the priority
    // lists. A break leaves the earlier values applied and the later ones untouched.
    struct Case {
        std::string name;
        std::string text;
        bool testIdsApplied;
        bool rateApplied;  // to 3
        bool listsApplied;
    };
    // A document that is not well formed or has another root applies nothing, even if it holds a
    // rate. "3x" fails because the whole text must be a number, and 2147483648 is one more than a
    // 32-bit signed integer can hold. Without showCrossPromo the break comes after the lists, so
    // all three flags are true.
    const Case cases[] = {
        {"not well formed", "<AdNetwork><interstitialRateGameOver>3</AdNetwork>", false, false, false},
        {"another root", "<Config><interstitialRateGameOver>3</interstitialRateGameOver></Config>", false,
         false, false},
        {"no rate", document({{"interstitialRateGameOver", "<!-- none -->"}}), true, false, false},
        {"rate not a number",
         document({{"interstitialRateGameOver", "<interstitialRateGameOver>3x</interstitialRateGameOver>"}}),
         true, false, false},
        {"rate out of range",
         document({{"interstitialRateGameOver",
                    "<interstitialRateGameOver>2147483648</interstitialRateGameOver>"}}),
         true, false, false},
        {"no showCrossPromo", document({{"showCrossPromo", "<!-- none -->"}}), true, true, true},
    };
    for (const Case& c : cases) {
        start();
        answer(c.text);
        EXPECT_EQ(hub().ADMOBTESTIDS.has_value(), c.testIdsApplied) << c.name;
        EXPECT_EQ(hub().INTERSTITIALRATE, c.rateApplied ? 3 : 5) << c.name;
        EXPECT_EQ(hub().interstitialImplementsPrioritized.has_value(), c.listsApplied) << c.name;
        // A broken document never starts the networks itself, however much of it was applied. They
        // wait for the fallback below.
        EXPECT_FALSE(hub().ADNETWORKSTARTED) << c.name;
        stepSeconds(6);
        EXPECT_TRUE(logged("ADNETWORK INITIALIZED FROM TIME EXPIRATION")) << c.name;
        if (c.listsApplied) {
            EXPECT_EQ(names(hub().interstitialImplementsPrioritized),
                      (Calls{"QVOmbrixAdsImplementation", "QVIronSourceImplementation"}))
                << "what was applied stays: " << c.name;
        }
    }
}

// --- cross promotion -------------------------------------------------------------------------

TEST_F(ConfigurationTest, ACrossPromotionBreaksOffWhereItsValuesDo) {
    // Takes a complete promotion and blanks out one element, so the hub meets the gap at that
    // point with everything before it present.
    auto without = [](const std::string& element) {
        auto replace = crossPromo("BannerRight", "1");
        for (auto& [name, line] : replace) {
            if (name == element) {
                line = "<!-- none -->";
            }
        }
        return document(replace);
    };
    start();
    answer(without("promoVideoName"));
    EXPECT_TRUE(hub().local_isConsistent) << "applied before the break";
    // The second half of this test shows that the field reads BannerTopLeft when no placement was
    // applied. BannerBottom therefore tells that the placement was processed before the break.
    EXPECT_EQ(hub().fetchedGameCrossPromoAdType, CrossPromoAdType::BannerBottom);
    EXPECT_FALSE(hub().Games.has_value());
    EXPECT_FALSE(hub().ADNETWORKSTARTED);

    start();
    // Here the document ends right after the placement, so the break comes sooner than above.
    // Video is read but not stored.
    answer(document({{"showCrossPromo", "<showCrossPromo>1</showCrossPromo>"},
                     {"crossPromoAdType", "<crossPromoAdType>Video</crossPromoAdType>"}}));
    EXPECT_EQ(hub().fetchedGameCrossPromoAdType, CrossPromoAdType::BannerTopLeft)
        << "the name alone is not applied";
    EXPECT_FALSE(hub().ADNETWORKSTARTED);
}

TEST_F(ConfigurationTest, APromotedGameIsRecordedAndItsContentFetched) {
    struct Case {
        std::string placement;
        std::string consistent;
        CrossPromoAdType expected;
        bool isConsistent;
        std::string fetched;
    };
    // A Video placement fetches the video file and the banner placements fetch the image.
    // Placement names are case-sensitive, so "bannertopright" ends as BannerBottom. The
    // consistency flag is true for 1, with blanks around it allowed, and false for 0 and 2.
    const Case cases[] = {
        {"Video", "1", CrossPromoAdType::Video, true, "ADN/PromoVideos/promo.mp4"},
        {"BannerTopRight", "0", CrossPromoAdType::BannerTopRight, false, "ADN/PromoImages/banner.png"},
        {"bannertopright", " 1 ", CrossPromoAdType::BannerBottom, true, "ADN/PromoImages/banner.png"},
        {"BannerLeft", "2", CrossPromoAdType::BannerLeft, false, "ADN/PromoImages/banner.png"},
    };
    for (const Case& c : cases) {
        start();
        answer(document(crossPromo(c.placement, c.consistent)));
        EXPECT_EQ(hub().fetchedGameCrossPromoAdType, c.expected) << c.placement;
        EXPECT_EQ(hub().local_isConsistent, c.isConsistent) << c.placement;
        // Both assertions protect the front() call below: reading an unset optional or an empty
        // vector is undefined behaviour.
        ASSERT_TRUE(hub().Games.has_value());
        ASSERT_EQ(hub().Games->size(), 1u);
        const CrossPromoGame& game = hub().Games->front();
        EXPECT_EQ(game.Name, "Moonmuffin Picnic");
        EXPECT_EQ(game.Bundle, "com.glimmerkeep.moonmuffin");
        EXPECT_EQ(game.appID, "12345");
        EXPECT_EQ(game.ImageURL, "banner.png");
        EXPECT_EQ(game.videoName, "promo.mp4");
        ASSERT_EQ(fakeHttp.requests().size(), 2u);
        EXPECT_EQ(fakeHttp.requests()[1].url, "http://127.0.0.1:8765/GSrvrsControl/" + c.fetched);
        EXPECT_TRUE(logged("ADNETWORK INITIALIZED FROM SUCCESSFUL FETCH"));
    }
}

// The names are checked as they read after the document's references are decoded; a
// reference to no XML character (a NUL that would shorten "evil&#0;.mp4" to a harmless "evil",
// an escape) makes the whole document malformed, so nothing of it is applied.
TEST_F(ConfigurationTest, ANameWithAControlCharacterAfterDecodingIsNeitherFetchedNorCached) {
    // XML 1.0 allows neither character 0 nor 0x1B, even as a reference, so those documents are
    // malformed. It does allow 0x85 and 10, so these documents parse and the check of the file
    // name has to catch them.
    const struct {
        std::string placement;
        std::string element;
        std::string written;
        bool documentRefused;
    } cases[] = {
        {"Video", "promoVideoName", "evil&#0;.mp4", true},
        {"Video", "promoVideoName", "evil&#x1b;.mp4", true},
        {"Video", "promoVideoName", "evil&#x85;.mp4", false},
        {"BannerTop", "crossPromoBannerImageName", "evil&#0;.png", true},
        {"BannerTop", "crossPromoBannerImageName", "evil&#10;.png", false},
    };
    for (const auto& c : cases) {
        start();
        auto elements = crossPromo(c.placement, "1");
        for (auto& [name, line] : elements) {
            if (name == c.element) {
                // The positional {0} is used for both the opening and the closing tag, so the
                // element stays balanced.
                line = fmt::format("<{0}>{1}</{0}>", c.element, c.written);
            }
        }
        answer(document(elements));
        EXPECT_EQ(fakeHttp.requests().size(), 1u) << c.written << ": only the configuration was asked for";
        // The message shows which stage refused the name: the parser or the file name check. The
        // expected text ends at "evil", so it does not depend on how the log prints the control
        // character.
        EXPECT_TRUE(log.contains(c.documentRefused
                                     ? "QVUtilities: the configuration is no AdNetwork document: "
                                     : "QVUtilities: refused the promotion file name \"evil"))
            << c.written;
        // A refused file name stops the fetch but not the recording, so the game is still listed
        // when the document itself was readable.
        EXPECT_EQ(hub().Games.has_value(), !c.documentRefused) << c.written;
        EXPECT_FALSE(files.exists("evil")) << c.written;
        // An empty directory also rules out a file stored under some other spelling of the name.
        EXPECT_TRUE(std::filesystem::is_empty(files.directory())) << c.written;
    }
}

TEST_F(ConfigurationTest, WithCrossPromotionOffNothingOfItIsReadAndTheNetworksStillStart) {
    start();
    // The second value is deliberately no number. The networks still start, which shows that the
    // promotion's elements are skipped while showCrossPromo is 0.
    answer(document({{"showCrossPromo", "<showCrossPromo>0</showCrossPromo>"},
                     {"isConsistent", "<isConsistent>not even a number</isConsistent>"}}));
    EXPECT_FALSE(hub().Games.has_value());
    EXPECT_EQ(fakeHttp.requests().size(), 1u);
    EXPECT_TRUE(logged("ADNETWORK INITIALIZED FROM SUCCESSFUL FETCH"));
}

// --- no usable answer ------------------------------------------------------------------------

TEST_F(ConfigurationTest, NoUsableAnswerLeavesTheStartToTheFallbackAtSixSeconds) {
    // The three answers are a failed transfer, a server error that carries a well-formed body, and
    // a success with an empty body. All of them must end in the same fallback.
    const engine::HttpResponse answers[] = {engine::failedResponse("connection refused"),
                                            engine::transferResponse(500, "<AdNetwork/>"),
                                            engine::transferResponse(200, "")};
    for (const engine::HttpResponse& response : answers) {
        start();
        fakeHttp.completeNext(response);
        step();
        EXPECT_TRUE(logged("Xml Text = "));
        // Steps last 1/60 s. The answer used one, and this wait stops one short of six seconds
        // after the request, so the networks must still be idle. The single step that follows
        // reaches six seconds and starts them.
        stepSeconds(6 - 1.0 / 60 - 1.0 / 60);
        EXPECT_FALSE(hub().ADNETWORKSTARTED);
        step();
        EXPECT_TRUE(logged("ADNETWORK INITIALIZED FROM TIME EXPIRATION"));
        EXPECT_EQ(names(hub().interstitialImplementsPrioritized), kDefaultOrder);
        EXPECT_EQ(names(hub().videoAdImplementsPrioritized), kDefaultOrder);
        EXPECT_EQ(hub().BANNERNETWORK.get(), &ironSource());
    }
}

TEST_F(ConfigurationTest, AnAnswerAfterTheFallbackSetsItsValuesButLeavesThePrioritiesAlone) {
    start();
    // The request stays unanswered while the fallback starts the networks, and it can still be
    // completed afterwards.
    stepSeconds(6);
    ASSERT_TRUE(logged("ADNETWORK INITIALIZED FROM TIME EXPIRATION"));
    log.clear();
    answer(document(crossPromo("BannerBottom", "0")));
    EXPECT_EQ(hub().INTERSTITIALRATE, 3);
    EXPECT_EQ(hub().ADMOBTESTIDS, (Calls{"DEVICE1", "DEVICE2"}));
    // The document names QVOmbrixAds first for interstitials, so finding the default order here
    // proves that the late pattern was not applied.
    EXPECT_EQ(names(hub().interstitialImplementsPrioritized), kDefaultOrder);
    EXPECT_FALSE(logged("LIVE INTERSTITIAL PRIORITIES ARE ---"));
    EXPECT_FALSE(logged("ADNETWORK INITIALIZED FROM SUCCESSFUL FETCH")) << "the late start has no effect";
    ASSERT_EQ(fakeHttp.requests().size(), 2u) << "the cross promotion still starts";
    EXPECT_EQ(fakeHttp.requests()[1].url, "http://127.0.0.1:8765/GSrvrsControl/ADN/PromoImages/banner.png");
}

TEST_F(ConfigurationTest, WithoutAGameBundleNeitherTheRequestNorTheFallbackHappens) {
    // start() cannot be used here because it asserts that one request was made. Ten seconds cover
    // both the request at 1 s and the fallback six seconds later.
    useSettings({"hub.gameBundle="});
    restart();
    storeConsent(1);
    startHub();
    stepSeconds(10);
    EXPECT_TRUE(fakeHttp.requests().empty());
    EXPECT_FALSE(hub().ADNETWORKSTARTED);
    EXPECT_FALSE(log.contains("Game Bundle Not Set")) << "the error log shows nothing";
}

}  // namespace
}  // namespace tiffinora
