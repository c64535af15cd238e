/*
 * Drives the local advert service frame by frame and compares the events that subscribers receive.
 * Calls such as load, show and closeFullScreen only queue their events; deliverEvents hands them
 * out, once per simulated frame. The outcome of a load or a show comes from the behaviour set for
 * the unit, or from the default one. A subscription lasts as long as its token, so the tests keep
 * tokens in locals for as long as they want to listen.
 */
#include "engine/ads/LocalAdService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// An empty error text means that the step succeeds. With closeAfterFrames at -1 a full-screen
// advert stays open until closeFullScreen is called.
AdUnitBehaviour behaviour(int loadFrames, std::string loadError, std::string showError,
                          int closeAfterFrames = -1) {
    AdUnitBehaviour b;
    b.loadFrames = loadFrames;
    b.loadError = std::move(loadError);
    b.showError = std::move(showError);
    b.closeAfterFrames = closeAfterFrames;
    return b;
}

// Writes every delivered event as "Kind:unit" (plus ":message" or ":reward").
class AdServiceTest : public ::testing::Test {
protected:
    // The caller has to keep the returned token, because dropping it ends the subscription and
    // nothing more is written.
    AdSubscription listen(AdHandle ad) {
        return ads.subscribe(ad, [this](const AdEvent& e) {
            std::string line = std::string(adEventKindName(e.kind)) + ":" + ads.unitOf(e.ad);
            if (!e.message.empty()) line += ":" + e.message;
            // The amount is cut to a whole number, so a reward of 5 gems reads "gemx5".
            if (e.kind == AdEventKind::EarnedReward)
                line += ":" + e.reward.type + "x" + std::to_string(int(e.reward.amount));
            events.push_back(line);
        });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ads.deliverEvents();
    }

    LocalAdService ads;
    std::vector<std::string> events;
};

TEST_F(AdServiceTest, BannerAppearsOnceLoadedAndShown) {
    ads.setUnitBehaviour("Android_Banner", behaviour(2, "", ""));
    const AdHandle banner = ads.createBanner("Android_Banner");
    const AdSubscription token = listen(banner);
    ads.load(banner);
    ads.hide(banner);
    // The last wish made while loading counts: hide and then show leaves the banner due to appear
    // by itself once its second loading frame has passed.
    ads.show(banner);
    EXPECT_FALSE(ads.isVisible(banner));  // still loading
    frames(1);
    EXPECT_FALSE(ads.isVisible(banner));
    frames(1);
    ASSERT_TRUE(ads.isVisible(banner));
    // A banner reports its load only; appearing on screen adds no Opening event.
    EXPECT_EQ(events, std::vector<std::string>{"Loaded:Android_Banner"});
    const std::vector<AdView> views = ads.visibleAdverts();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].kind, AdKind::Banner);
    EXPECT_EQ(views[0].position, BannerPosition::Bottom);
    EXPECT_EQ(views[0].unitId, "Android_Banner");

    ads.hide(banner);
    EXPECT_FALSE(ads.isVisible(banner));
    // It is shown again first, so that the empty list below is the work of destroy and not of the
    // earlier hide.
    ads.show(banner);
    ads.destroy(banner);
    EXPECT_FALSE(ads.exists(banner));
    EXPECT_TRUE(ads.visibleAdverts().empty());
    ads.show(banner);  // harmless on a destroyed advert
}

struct CloseCase {
    const char* name;
    int closeAfterFrames;  // -1: the close control
    // Deliveries after the show during which the advert is still up; the next one reports the
    // close. Closing after 3 frames therefore gives 2 here.
    int framesBeforeClosed;
};
// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class InterstitialCloseTest : public AdServiceTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(InterstitialCloseTest, ShownInterstitialCloses) {
    const CloseCase& c = GetParam();
    ads.setDefaultBehaviour(behaviour(0, "", "", c.closeAfterFrames));
    const AdHandle it = ads.createInterstitial("Android_Interstitial");
    const AdSubscription token = listen(it);
    ads.load(it);
    // Even a load of 0 frames needs one delivery before the advert counts as loaded.
    frames(1);
    ads.show(it);
    EXPECT_TRUE(ads.isVisible(it));
    EXPECT_FALSE(ads.isLoaded(it));  // spent by the showing

    // For the close control these ten frames show that the advert does not close by itself.
    frames(c.framesBeforeClosed);
    EXPECT_TRUE(ads.isVisible(it));
    if (c.closeAfterFrames < 0) {
        EXPECT_TRUE(ads.closeFullScreen());
        // The first call already ended the showing, so a second one finds nothing to close and
        // reports false.
        EXPECT_FALSE(ads.closeFullScreen());
    }
    frames(1);
    EXPECT_FALSE(ads.isVisible(it));
    EXPECT_EQ(events, (std::vector<std::string>{"Loaded:Android_Interstitial", "Opening:Android_Interstitial",
                                                "Closed:Android_Interstitial"}));
    // Further frames must not repeat the Closed event.
    frames(5);
    EXPECT_EQ(events.size(), 3u);
}

