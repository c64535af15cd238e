/*
 * Drives the town hub from a freshly entered slot: what its start computes, saves and says, and
 * what its buttons do. The tests change the slot state in memory on the prologue and then open the
 * town, because the start-up code reads that state and writes it to the store. Results are read
 * from the screen texts, the live state and the stored JSON, which can differ when a save is made
 * to fail. Cases in a table call restart first, so that nothing stored by one reaches the next.
 */
#include <fstream>
#include <sstream>

#include "core/FunctionScript.h"
#include "engine/data/DataPaths.h"
#include "tests/town/TownFixture.h"
#include "town/Town.h"

namespace {

using TownHubTest = TownTest;

// Group numbers of the comment table, passed as the first argument of comment().
constexpr int kFairy = 1;
constexpr int kHolidays = 30;

// The speaker's name is the Japanese one, so this only matches remarks made in language 0.
std::string fairySays(const std::string& line) { return "フェアリー\n" + line; }

// The remark is the line, or one of the fairy's idle remarks when the line is "".
void expectFairySays(const std::string& remark, const std::string& line) {
    // An exact line is compared together with its speaker. An idle remark is drawn from entry 4,
    // so it is cut after the first newline and looked up among the alternatives. Without a
    // newline, npos + 1 wraps to 0 and the whole remark is looked up.
    if (!line.empty()) {
        EXPECT_EQ(remark, fairySays(line));
        return;
    }
    const std::vector<std::string> idle = TownTest::alternatives(kFairy, 4);
    EXPECT_NE(std::find(idle.begin(), idle.end(), remark.substr(remark.find('\n') + 1)), idle.end())
        << remark;
}

TEST_F(TownHubTest, TheStoryMovesToStepThreeOnlyAfterTheTrainingGroundIsCleared) {
    struct Case {
        int clears, step_after;
        std::string line;
    };
    for (const Case& c : {Case{0, 2, comment(kFairy, 3)}, Case{1, 3, ""}}) {
        SCOPED_TRACE(c.clears);
        restart();
        enterSlot();
        state().game_point = 2;
        state().area_clear_list[0] = c.clears;
        // A new slot begins in month 1, where date 1 is a holiday. Date 2 keeps that greeting
        // away, so the step three case gets an idle remark.
        state().date = 2;
        open("Town");
        EXPECT_EQ(state().game_point, c.step_after);
        // The step is looked up in the stored text as well, which shows that it moves before the
        // start-up save and not after it.
        EXPECT_TRUE(storedHas("\"game_point\":" + std::to_string(c.step_after)));
        expectFairySays(game.text("Canvas/BottomPanel/Comment"), c.line);
    }
}

TEST_F(TownHubTest, TheFairySpeaksByStoryStepAndGreetsTheHolidaysFromStepThree) {
    struct Case {
        int step, month, date;
        std::string line;  // "" for an idle remark
    };
    // The last row falls on a holiday too, but at step 2 the story's line is spoken instead of the
    // greeting. The 2 January row shows that step 3 without a holiday falls back to an idle
    // remark.
    const Case cases[] = {
        {0, 4, 15, comment(kFairy, 1)},      {1, 4, 15, comment(kFairy, 2)},
        {3, 1, 1, comment(kHolidays, 0)},    {3, 1, 2, ""},
        {3, 12, 30, comment(kHolidays, 12)}, {2, 3, 1, comment(kFairy, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + " " + std::to_string(c.month) + "/" + std::to_string(c.date));
        restart();
        enterSlot();
        state().game_point = c.step;
        state().month = c.month;
        state().date = c.date;
        open("Town");
        // Compared at all the steps in the table, since the holiday is worked out even where the
        // story's line hides it.
        EXPECT_EQ(game.game().find<Town>()->holiday, FunctionScript::getHoliday(state()));
        expectFairySays(game.text("Canvas/BottomPanel/Comment"), c.line);
    }
}

TEST_F(TownHubTest, ARunningDayCountBecomesADateAfterTheHolidayWasRead) {
    struct Case {
        int day;
        const char* shown;
    };
    // Day 61 normalises to 1 March, a holiday, but the greeting reads the day before it.
    for (const Case c : {Case{45, "王国暦1年2月15日"}, Case{61, "王国暦1年3月1日"}}) {
        SCOPED_TRACE(c.day);
        restart();
        enterSlot();
        state().game_point = 3;
        // Months count 30 days here: day 45 of month 1 is 45 - 30 = 15 February, and day 61 is 61
        // - 60 = 1 March.
        state().date = c.day;
        open("Town");
        EXPECT_EQ(game.text("Canvas/TopPanel/YYYYMMDD"), c.shown);
        // -1 means no holiday. It stays -1 for day 61 because the holiday is looked up while the
        // state still says month 1, date 61.
        EXPECT_EQ(game.game().find<Town>()->holiday, -1);
        const std::string remark = game.text("Canvas/BottomPanel/Comment");
        EXPECT_EQ(remark.find(comment(kHolidays, 2)), std::string::npos);
        EXPECT_TRUE(storedHas("\"date\":" + std::to_string(c.day == 45 ? 15 : 1)));
    }
}

TEST_F(TownHubTest, DebugModeFillsTheMoneyAndMarksTheTitleAndIsSaved) {
    enterSlot(1);
    state().isDebug = true;
    state().login_num = 12;
    state().game_point = 3;
    open("Town");
    EXPECT_EQ(state().gold, 9999999);
    EXPECT_EQ(state().crystal, 99999);
    // After the debug mark the title carries the login count and the story step, here 12 and 3.
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), "Morvane[D]:12:3");
    EXPECT_TRUE(storedHas("\"gold\":9999999"));
    EXPECT_TRUE(storedHas("\"crystal\":99999"));
}

