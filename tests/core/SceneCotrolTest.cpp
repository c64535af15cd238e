/*
 * Follows the scene switcher through its three jobs: laying overlays over the current screen,
 * replacing the screen by a single load, and asking for adverts. A call sets the flags and ids in
 * TempObject at once, while scenes change at the next step(), so the tests call, step and then
 * look at both. A single load also replaces the switcher, which is why later calls look it up
 * again instead of using the fixture's pointer. The live state stays through such loads and is
 * given up on the return to the title.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/CharacterObject.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "game/GameComponents.h"
#include "core/SceneCotrol.h"
#include "core/SoundManagerScript.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/testing/TestGame.h"

namespace {

using engine::testing::TestGame;

// Stands in for the generic list's scroll view, which redraws on request.
class ListStandIn : public engine::Component {
public:
    // Counts the calls, since a redraw leaves no other trace that a test could read.
    int redraws = 0;
    void dispList() { ++redraws; }
};

// The starting screen holds one object for each of the parts that the tests read or change. The
// advert manager shares the switcher's object, as it does in the other scenes here.
const char* const kScreen = R"({"objects": [
  {"name": "Settings", "components": [{"type": "DataSystem"}]},
  {"name": "State", "components": [{"type": "DataObject"}]},
  {"name": "Save", "components": [{"type": "DataSave"}]},
  {"name": "Live", "components": [{"type": "TempObject"}]},
  {"name": "Roster", "components": [{"type": "CharacterObject"}]},
  {"name": "Sound", "components": [{"type": "SoundManagerScript", "BGM": {"bank": "bgm", "count": 37, "length": 60}}]},
  {"name": "Switcher", "components": [{"type": "SceneCotrol"}, {"type": "AdMobManager"}]}
]})";

// Overlays come on top of the current screen, so an object without components is enough: the tests
// look just at whether the scene is there.
const char* const kOverlays[] = {"CommonList", "WeaponStoreList", "Status",   "DetailInfo", "WeaponList",
                                 "MagicList",  "ArmorList",       "ItemList", "HeadList",   "LegList"};
// These replace the screen. Each brings a switcher of its own, so that a test can go on from the
// scene it has reached.
const char* const kLoads[] = {"Map",      "Departure", "Town",           "GameStageStart", "GameStageInter",
                              "AreaChip", "Prologue",  "Castle"};

// Loads the starting screen for each test and answers two questions about the result: which scenes
// are loaded, and whether a banner is up.
class SceneCotrolTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameComponents(game.game().registry());
        game.addSceneJson("Screen", kScreen);
        // Unlike the other targets, the title also brings its own settings object, which the
        // return to the title expects to find afterwards.
        game.addSceneJson("Title", R"({"objects": [{"name": "Settings", "components": [{"type": "DataSystem"}]},
            {"name": "Switcher", "components": [{"type": "SceneCotrol"}, {"type": "AdMobManager"}]}]})");
        for (const char* name : kOverlays) game.addSceneJson(name, R"({"objects": [{"name": "Overlay"}]})");
        for (const char* name : kLoads) {
            game.addSceneJson(name, R"({"objects": [{"name": "Switcher", "components": [{"type": "SceneCotrol"}, {"type": "AdMobManager"}]}]})");
        }
        game.load("Screen");
        // The step lets the loaded scene come up before its components are looked up.
        game.step();
        sc = game.game().find<SceneCotrol>();
        to = game.game().find<TempObject>();
        ASSERT_NE(sc, nullptr);
        ASSERT_NE(to, nullptr);
    }
    bool loaded(const char* scene) const {
        const auto names = game.scenes();
        // Exactly one copy is required, so an overlay that was added twice does not pass as
        // loaded.
        return std::count(names.begin(), names.end(), scene) == 1;
    }
    bool bannerVisible() {
        for (const auto& view : game.ads().visibleAdverts()) {
            // Other kinds of advert may be visible as well; they do not count as a banner.
            if (view.kind == engine::AdKind::Banner) return true;
        }
        return false;
    }
    // Gives a test a banner that is known to be up, so that finding none later proves something
    // hid it.
    void showBanner() {
        sc->adMobBShow();
        game.step();
        ASSERT_TRUE(bannerVisible());
    }

    TestGame game;
    // Both pointers are borrowed from objects in the game. This one is good until the first single
    // load replaces the starting screen; the live state below lasts until the return to the title.
    SceneCotrol* sc = nullptr;
    TempObject* to = nullptr;
};

TEST_F(SceneCotrolTest, ASecondCommonListCallClosesTheListAndClearsItsMode) {
    sc->ToCommonList(5);
    game.step();
    EXPECT_TRUE(to->common_list_up);
    EXPECT_EQ(to->common_list_status_id, 5);
    EXPECT_TRUE(loaded("CommonList"));
    // The second call asks for mode 8, yet the list closes instead of changing over, and the mode
    // goes back to -1.
    sc->ToCommonList(8);
    game.step();
    EXPECT_FALSE(to->common_list_up);
    EXPECT_EQ(to->common_list_status_id, -1);
    EXPECT_FALSE(loaded("CommonList"));
}

TEST_F(SceneCotrolTest, ReopeningTheStatusClosesEveryOtherListAndHidesTheBanner) {
    // The status comes first, so that the later ToStatus(3) finds it open with the other lists
    // laid over it.
    sc->ToStatus(2);
    sc->ToCommonList(1);
    sc->ToWeapon(0);
    sc->ToLeg(0);
    sc->ToDetailInfo(44);
    game.step();
    // Shown after the first ToStatus(), because opening the status hides the banner. Shown
    // earlier, it would be gone before the call under test.
    showBanner();
    // Unlike the common list, an open status does not toggle: it comes back with the new id, and
    // the lists over it are closed.
    sc->ToStatus(3);
    game.step();
    EXPECT_TRUE(to->status_up);
    EXPECT_EQ(to->status_id, 3);
    EXPECT_TRUE(loaded("Status"));
    for (const char* closed : {"CommonList", "WeaponList", "LegList", "DetailInfo"}) {
        EXPECT_FALSE(loaded(closed)) << closed;
    }
    EXPECT_FALSE(to->common_list_up || to->weapon_up || to->leg_up || to->detailinfo_up);
    EXPECT_FALSE(bannerVisible());
}

TEST_F(SceneCotrolTest, ReopeningAnEquipmentListRemovesAndAddsItAndAsksForAStatusRefresh) {
    sc->ToWeapon(0);
    game.step();
    // Cleared by hand, so that the flag found below must come from the second ToWeapon().
    to->status_update = false;
    sc->ToWeapon(7);
    game.step();
    EXPECT_TRUE(to->weapon_up);
    EXPECT_EQ(to->weapon_status_id, 7);
    EXPECT_TRUE(to->status_update);
    // Since one copy is demanded, this also shows that the old list was removed before the new one
    // was added.
    EXPECT_TRUE(loaded("WeaponList"));
}

TEST_F(SceneCotrolTest, TheDetailPageTogglesAndLeavesEquipmentListsOpen) {
    sc->ToMagic(0);
    // The kind is set by the caller before the page opens; ToDetailInfo() takes just the id.
    to->detailinfo_kind = 3;
    sc->ToDetailInfo(12);
    game.step();
    EXPECT_EQ(to->detailinfo_id, 12);
    // The page toggles even for another id: 13 is not shown, and both id and kind go back to -1.
    sc->ToDetailInfo(13);
    game.step();
    EXPECT_FALSE(to->detailinfo_up);
    EXPECT_EQ(to->detailinfo_id, -1);
    EXPECT_EQ(to->detailinfo_kind, -1);  // the kind goes with the page
    EXPECT_TRUE(to->magic_up);
    EXPECT_TRUE(loaded("MagicList"));
    EXPECT_FALSE(loaded("DetailInfo"));
}

TEST_F(SceneCotrolTest, EquipmentOpenersCloseOnlyTheDetailPageAmongTheOtherOverlays) {
    struct Opener {
        std::function<void(SceneCotrol&)> open;
        // A pointer to member, so that each row can name the flag its opener has to raise.
        bool TempObject::*up;
    };
    const Opener openers[] = {{[](SceneCotrol& s) { s.ToWeapon(1); }, &TempObject::weapon_up},
                              {[](SceneCotrol& s) { s.ToMagic(1); }, &TempObject::magic_up},
                              {[](SceneCotrol& s) { s.ToArmor(1); }, &TempObject::armor_up},
                              {[](SceneCotrol& s) { s.ToItem(1); }, &TempObject::item_up},
                              {[](SceneCotrol& s) { s.ToHead(1); }, &TempObject::head_up},
                              {[](SceneCotrol& s) { s.ToLeg(1); }, &TempObject::leg_up}};
    // These three overlays are opened once and must still be there after all six openers have run.
    sc->ToStatus(0);
    sc->ToCommonList(3);
    sc->ToWeaponStoreList(2);
    game.step();
    for (const Opener& entry : openers) {
        // Opened anew in each round, because the opener of the round before has closed it.
        sc->ToDetailInfo(5);
        game.step();
        entry.open(*sc);
        game.step();
        EXPECT_TRUE(to->*entry.up);
        EXPECT_FALSE(to->detailinfo_up);
        EXPECT_FALSE(loaded("DetailInfo"));
    }
    EXPECT_TRUE(to->status_up && to->common_list_up && to->weaponstore_list_up);
    EXPECT_TRUE(loaded("Status") && loaded("CommonList") && loaded("WeaponStoreList"));
    // Only the last opener's list is left: each opener closes the others first.
    EXPECT_TRUE(loaded("LegList"));
    EXPECT_FALSE(loaded("WeaponList") || to->weapon_up);
}

TEST_F(SceneCotrolTest, ClosingWhatIsNotOpenChangesNothing) {
    sc->deleteStatus();
    sc->deleteWeaponStoreList();
    sc->deleteWeapon();
    game.step();
    // Closing an open equipment list may ask for a status refresh; closing one that is not there
    // must not.
    EXPECT_FALSE(to->status_update);
    EXPECT_EQ(to->status_id, -1);
    EXPECT_EQ(game.scenes(), std::vector<std::string>{"Screen"});
}

TEST_F(SceneCotrolTest, WayBackLoadsFollowTheCurrentMap) {
    struct Case {
        int map_no;
        void (SceneCotrol::*back)();
        const char* scene;
    };
    // With map 0 the two ways back differ, Departure against Town. With another map number both
    // lead to the Map scene.
    const Case cases[] = {{0, &SceneCotrol::ToReturnMap, "Departure"},
                          {3, &SceneCotrol::ToReturnMap, "Map"},
                          {0, &SceneCotrol::ToReturnTOWN, "Town"},
                          {2, &SceneCotrol::ToReturnTOWN, "Map"}};
    for (const Case& c : cases) {
        // The live state outlasts the loads, so `to` can be used in every row, while the switcher
        // has to be found anew after each load.
        to->map_no = c.map_no;
        (game.game().find<SceneCotrol>()->*c.back)();
        game.step();
        EXPECT_EQ(game.scenes(), std::vector<std::string>{c.scene}) << c.map_no << " " << c.scene;
    }
}

TEST_F(SceneCotrolTest, SingleLoadsSetTheLiveStateAndOpenTheirScene) {
    sc->ToMap(4);
    game.step();
    EXPECT_EQ(to->map_no, 4);
    EXPECT_EQ(game.scenes(), std::vector<std::string>{"Map"});

    // The number of the next stage is kept as text in this entry; ToNextGameStage() turns the "2"
    // into stage 2.
    to->stage_data_record[7] = "2";
    game.game().find<SceneCotrol>()->ToNextGameStage();
    game.step();
    EXPECT_EQ(to->stage_no, 2);
    EXPECT_EQ(game.scenes(), std::vector<std::string>{"GameStageInter"});

    game.game().find<SceneCotrol>()->ToAreaChip(17);
    game.step();
    EXPECT_EQ(to->area_no, 17);
    EXPECT_EQ(game.scenes(), std::vector<std::string>{"AreaChip"});

    game.game().find<SceneCotrol>()->ToGameStage(1);
    game.step();
    EXPECT_EQ(to->area_no, 1);
    // The stage was 2 from the step before, so this shows that entering an area starts again at
    // stage 0.
    EXPECT_EQ(to->stage_no, 0);
    EXPECT_EQ(game.scenes(), std::vector<std::string>{"GameStageStart"});
}

TEST_F(SceneCotrolTest, ASingleLoadHidesTheBannerAndLeavesOverlayFlagsAsTheyWere) {
    sc->ToCommonList(2);
    game.step();
    showBanner();
    sc->ToNextScene("Town");
    game.step();
    EXPECT_FALSE(bannerVisible());
    EXPECT_EQ(game.scenes(), std::vector<std::string>{"Town"});
    // The list itself went with the old screen, as the scene list above shows, but its flag stays
    // up: a single load does not reset overlay flags.
    EXPECT_TRUE(to->common_list_up);
}

TEST_F(SceneCotrolTest, ListsStoreListAndDetailPageLeaveTheBannerButTheStatusHidesIt) {
    // One banner serves the whole test: it has to outlast three overlays before the status takes
    // it down.
    showBanner();
    sc->ToCommonList(1);
    sc->ToWeaponStoreList(0);
    sc->ToDetailInfo(3);
    game.step();
    EXPECT_TRUE(bannerVisible());
    sc->ToStatus(0);
    game.step();
    EXPECT_FALSE(bannerVisible());
}

TEST_F(SceneCotrolTest, ChangingTheListPageRedrawsTheOpenList) {
    game.game().registry().add<ListStandIn>("CommonScroll", [](engine::TypeBuilder<ListStandIn>& t) {
        t.method("dispList", &ListStandIn::dispList);
    });
    sc->ToCommonListChangePage(7);  // no list open: nothing happens
    // Takes the place of the empty overlay from the set-up, which has no scroll view to redraw.
    game.addSceneJson("CommonList", R"({"objects": [{"name": "Scroll", "components": [{"type": "CommonScroll"}]}]})");
    sc->ToCommonList(2);
    game.step();
    sc->ToCommonListChangePage(7);
    ASSERT_NE(game.game().find<ListStandIn>(), nullptr);
    EXPECT_EQ(game.game().find<ListStandIn>()->redraws, 1);
}

TEST_F(SceneCotrolTest, DataLoadSceneLoadsTheChosenSlotThenOpensThePrologue) {
    game.store().setText("DATAKEY1", R"({"gold": 1234, "Supporter_name": "Pip"})");
    // Committed first, so that the slot is in the store before the switcher loads it.
    game.store().flush();
    sc->DataLoadScene(1);
    game.step();
    // Found after the prologue has replaced the screen, so this is the state as the next scene
    // gets to see it.
    const DataObject* state = game.game().find<DataObject>();
    EXPECT_EQ(state->save_id, 1);
    EXPECT_EQ(state->gold, 1234);
    EXPECT_TRUE(game.logContains("save_data Load!"));
    EXPECT_EQ(game.scenes(), std::vector<std::string>{"Prologue"});
}

TEST_F(SceneCotrolTest, ReturnToTitleReplacesThePersistentObjectsButNotTheSoundPlayer) {
    // Weak handles become empty when their object is destroyed, so they can be tested after the
    // load, where a plain pointer could not.
    engine::Weak<DataSystem> settings = game.game().find<DataSystem>();
    engine::Weak<DataObject> state = game.game().find<DataObject>();
    engine::Weak<DataSave> save = game.game().find<DataSave>();
    engine::Weak<TempObject> live = to;
    SoundManagerScript* sound = SoundManagerScript::Instance();
    sound->PlayBGM(2);
    sc->ToTitleScene();
    game.step();
    // All four must be gone, so that nothing of the old slot reaches the next game. The settings
    // found further down are new ones, brought by the title scene.
    EXPECT_FALSE(settings || state || save || live);
    EXPECT_EQ(game.game().find<CharacterObject>(), nullptr);
    EXPECT_EQ(game.scenes(), std::vector<std::string>{"Title"});
    // The same sound player goes on with its music, so the tune is not cut by the change to the
    // title.
    EXPECT_EQ(SoundManagerScript::Instance(), sound);
    EXPECT_TRUE(sound->BGMsource->isPlaying());
    EXPECT_NE(game.game().find<DataSystem>(), nullptr);
}

TEST_F(SceneCotrolTest, WeaponAndMagicSetOpenOnlyForAFilledPartySlot) {
    // Place 1 holds player 6 and places 2 and 3 are empty, so the rows below cover a filled place,
    // an empty one, and one beyond either end.
    game.game().find<DataObject>()->Party_List = {0, 6, -1, -1};
    struct Case {
        int slot;
        int status_id;
        bool opened;
    };
    for (const Case c : {Case{1, 6, true}, Case{2, -1, false}, Case{4, -1, false}, Case{-1, -1, false}}) {
        // Closes what the row before has opened. Otherwise its flags and the status id of 6 would
        // still stand in the next row.
        sc->deleteALL();
        game.step();
        sc->ToWeaponSet(c.slot);
        // The status id becomes the player found in the place, not the place number: place 1 gives
        // 6.
        EXPECT_EQ(to->status_id, c.status_id) << c.slot;
        EXPECT_EQ(to->weapon_up, c.opened) << c.slot;
        sc->ToMagicSet(c.slot);
        EXPECT_EQ(to->magic_up, c.opened) << c.slot;
    }
}

TEST_F(SceneCotrolTest, AdvertPacingFollowsTheSettingsAndTheDraw) {
    struct Case {
        bool adshow;
        int id;
        int draw;  // the scripted draw, -1 none
        int banners;
        int interstitials;
    };
    // Id 0 shows a banner and id 1 an interstitial, both on a draw of 0 alone. Id 2 shows an
    // interstitial without a draw, other ids show nothing, and with ADSHOW off no id shows
    // anything.
    const Case cases[] = {
        {true, 0, 0, 1, 0},  {true, 0, 1, 0, 0},  {true, 1, 0, 0, 1},   {true, 1, 2, 0, 0},
        {true, 2, -1, 0, 1}, {true, 3, -1, 0, 0}, {false, 0, 0, 0, 0},  {false, 1, 0, 0, 0},
        {false, 2, -1, 0, 0}, {true, -1, -1, 0, 0},
    };
    DataSystem* settings = game.game().find<DataSystem>();
    for (const Case& c : cases) {
        settings->ADSHOW = c.adshow;
        // A row with adverts off may leave its scripted draw unused; without clearing, the next
        // row could pick it up.
        engine::Random::game().clearScript();
        if (c.draw >= 0) engine::Random::game().scriptInts({c.draw});
        // The counts below are for one row, so earlier calls have to go.
        game.ads().clearCalls();
        sc->adShow(c.id);
        SCOPED_TRACE(testing::Message() << c.adshow << " id " << c.id << " draw " << c.draw);
        EXPECT_EQ(game.ads().callCount("show", "local-android-banner"), c.banners);
        EXPECT_EQ(game.ads().callCount("show", "local-android-interstitial"), c.interstitials);
    }
}

TEST_F(SceneCotrolTest, TheBannerShowsOnAboutHalfOfTheScreenStarts) {
    int shown = 0;
    for (int i = 0; i < 400; ++i) {
        game.ads().clearCalls();
        sc->adShow(0);
        shown += game.ads().callCount("show", "local-android-banner");
    }
    // The draws are not scripted here. An even chance gives about 200 of 400 with a deviation of
    // 10, so the limits lie five deviations away: chance will hardly cross them, but one in three,
    // about 133, would fail.
    EXPECT_GT(shown, 150);
    EXPECT_LT(shown, 250);
}

TEST(SceneCotrolAdvertTest, WithoutSettingsNoAdvertIsShown) {
    TestGame bare;
    registerGameComponents(bare.game().registry());
    // There is no DataSystem in this scene, so adShow() has no settings to ask and must treat that
    // like adverts switched off.
    bare.addSceneJson("Bare", R"({"objects": [{"name": "Switcher", "components": [{"type": "SceneCotrol"}, {"type": "AdMobManager"}]}]})");
    bare.load("Bare");
    bare.step();
    // Drops whatever was called while the scene came up, so that the count covers the three
    // adShow() calls.
    bare.ads().clearCalls();
    for (const int id : {0, 1, 2}) bare.game().find<SceneCotrol>()->adShow(id);
    EXPECT_EQ(bare.ads().callCount("show"), 0);
}

TEST_F(SceneCotrolTest, SealMagicTogglesTheDebugSwitch) {
    DataObject* state = game.game().find<DataObject>();
    // The call flips the switch and does not just set it: the first one turns it on, the second
    // off again.
    sc->sealMagic();
    EXPECT_TRUE(state->isDebug);
    sc->sealMagic();
    EXPECT_FALSE(state->isDebug);
}

}  // namespace