// The case name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Ways, InterstitialCloseTest,
                         ::testing::Values(CloseCase{"NextFrame", 1, 0}, CloseCase{"AfterThreeFrames", 3, 2},
                                           CloseCase{"CloseControl", -1, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdServiceTest, RewardedShowOpensRewardsAndCloses) {
    // Loading takes three frames and the showing closes on the second frame after show. The reward
    // is reported ahead of Closed, so a handler that acts on the close already knows whether it
    // was earned.
    AdUnitBehaviour slow = behaviour(3, "", "", 2);
    slow.reward = {"gem", 5};
    ads.setUnitBehaviour("Android_Reward1", slow);
    const AdHandle reward = ads.createRewarded("Android_Reward1");
    const AdSubscription token = listen(reward);
    ads.load(reward);
    frames(2);  // loads take three frames here
    EXPECT_FALSE(ads.isLoaded(reward));
    frames(1);
    ASSERT_TRUE(ads.isLoaded(reward));

    ads.show(reward);
    frames(1);
    EXPECT_TRUE(ads.isVisible(reward));
    frames(1);
    EXPECT_FALSE(ads.isVisible(reward));
    // One load pays for one showing; another needs a new load.
    EXPECT_FALSE(ads.isLoaded(reward));
    EXPECT_EQ(events,
              (std::vector<std::string>{"Loaded:Android_Reward1", "Opening:Android_Reward1",
                                        "EarnedReward:Android_Reward1:gemx5", "Closed:Android_Reward1"}));
}

// Failures: a load that fails, a show before the load, a show that fails.
TEST_F(AdServiceTest, FailuresAreReportedOrIgnoredQuietly) {
    ads.setUnitBehaviour("Android_Reward2", behaviour(0, "No fill", ""));
    ads.setUnitBehaviour("Android_Reward1", behaviour(0, "", "Video broken"));
    ads.setUnitBehaviour("Android_Interstitial", behaviour(0, "No fill", ""));

    const AdHandle failing = ads.createRewarded("Android_Reward2");
    const AdHandle unloaded = ads.createRewarded("AndroidE_Reward2");
    const AdHandle broken = ads.createRewarded("Android_Reward1");
    const AdHandle it = ads.createInterstitial("Android_Interstitial");
    const AdHandle early = ads.createInterstitial("AndroidE_Interstitial");
    // The array keeps the five tokens alive to the end of the test.
    AdSubscription tokens[] = {listen(failing), listen(unloaded), listen(broken), listen(it), listen(early)};

    ads.load(failing);
    ads.load(broken);
    ads.load(it);
    // The two kinds differ here: a rewarded advert that is not loaded answers with FailedToShow,
    // while an interstitial stays silent. The failure is queued behind the three load results and
    // arrives in the same frame.
    ads.show(unloaded);
    ads.show(early);  // not loaded: nothing at all
    frames(1);
    EXPECT_FALSE(ads.isLoaded(failing));
    // The load went well, so the configured show error decides: the advert never becomes visible
    // and reports the error text.
    ads.show(broken);
    ads.show(it);  // failed to load: nothing at all
    frames(1);
    EXPECT_TRUE(ads.visibleAdverts().empty());
    EXPECT_EQ(events, (std::vector<std::string>{
                          "FailedToLoad:Android_Reward2:No fill",
                          "Loaded:Android_Reward1",
                          "FailedToLoad:Android_Interstitial:No fill",
                          "FailedToShow:AndroidE_Reward2:The advert has not loaded yet.",
                          "FailedToShow:Android_Reward1:Video broken",
                      }));
}

// Nothing is handed out from inside a call; what a handler causes waits for
// the next frame's delivery point.
TEST_F(AdServiceTest, EventsWaitForTheDeliveryPoint) {
    bool initDone = false;
    const AdSubscription init = ads.initialize([&] { initDone = true; });
    // Not const, because the closed handler puts the replacement's handle here.
    AdHandle it = ads.createInterstitial("Android_Interstitial");
    std::optional<AdSubscription> token;
    AdEventHandler onClosed;
    // The handler is declared before it is assigned because it passes itself to subscribe for the
    // replacement.
    onClosed = [&](const AdEvent& e) {
        events.push_back(adEventKindName(e.kind));
        if (e.kind != AdEventKind::Closed) return;
        // The front's closed handler: destroy and ask for a new one at once.
        ads.destroy(it);
        it = ads.createInterstitial("Android_Interstitial");
        // This drops the old token while the handler it belongs to is still running, and the
        // service has to cope with that.
        token = ads.subscribe(it, onClosed);
        ads.load(it);
    };
    token = ads.subscribe(it, onClosed);
    ads.load(it);
    EXPECT_FALSE(initDone);
    EXPECT_FALSE(ads.initialized());
    EXPECT_TRUE(events.empty());
    // One entry for the finished initialisation and one for the load, both held until the next
    // delivery.
    EXPECT_EQ(ads.queuedEventCount(), 2u);

    frames(1);
    EXPECT_TRUE(initDone);
    EXPECT_TRUE(ads.initialized());
    // Show and close follow each other without a frame between them, so Opening and Closed both
    // wait and then arrive together in order.
    ads.show(it);
    ads.closeFullScreen();
    EXPECT_EQ(events, std::vector<std::string>{"Loaded"});
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Loaded", "Opening", "Closed"}));
    // Were the new load delivered in the pass that caused it, a handler that keeps reloading could
    // hold that pass open for ever.
    frames(1);  // the replacement's load, one frame later
    EXPECT_EQ(events, (std::vector<std::string>{"Loaded", "Opening", "Closed", "Loaded"}));
    EXPECT_TRUE(ads.isLoaded(it));
}

TEST_F(AdServiceTest, NothingReachesADeadSubscriber) {
    const AdHandle reward = ads.createRewarded("Android_Reward1");
    int reached = 0;
    bool initReached = false;
    {
        // Both tokens die at the end of this block, after the events are queued but before a
        // delivery, so neither callback may run.
        const AdSubscription gone = ads.subscribe(reward, [&](const AdEvent&) { ++reached; });
        const AdSubscription initGone = ads.initialize([&] { initReached = true; });
        ads.load(reward);
    }
    frames(1);
    EXPECT_EQ(reached, 0);
    EXPECT_FALSE(initReached);

    // A handler that ends another front: the other front hears nothing more,
    // even of the event being delivered.
    auto second = std::make_unique<AdSubscription>();
    const AdSubscription first = ads.subscribe(reward, [&](const AdEvent&) {
        // Subscribers are called in the order they subscribed, so this one runs first and ends the
        // second before its turn. A stray call to the second would add 100 and show up in the
        // total.
        ++reached;
        second.reset();
    });
    *second = ads.subscribe(reward, [&](const AdEvent&) { reached += 100; });
    ads.show(reward);
    frames(1);
    EXPECT_EQ(reached, 1);

    // A destroyed advert reports nothing that was still waiting.
    const AdHandle dropped = ads.createInterstitial("Android_Interstitial");
    const AdSubscription listening = listen(dropped);
    ads.load(dropped);
    // The load has already queued its event; destroying the advert discards it, and the calls that
    // follow on the dead handle have no effect.
    ads.destroy(dropped);
    ads.load(dropped);
    ads.show(dropped);
    frames(1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ads.callCount("load", "Android_Interstitial"), 1);  // the later calls have no unit any more

    // Tokens may outlive the service.
    auto service = std::make_unique<LocalAdService>();
    AdSubscription late = service->subscribe(service->createBanner("x"), [](const AdEvent&) {});
    service.reset();
    // The token does not notice the end of its service: it stays active until cancelled, and
    // cancelling must not reach into the destroyed service.
    EXPECT_TRUE(late.active());
    late.cancel();
    EXPECT_FALSE(late.active());
}

// One scene start of the advert front in international mode, as recorded.
TEST_F(AdServiceTest, CallsAreRecordedWithTheirUnits) {
    // An empty callback is accepted; the state still changes at the next delivery.
    const AdSubscription init = ads.initialize({});
    const AdSubscription reinit = ads.initialize({});  // every scene start initialises again
    const AdHandle it = ads.createInterstitial("AndroidE_Interstitial");
    ads.load(it);
    const AdHandle banner = ads.createBanner("AndroidE_Banner");
    ads.load(banner);
    ads.hide(banner);
    const AdHandle reward1 = ads.createRewarded("AndroidE_Reward1");
    ads.load(reward1);
    const AdHandle reward2 = ads.createRewarded("AndroidE_Reward2");
    ads.load(reward2);
    // An unknown handle answers false, and the call is still recorded, with an empty unit.
    EXPECT_FALSE(ads.isLoaded(AdHandle{999}));
    frames(1);

    const std::vector<AdCall> expected = {
        {"initialize", ""},
        {"initialize", ""},
        {"createInterstitial", "AndroidE_Interstitial"},
        {"load", "AndroidE_Interstitial"},
        {"createBanner", "AndroidE_Banner"},
        {"load", "AndroidE_Banner"},
        {"hide", "AndroidE_Banner"},
        {"createRewarded", "AndroidE_Reward1"},
        {"load", "AndroidE_Reward1"},
        {"createRewarded", "AndroidE_Reward2"},
        {"load", "AndroidE_Reward2"},
        {"isLoaded", ""},
    };
    EXPECT_EQ(ads.calls(), expected);
    EXPECT_EQ(ads.callCount("show"), 0);
    // One load for the interstitial, one for the banner and two for the rewarded adverts.
    EXPECT_EQ(ads.callCount("load"), 4);
    EXPECT_EQ(ads.callCount("load", "Android_Banner"), 0);
    EXPECT_TRUE(ads.initialized());
    ads.clearCalls();
    EXPECT_TRUE(ads.calls().empty());
}

}  // namespace
}  // namespace engine