// The shipped town with the playhouse button shown or hidden in the scene data.
std::string townScene(bool dojo_shown) {
    std::ifstream file(engine::assetsDirectory() / "scenes" / "Town.json");
    std::stringstream text;
    text << file.rdbuf();
    std::string json = text.str();
    if (!dojo_shown) {
        // The edit is made on the text, so the scene file must spell the name with exactly this
        // spacing and a comma after it. The new member goes right behind that comma, which keeps
        // the JSON well formed.
        const std::string name = "\"name\": \"Dojo\",";
        json.insert(json.find(name) + name.size(), " \"active\": false,");
    }
    return json;
}

TEST_F(TownHubTest, ThePlayhouseButtonFollowsItsInvestmentWhateverTheSceneSays) {
    // Runs the four combinations of scene flag and investment. The expected visibility depends on
    // the investment alone, so the town has to both show a hidden button and hide a shown one.
    for (const bool scene_shows : {true, false}) {
        for (const bool bought : {false, true}) {
            SCOPED_TRACE(std::to_string(scene_shows) + " " + std::to_string(bought));
            restart();
            game.addSceneJson("TownVariant", townScene(scene_shows));
            enterSlot();
            if (bought) state().invest_list[8] = 1;
            open("TownVariant");
            EXPECT_EQ(game.visible("Canvas/Dojo"), bought);
            EXPECT_EQ(game.text("Canvas/Dojo"), label(5, 8));
        }
    }
}

TEST_F(TownHubTest, ADeadHeroStandsWithOneHitPointWhileItsRecordStaysAsStored) {
    enterSlot();
    record(0).HP = 0;
    // Taken before the town opens, whose start-up save must leave this record's text alone. The
    // hit point given to the live player is not carried back into the record in memory either.
    const std::string stored = storedRecord(0);
    open("Town");
    ASSERT_NE(member(0), nullptr);
    EXPECT_EQ(member(0)->chara.HP, 1);
    EXPECT_EQ(storedRecord(0), stored);
    EXPECT_EQ(record(0).HP, 0);
}

