/*
 * Runs AdMobManager inside a simulated game whose advert service records every call and can be
 * told, per unit id, to fail, load slowly or close by itself. The fixture registers the components
 * and two like scenes; a test sets unit behaviours first, then calls start(), because the scene
 * start already creates and loads the adverts. From there it acts through front(), lets frames
 * pass with step() so that events arrive, and reads the result from the call record, the visible
 * adverts, the log and the DataObject's system_string.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/DataObject.h"
#include "game/GameComponents.h"
#include "engine/testing/TestGame.h"
#include "online/AdMobManager.h"

namespace {

using engine::AdCall;
using engine::AdUnitBehaviour;
using engine::testing::TestGame;

// Unit ids requested when international_mode is 0. They serve as keys both for setting a unit's
// behaviour and for counting its calls.
const char* const kBanner = "local-android-banner";
const char* const kInterstitial = "local-android-interstitial";
const char* const kReward1 = "local-android-reward1";
const char* const kReward2 = "local-android-reward2";

// Splices the mode between two raw string pieces, so -3 yields "international_mode": -3. The State
// object gives the scene the DataObject that state() looks up.
std::string screenJson(int international_mode) {
    return R"({"objects": [
      {"name": "State", "components": [{"type": "DataObject", "international_mode": )" +
           std::to_string(international_mode) + R"(}]},
      {"name": "Switcher", "components": [{"type": "SceneCotrol"}, {"type": "AdMobManager"}]}
    ]})";
}

// Holds two scenes with the same content, so that loading "Other" brings in a second front while
// nothing else differs.
class AdMobManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration has to come before any load, since the scene text refers to components by
        // their type names.
        registerGameComponents(game.game().registry());
        game.addSceneJson("Screen", screenJson(0));
        game.addSceneJson("Other", screenJson(0));
    }
    // Runs a single frame after loading, which is enough for the create and load calls but not for
    // the loads to finish; tests that need loaded adverts take one more step.
    void start() {
        game.load("Screen");
        game.step();
    }
    // Looks the component up on each call, so after a scene change it yields the new scene's
    // front. A scene must be loaded first, because the result is dereferenced unchecked.
    AdMobManager& front() { return *game.game().find<AdMobManager>(); }
    DataObject& state() { return *game.game().find<DataObject>(); }
    // Filters by kind, so an open full-screen advert is not mistaken for the banner.
    bool bannerVisible() {
        for (const auto& view : game.ads().visibleAdverts()) {
            if (view.kind == engine::AdKind::Banner) return true;
        }
        return false;
    }

    TestGame game;
};

TEST_F(AdMobManagerTest, SceneStartInitialisesAndLoadsFourAdvertsWithTheBannerHidden) {
    start();
    EXPECT_TRUE(game.ads().initialized());
    // The whole list is compared, so an extra call or a changed order fails. The hide right after
    // the banner's load matters: it keeps the banner off the screen when loading completes.
    const std::vector<AdCall> expected{{"initialize", ""},
                                       {"createInterstitial", kInterstitial},
                                       {"load", kInterstitial},
                                       {"createBanner", kBanner},
                                       {"load", kBanner},
                                       {"hide", kBanner},
                                       {"createRewarded", kReward1},
                                       {"load", kReward1},
                                       {"createRewarded", kReward2},
                                       {"load", kReward2}};
    EXPECT_EQ(game.ads().calls(), expected);
    // Gives the loads time to finish, since a banner that appears only once loaded would pass a
    // check made straight after start().
    game.step(3);
    EXPECT_FALSE(bannerVisible());
    EXPECT_TRUE(game.logContains("RequestInterstitial_adUnitId:Android"));
    EXPECT_TRUE(game.logContains("RequestBanner_adUnitId:Android"));
}

TEST_F(AdMobManagerTest, EveryRequestFollowsTheSlotsInternationalMode) {
    struct Case {
        int mode;
        const char* banner;
        const char* interstitial;
        const char* reward1;
        const char* reward2;
    };
    // The third row shows that the choice is between zero and non-zero: -3 picks the same
    // international units as 1.
    const Case cases[] = {
        {0, kBanner, kInterstitial, kReward1, kReward2},
        {1, "local-android-international-banner", "local-android-international-interstitial",
         "local-android-international-reward1", "local-android-international-reward2"},
        {-3, "local-android-international-banner", "local-android-international-interstitial",
         "local-android-international-reward1", "local-android-international-reward2"},
    };
    for (const Case& c : cases) {
        // A new game for each case keeps the call counts of one mode out of the next.
        TestGame local;
        registerGameComponents(local.game().registry());
        local.addSceneJson("Screen", screenJson(c.mode));
        local.load("Screen");
        local.step();
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(local.ads().callCount("createBanner", c.banner), 1);
        EXPECT_EQ(local.ads().callCount("createInterstitial", c.interstitial), 1);
        EXPECT_EQ(local.ads().callCount("createRewarded", c.reward1), 1);
        EXPECT_EQ(local.ads().callCount("createRewarded", c.reward2), 1);
        // Counted without a unit id, this covers all banners, so a second one from the other set
        // would be noticed.
        EXPECT_EQ(local.ads().callCount("createBanner"), 1);
    }
}

TEST_F(AdMobManagerTest, ShowAndHideActOnTheSharedBannerAndLog) {
    start();
    front().showBanner();
    game.step();
    EXPECT_TRUE(bannerVisible());
    EXPECT_TRUE(game.logContains("bannerView.Show()"));
    front().hideBanner();
    game.step();
    EXPECT_FALSE(bannerVisible());
}

TEST_F(AdMobManagerTest, BeforeAnyFrontStartedShowAndHideDoNothing) {
    engine::GameObject& object = game.game().createObject("Front");
    // The component is added by hand and no frame is run, so its start has not happened; the empty
    // call list below confirms that nothing was initialised.
    AdMobManager* early = object.addComponent<AdMobManager>();
    early->showBanner();
    early->hideBanner();
    early->showIt();
    EXPECT_TRUE(game.ads().calls().empty());
    EXPECT_FALSE(game.logContains("bannerView.Show()"));
    EXPECT_FALSE(game.logContains("interstitial.Show()"));
}

TEST_F(AdMobManagerTest, AClosedInterstitialIsDestroyedAndReplacedAtOnce) {
    AdUnitBehaviour closesItself;
    closesItself.closeAfterFrames = 1;
    // Must precede start(), which already creates and loads this unit.
    game.ads().setUnitBehaviour(kInterstitial, closesItself);
    start();
    game.step();  // loaded
    front().showIt();
    EXPECT_TRUE(game.logContains("interstitial.Show()"));
    game.step(3);
    EXPECT_EQ(game.ads().callCount("destroy", kInterstitial), 1);
    // Two creations are the one from the scene start plus the replacement, while the single
    // destroy above belongs to the closed advert.
    EXPECT_EQ(game.ads().callCount("createInterstitial", kInterstitial), 2);
    EXPECT_TRUE(game.logContains("HandleAdClosed"));
}

TEST_F(AdMobManagerTest, RewardedLoadFailureGoesToBothLogs) {
    AdUnitBehaviour failing;
    failing.loadError = "no fill";
    // Only the first rewarded unit fails, so the exact text expected in system_string comes from
    // one failure.
    game.ads().setUnitBehaviour(kReward1, failing);
    start();
    game.step(2);
    EXPECT_TRUE(game.logContains("HandleRewardedAdFailedToLoad event received with message: no fill"));
    EXPECT_EQ(state().system_string, "/LoadError:no fill");
}

TEST_F(AdMobManagerTest, ShowingARewardedAdvertThatHasNotLoadedRequestsItAgainAndShowsNothing) {
    AdUnitBehaviour slow;
    // Fifty frames is far beyond the one that start() runs, so the advert is certain to be unready
    // when asked for.
    slow.loadFrames = 50;
    game.ads().setUnitBehaviour(kReward1, slow);
    start();
    front().showReward1();
    EXPECT_EQ(state().system_string, "/showReward1:False");
    // No frame passes after showReward1(), so the new request is made within that call: one
    // creation from start() and one from here.
    EXPECT_EQ(game.ads().callCount("createRewarded", kReward1), 2);
    EXPECT_EQ(game.ads().callCount("show", kReward1), 0);
}

TEST_F(AdMobManagerTest, AClosedRewardedAdvertReloadsAndHidesTheBanner) {
    AdUnitBehaviour closesItself;
    closesItself.closeAfterFrames = 1;
    game.ads().setUnitBehaviour(kReward1, closesItself);
    start();
    game.step();  // everything loaded
    front().showBanner();
    front().showReward1();
    EXPECT_EQ(state().system_string, "/showReward1:True");
    // Drops the calls made by start(), so the counts below show only what closing the advert
    // caused.
    game.ads().clearCalls();
    game.step(4);
    EXPECT_TRUE(game.logContains("HandleRewardedAdOpening event received"));
    EXPECT_TRUE(game.logContains("Reward Closed"));
    EXPECT_FALSE(bannerVisible());
    // The shown one is spent and comes again; the other is still loaded.
    EXPECT_EQ(game.ads().callCount("createRewarded", kReward1), 1);
    EXPECT_EQ(game.ads().callCount("createRewarded", kReward2), 0);
    // Still the text written when the advert was shown: neither the close nor the reload adds to
    // it.
    EXPECT_EQ(state().system_string, "/showReward1:True");
}

TEST_F(AdMobManagerTest, EventsNeverReachAFrontThatIsGone) {
    AdUnitBehaviour failing;
    failing.loadError = "late";
    // With two load frames and only one run by start(), both failures are still pending when
    // DestroyAdMob() is called, and the four steps after it go past the moment they fall due.
    failing.loadFrames = 2;
    game.ads().setUnitBehaviour(kReward1, failing);
    game.ads().setUnitBehaviour(kReward2, failing);
    start();
    front().DestroyAdMob();
    game.step(4);
    EXPECT_FALSE(game.logContains("HandleRewardedAdFailedToLoad"));
    EXPECT_EQ(state().system_string, "");
}

TEST_F(AdMobManagerTest, TheNextScenesFrontReplacesTheSharedBannerAndInterstitialAndReleasesTheOld) {
    start();
    game.game().loadScene("Other");
    game.step(2);
    // One creation for each scene's front. The single destroy checked below is the first scene's
    // banner, so the new one is left alive.
    EXPECT_EQ(game.ads().callCount("createBanner", kBanner), 2);
    EXPECT_EQ(game.ads().callCount("initialize"), 2);
    EXPECT_EQ(game.ads().callCount("destroy", kBanner), 1);
    EXPECT_EQ(game.ads().callCount("destroy", kInterstitial), 1);
    EXPECT_FALSE(bannerVisible());
    front().showBanner();
    game.step();
    // Exactly one advert, which rules out the old banner showing next to its replacement.
    ASSERT_EQ(game.ads().visibleAdverts().size(), 1u);
}

TEST_F(AdMobManagerTest, ABannerShownThenReplacedThenHiddenLeavesNothingOnScreen) {
    start();
    game.step();  // loaded
    front().showBanner();
    game.step();
    ASSERT_TRUE(bannerVisible());
    // Asks for a new banner while the current one is on screen, the case where the old one could
    // stay visible with no owner left to hide it.
    front().RequestBanner();
    game.step(2);
    EXPECT_EQ(game.ads().callCount("destroy", kBanner), 1);
    // The screen had asked for the banner: the new one shows in its place, and only it.
    EXPECT_EQ(game.ads().visibleAdverts().size(), 1u);
    front().hideBanner();
    game.step();
    EXPECT_TRUE(game.ads().visibleAdverts().empty());

    // The same across a scene change that did not hide the banner first.
    front().showBanner();
    game.step();
    game.game().loadScene("Other");
    game.step(2);
    EXPECT_EQ(game.ads().visibleAdverts().size(), 1u);
    front().hideBanner();
    game.step();
    EXPECT_TRUE(game.ads().visibleAdverts().empty());
    // One destroy came from the direct RequestBanner() and one from the scene change; the third
    // banner is hidden but not destroyed.
    EXPECT_EQ(game.ads().callCount("destroy", kBanner), 2);
}

TEST_F(AdMobManagerTest, AReplacedInterstitialGoesAtOnceOrWhenTheOpenOneCloses) {
    start();
    game.step();  // loaded
    front().RequestInterstitial();
    EXPECT_EQ(game.ads().callCount("destroy", kInterstitial), 1) << "never shown: released at once";

    game.step();  // the new one has loaded
    front().showIt();
    game.step();
    ASSERT_EQ(game.ads().visibleAdverts().size(), 1u);
    // Replaces the interstitial while it is open. The destroy count stays at 1, from the earlier
    // unshown one, until the player closes this one.
    front().RequestInterstitial();
    game.step(2);
    // Still in front of the player: it stays until closed, then goes; the new one is not touched.
    EXPECT_EQ(game.ads().callCount("destroy", kInterstitial), 1);
    EXPECT_EQ(game.ads().visibleAdverts().size(), 1u);
    // Plays the part of the player closing the advert; the assertion makes sure there was one to
    // close.
    ASSERT_TRUE(game.ads().closeFullScreen());
    game.step(2);
    EXPECT_TRUE(game.ads().visibleAdverts().empty());
    EXPECT_EQ(game.ads().callCount("destroy", kInterstitial), 2);
    EXPECT_FALSE(game.logContains("HandleAdClosed")) << "the replaced one is not the front's any more";
    front().showIt();
    game.step();
    EXPECT_EQ(game.ads().visibleAdverts().size(), 1u) << "the new one shows";
}

}  // namespace