TEST_F(TownHubTest, EveryStartSavesAndOffersTheBannerByTheDraw) {
    enterSlot();
    // A new slot's fairy draws nothing, so the banner's draw is the first.
    for (const int draw : {1, 0}) {
        SCOPED_TRACE(draw);
        const int flushes = memoryStore().flushCount();
        // Changes the gold before each opening, so the amount found in the store can only come
        // from this start's save and not from the round before.
        state().gold += 5;
        // Fixes the next random integer: a draw of 0 shows the banner, a draw of 1 does not.
        engine::Random::game().scriptInts({draw});
        open("Town");
        EXPECT_GT(memoryStore().flushCount(), flushes);
        EXPECT_TRUE(storedHas("\"gold\":" + std::to_string(state().gold)));
        game.step(2);
        EXPECT_EQ(game.ads().visibleAdverts().size(), draw == 0 ? 1u : 0u);
    }
    EXPECT_EQ(lastMusic(), 2);
    EXPECT_EQ(game.game().timeScale(), 1.0f);
}

TEST_F(TownHubTest, TheResetAsksFirstAndOnlyYesWipesTheSlot) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        restart();
        enterSlot(language);
        state().gold = 777;
        open("Town");
        EXPECT_FALSE(game.visible("Canvas/ResetPanel"));
        EXPECT_EQ(game.text("Canvas/ResetButton"), label(2, 104, language));
        ASSERT_TRUE(game.press("Canvas/ResetButton"));
        EXPECT_TRUE(game.visible("Canvas/ResetPanel"));
        EXPECT_EQ(game.text("Canvas/ResetPanel/ResetPanelText"), StoreTexts::resetQuestion(language));
        EXPECT_EQ(game.text("Canvas/ResetPanel/ResetYesButton"), label(2, 104, language));
        EXPECT_EQ(game.text("Canvas/ResetPanel/ResetNoButton"), label(2, 160, language));

        // The No button must leave the stored text as it was, which the start of this town has
        // already written with 777 gold.
        const std::string stored = storedSlot();
        ASSERT_TRUE(game.press("Canvas/ResetPanel/ResetNoButton"));
        EXPECT_FALSE(game.visible("Canvas/ResetPanel"));
        EXPECT_EQ(storedSlot(), stored);
        EXPECT_EQ(currentScene(), "Town");
    }
    // Continues in the town left open by the last pass of the loop, so Yes is pressed in English
    // and on a slot that holds 777 gold.
    ASSERT_TRUE(game.press("Canvas/ResetButton"));
    ASSERT_TRUE(game.press("Canvas/ResetPanel/ResetYesButton"));
    game.step();
    EXPECT_EQ(currentScene(), "Title");
    // The slot is not removed but stored anew with no gold, and the hero's name is gone from its
    // record.
    EXPECT_TRUE(storedHas("\"gold\":0"));
    EXPECT_EQ(storedRecord(0).find("Aldo"), std::string::npos);
}

TEST_F(TownHubTest, AResetThatCannotBeStoredKeepsTheSlotAndTheTown) {
    enterSlot();
    state().gold = 777;
    open("Town");
    const std::string stored = storedSlot();
    ASSERT_TRUE(game.press("Canvas/ResetButton"));
    // Armed only now because the town's own start commits to the store as well. Set before open,
    // the failure would be spent on that save and the reset would succeed.
    memoryStore().failNextFlush();
    ASSERT_TRUE(game.press("Canvas/ResetPanel/ResetYesButton"));
    game.step();
    EXPECT_EQ(currentScene(), "Town");
    EXPECT_EQ(storedSlot(), stored);
    // The wipe must not reach the state in memory either: gold and hero are those from before the
    // press, and the fairy reports the failed save.
    EXPECT_EQ(state().gold, 777);
    EXPECT_EQ(member(0)->chara.chara_name, "Aldo");
    EXPECT_EQ(game.text("Canvas/BottomPanel/Comment"), fairySays(StoreTexts::saveFailed(0)));
}

TEST_F(TownHubTest, AFailedStartUpSaveSaysSoAndLeavesTheStoredSlot) {
    enterSlot();
    state().gold = 300;
    // Armed before the town opens, so that it hits the start-up save.
    memoryStore().failNextFlush();
    open("Town");
    // Nothing had been stored for this slot before, so a failed first save leaves it empty and not
    // half written.
    EXPECT_EQ(storedSlot(), "");
    EXPECT_EQ(game.text("Canvas/BottomPanel/Comment"), fairySays(StoreTexts::saveFailed(0)));
    // The town stays usable.
    ASSERT_TRUE(game.press("Canvas/SmithT"));
    EXPECT_EQ(currentScene(), "Smith");
}

TEST_F(TownHubTest, CaptionsInBothLanguagesAndAnUnshippedFacilityLeavesTheTownAsItIs) {
    const char* captions[] = {"CastleT", "CloudT",  "PubT",    "INNT",  "LibT",   "SmithT",
                              "ParkT",   "WeaponT", "TempleT", "GateT", "GuildT", "SettingT"};
    // Entry i is the label number for captions[i], so the two arrays must keep the same order and
    // length. Number 8 is skipped because it belongs to the playhouse button, which has its own
    // test.
    const int labels[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 28, 33};
    for (const int language : {0, 1}) {
        restart();
        enter("Town", language);
        EXPECT_EQ(game.text("Canvas/TopPanel/Title"), label(5, 0, language));
        for (std::size_t i = 0; i < std::size(captions); ++i) {
            EXPECT_EQ(game.text(std::string("Canvas/") + captions[i]), label(5, labels[i], language))
                << captions[i];
        }
    }
    EXPECT_EQ(game.text("Canvas/GuildT"), "Guild");
    // The refusal can only be seen while the scene library has no Pub, so the check is left out
    // once that scene exists.
    if (!game.game().library().has("Pub")) {
        game.press("Canvas/PubT");
        game.step();
        EXPECT_EQ(currentScene(), "Town");
        EXPECT_TRUE(game.logContains("unknown scene \"Pub\" refused"));
    }
}

}  // namespace

namespace {

TEST_F(TownHubTest, ThePartyPanelShowsTheMoneyAndTheOrderEditorReordersThePartyAndItsCards) {
    enterSlot();
    // Members have to be in the party before the town opens, as the cards are expected to show
    // them straight away.
    addMember(1, "Bea", 1);
    addMember(2, "Cid", 2);
    state().gold = 345;
    open("Town");
    EXPECT_EQ(game.text("Canvas/PartyPanel/GoldPanel/GoldText"), "345G");
    EXPECT_EQ(game.text("Canvas/MemberCard0/Name"), "Aldo");
    EXPECT_EQ(game.text("Canvas/MemberCard1/Name"), "Bea");
    EXPECT_EQ(game.text("Canvas/MemberCard2/Name"), "Cid");
    // Only three of the four party slots are filled, so the fourth card stays hidden.
    EXPECT_FALSE(game.visible("Canvas/MemberCard3"));
    EXPECT_FALSE(game.visible("Canvas/MemberCard0/AttackPanel"));

    ASSERT_TRUE(game.press("Canvas/PartyPanel/OpenButton"));
    EXPECT_TRUE(game.visible("Canvas/PartyPanel/PartyStatusPanel"));
    ASSERT_TRUE(game.press("Canvas/PartyPanel/PartyStatusPanel/CloseButton"));

    EXPECT_FALSE(game.visible("Canvas/Sorter/SortPanel2"));
    ASSERT_TRUE(game.press("Canvas/Sorter/SortPanelText"));
    // The order of the presses is the new order of the party: picking 0, 2, 1 puts Cid on the
    // second card and Bea on the third, and the unused fourth slot stays -1.
    for (const char* pick : {"P0", "P2", "P1"})
        ASSERT_TRUE(game.press(std::string("Canvas/Sorter/SortPanel2/") + pick));
    ASSERT_TRUE(game.press("Canvas/Sorter/SortPanel2/CommitButton"));
    EXPECT_FALSE(game.visible("Canvas/Sorter/SortPanel2"));
    EXPECT_EQ(state().Party_List, (std::vector<int>{0, 2, 1, -1}));
    EXPECT_EQ(game.text("Canvas/MemberCard1/Name"), "Cid");
    EXPECT_EQ(game.text("Canvas/MemberCard2/Name"), "Bea");

    // The new order is stored by the next start of the town.
    ASSERT_TRUE(game.press("Canvas/CastleT"));
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    EXPECT_EQ(currentScene(), "Town");
    EXPECT_TRUE(storedHas("\"Party_List\":[0,2,1,-1]"));
}

}  // namespace
