/*
 * Checks the guild scene, where a party member browses the jobs and changes to one. Most tests
 * fill the saved records, open "Guild", pick a member and step through the browser, comparing its
 * texts with figures worked out from the job tables. A change moves the worn equipment back into
 * the stock and saves the member and the slot together; if the save fails, both go back to what
 * they were. The last tests cover the investment lists and the English texts.
 */
#include "battle/Character.h"
#include "tables/rules/DataJob.h"
#include "tests/town/TownFixture.h"
#include "town/Guild.h"

namespace {

constexpr int kReceptionist = 22;
constexpr int kJobChangeEffect = 22;

class GuildTest : public TownTest {
protected:
    std::string says() { return game.text("Canvas/BottomPanel/Comment"); }
    // Entry 0 is the receptionist's prefix, which comes before each of her lines.
    std::string receptionistSays(int entry, int language = 0) {
        return comment(kReceptionist, 0, language) + comment(kReceptionist, entry, language);
    }
    std::string jobText(const char* child) { return game.text(std::string("Canvas/JobSetPanel/") + child); }
    // The job on display is read from the Guild component, since a locked job shows no name on
    // screen.
    int shownJob() { return game.game().find<Guild>()->current_job_id; }
    // The hero (level 12) and Bea in party slots 0 and 1; slots 2 and 3 empty.
    void enterGuild(int language = 0) {
        // The scene opens last, after the records are filled. A test that needs other records
        // enters the slot and opens the scene itself.
        enterSlot(language);
        record(0).LEVEL = 12;
        record(0).VIT = 20;
        record(0).HP = 9999;
        addMember(1, "Bea", 1, 3);
        open("Guild");
    }
    // Leaves the browser open at the member's current job. Call it once per opened scene, as
    // pressing the member again closes the browser.
    void browseFor(int sort_id) {
        ASSERT_TRUE(game.press("Canvas/JobChange"));
        ASSERT_TRUE(game.press("Canvas/JobChangePanel/Member0" + std::to_string(sort_id)));
    }
    // Moves one job per press until the wanted one is shown, from either side. A failed press
    // returns from the helper through ASSERT_TRUE, so asking for a job past the end does not loop
    // for ever.
    void stepTo(int job) {
        while (shownJob() < job) ASSERT_TRUE(game.press("Canvas/JobSetPanel/NextJob"));
        while (shownJob() > job) ASSERT_TRUE(game.press("Canvas/JobSetPanel/PreJob"));
    }
};

TEST_F(GuildTest, TheMemberPanelShowsTheFilledPartySlotsOnly) {
    enterGuild();
    EXPECT_EQ(says(), receptionistSays(1));
    EXPECT_FALSE(game.visible("Canvas/JobChangePanel"));
    EXPECT_FALSE(game.visible("Canvas/JobSetPanel"));
    ASSERT_TRUE(game.press("Canvas/JobChange"));
    EXPECT_EQ(says(), receptionistSays(5));
    EXPECT_TRUE(game.visible("Canvas/JobChangePanel/Member00"));
    EXPECT_TRUE(game.visible("Canvas/JobChangePanel/Member01"));
    EXPECT_FALSE(game.visible("Canvas/JobChangePanel/Member02"));
    EXPECT_FALSE(game.visible("Canvas/JobChangePanel/Member03"));
    EXPECT_EQ(game.text("Canvas/JobChangePanel/Member01"), "Bea");
    // An empty slot's button is hidden and keeps its text from the scene.
    EXPECT_EQ(game.text("Canvas/JobChangePanel/Member02"), "02");
    ASSERT_TRUE(game.press("Canvas/JobChangePanel/CloseButton"));
    EXPECT_FALSE(game.visible("Canvas/JobChangePanel"));
    EXPECT_EQ(says(), receptionistSays(1));
}

TEST_F(GuildTest, PickingAMemberOpensTheBrowserAtItsOwnJobAndASecondPressClosesIt) {
    enterGuild();
    browseFor(0);
    EXPECT_EQ(says(), receptionistSays(2));
    EXPECT_TRUE(game.visible("Canvas/JobSetPanel"));
    // While one member is browsing, the other's button is out of the way; it comes back when the
    // browser closes.
    EXPECT_FALSE(game.visible("Canvas/JobChangePanel/Member01"));
    EXPECT_EQ(jobText("PlayerName"), "Aldo");
    EXPECT_EQ(jobText("PlayerLevel"), "レベル12");
    EXPECT_EQ(shownJob(), 0);
    // A member cannot change to the job it already has, so the set button is hidden. Job 0 is also
    // the first in the list, so there is no previous one.
    EXPECT_FALSE(game.visible("Canvas/JobSetPanel/JobSet"));
    EXPECT_FALSE(game.visible("Canvas/JobSetPanel/PreJob"));
    EXPECT_EQ(jobText("JobName"), DataJob::getJobData(0, 0)[2] + "Lv0");

    ASSERT_TRUE(game.press("Canvas/JobChangePanel/Member00"));
    EXPECT_FALSE(game.visible("Canvas/JobSetPanel"));
    EXPECT_TRUE(game.visible("Canvas/JobChangePanel/Member01"));
    EXPECT_EQ(says(), receptionistSays(5));
}

TEST_F(GuildTest, TheBrowserStopsAtBothEndsAndALockedJobShowsOnlyItsLevel) {
    enterGuild();
    browseFor(0);
    // 16 is the last of the seventeen jobs, counted from 0.
    stepTo(16);
    EXPECT_FALSE(game.visible("Canvas/JobSetPanel/NextJob"));
    // The button is hidden at the end, so the press must report failure and leave the job as it
    // is.
    ASSERT_FALSE(game.press("Canvas/JobSetPanel/NextJob"));
    EXPECT_EQ(shownJob(), 16);
    // Job 16 is not open in a new slot.
    EXPECT_EQ(jobText("JobName"), "??????");
    EXPECT_EQ(jobText("JobRemark"), "??????");
    EXPECT_EQ(jobText("JobStatus"), label(2, 55) + "\n??????");
    EXPECT_EQ(jobText("JobLevelUp"), label(2, 56) + "\n??????");
    // The level needed, column 3 of the job's row, is shown even while the job is locked; the
    // name, remark, figures and picture are withheld.
    EXPECT_EQ(jobText("JobNeed"), label(2, 57) + ":" + DataJob::getJobData(0, 16)[3]);
    EXPECT_FALSE(game.visible("Canvas/JobSetPanel/JobImage"));
    EXPECT_FALSE(game.visible("Canvas/JobSetPanel/JobSet"));
    stepTo(0);
    EXPECT_FALSE(game.visible("Canvas/JobSetPanel/PreJob"));
    EXPECT_TRUE(game.visible("Canvas/JobSetPanel/JobImage"));
}

TEST_F(GuildTest, TheGrowthTextListsTheJobsStatsAndTheFreePoints) {
    enterSlot();
    // Opens all seventeen jobs; with level 99 as well, the browser shows their texts and the set
    // button.
    for (int job = 0; job < 17; ++job) state().open_job_list[job] = 1;
    record(0).LEVEL = 99;
    open("Guild");
    browseFor(0);
    struct Case {
        int job;
        std::string growth;
    };
    // A stat that does not grow gets no line: job 1 lists only stats 0 and 1 and then the free
    // points, label 9. A negative figure carries its own sign, so job 9 reads -4 and not +-4.
    const Case cases[] = {
        {0, label(2, 56) + "\n" + label(12, 9) + "+4"},
        {1, label(2, 56) + "\n" + label(12, 0) + "+2\n" + label(12, 1) + "+1\n" + label(12, 9) + "+1"},
        {9, label(2, 56) + "\n" + label(12, 9) + "-4"},
        {15, label(2, 56) + "\n" + label(12, 8) + "+3\n" + label(12, 9) + "+1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        stepTo(c.job);
        EXPECT_EQ(jobText("JobLevelUp"), c.growth);
        // The hero has job 0, so that is the one job of the table without a set button.
        EXPECT_EQ(game.visible("Canvas/JobSetPanel/JobSet"), c.job != 0);
        EXPECT_EQ(game.object("Canvas/JobSetPanel/JobImage")->getComponent<engine::Image>()->sprite.index,
                  tables::cellInt(DataJob::getJobData(0, c.job)[1]));
    }
    // The browser still stands at job 15 from the last case. Its remark is the job's own text,
    // followed on the next line by its skill and its party skill.
    EXPECT_EQ(jobText("JobRemark"), DataJob::getJobData(0, 15)[10] + "\n" + label(3, 54) + ":" +
                                        DataJob::getSkillData(0, 15)[2] + "/" + label(3, 48) + ":" +
                                        DataJob::getPartySkillData(0, 15)[2]);
}

TEST_F(GuildTest, TheFiguresFollowTheFormulasAndBrowsingLeavesHPAndMPAlone) {
    enterSlot();
    for (int job = 0; job < 17; ++job) state().open_job_list[job] = 1;
    record(0).LEVEL = 30;
    record(0).VIT = 40;
    record(0).MAG = 25;
    record(0).FAI = 25;
    // Values above any expected maximum, so that a lower maximum applied while browsing would show
    // as a loss of HP or MP.
    record(0).HP = 99999;
    record(0).MP = 99999;
    record(0).job_id = 1;  // the fighter: a high HP factor, a low MP factor
    open("Guild");
    Player* hero = member(0);
    ASSERT_NE(hero, nullptr);
    // Read after the opening, because the scene's start may already have fitted the saved values
    // to the maximum.
    const int hp = hero->chara.HP;
    const int mp = hero->chara.MP;
    const int max_mp = hero->chara.MAX_MP;
    browseFor(0);
    for (int job = 0; job < 17; ++job) {
        SCOPED_TRACE(job);
        stepTo(job);
        // A copy, so that working out the expected figures cannot touch the hero whose HP and MP
        // are compared below.
        Character figures = hero->chara;
        // Column 8 is the HP factor and column 9 the MP factor. The left figure uses the hero's
        // own job 1 in each round, the right one the job on display.
        const int left_hp = figures.calcMaxHP(tables::cellFloat(DataJob::getJobData(0, 1)[8]), 0, 0.0f);
        const int right_hp = figures.calcMaxHP(tables::cellFloat(DataJob::getJobData(0, job)[8]), 0, 0.0f);
        const int right_mp = figures.calcMaxMP(tables::cellFloat(DataJob::getJobData(0, job)[9]), 0, 0.0f);
        // The figure before the MP arrow is the maximum read when the scene opened, so it too must
        // stay the same for all jobs.
        EXPECT_EQ(jobText("JobStatus"), label(2, 55) + "\n" + label(3, 0) + ":" + std::to_string(left_hp) +
                                            "→" + std::to_string(right_hp) + "\n" + label(3, 1) + ":" +
                                            std::to_string(max_mp) + "→" + std::to_string(right_mp));
        EXPECT_EQ(hero->chara.HP, hp);
        EXPECT_EQ(hero->chara.MP, mp);
    }
    // The magician's HP factor is below the fighter's: the original would have lowered HP.
    EXPECT_LT(tables::cellFloat(DataJob::getJobData(0, 2)[8]),
              tables::cellFloat(DataJob::getJobData(0, 1)[8]));
}

TEST_F(GuildTest, AChangeTakesOffTheEquipmentSavesAndHidesTheSetButton) {
    enterSlot();
    CharacterSave& hero = record(0);
    hero.LEVEL = 12;
    hero.HP = 9999;
    hero.weapon = 10;
    hero.head = 2;
    hero.item = 9;
    hero.magic = 1;
    // Three kinds of stock: weapon 10 is listed with none left and goes to 1, item 9 goes from 2
    // to 3, and head 2 is given no stock here and must end at 1.
    state().have_weapon_list[10] = 0;
    state().have_item_list[9] = 2;
    open("Guild");
    // Column 6 holds the job's code; the panel shows it converted for the slot's language, while
    // job_code below keeps the table's own form.
    const std::string adventurer = DataJob::changeJobCodeIn(0, DataJob::getJobData(0, 0)[6]);
    const std::string magician = DataJob::changeJobCodeIn(0, DataJob::getJobData(0, 2)[6]);
    EXPECT_EQ(game.text("Canvas/PartyPanel/PartyStatusPanel/Jobs"), adventurer + "1/");
    browseFor(0);
    stepTo(2);
    ASSERT_TRUE(game.press("Canvas/JobSetPanel/JobSet"));
    // The party panel is redrawn with the new job.
    EXPECT_EQ(game.text("Canvas/PartyPanel/PartyStatusPanel/Jobs"), magician + "1/");
    const Player* p = member(0);
    EXPECT_EQ(p->chara.job_id, 2);
    EXPECT_EQ(p->job_code, "Mg");
    EXPECT_EQ(p->chara.weapon, 0);
    EXPECT_EQ(p->chara.head, 0);
    EXPECT_EQ(p->chara.item, 0);
    EXPECT_EQ(p->chara.magic, 0);
    EXPECT_TRUE(p->REFRESH_STATUS);
    EXPECT_EQ(state().have_weapon_list[10], 1);
    EXPECT_EQ(state().have_head_list[2], 1);
    EXPECT_EQ(state().have_item_list[9], 3);
    EXPECT_EQ(effectsPlayed(kJobChangeEffect), 1);
    EXPECT_EQ(says(), receptionistSays(3));
    EXPECT_FALSE(game.visible("Canvas/JobSetPanel/JobSet"));
    // The member's record and the slot's stock are stored apart, so both are checked for the
    // change.
    EXPECT_NE(storedRecord(0).find("\"job_id\":2"), std::string::npos);
    EXPECT_TRUE(storedHas("\"have_weapon_list_Keys\":[0,10]"));
}

TEST_F(GuildTest, ASetButtonThatOutlivedItsConditionsChangesNothing) {
    enterGuild();
    browseFor(1);
    EXPECT_EQ(shownJob(), 0);
    // The scene forces the button on at the member's own job.
    game.object("Canvas/JobSetPanel/JobSet")->setActive(true);
    // Opening the scene may have flushed already, so only a flush after this point would show that
    // the press saved something.
    const int flushes = memoryStore().flushCount();
    ASSERT_TRUE(game.press("Canvas/JobSetPanel/JobSet"));
    EXPECT_EQ(member(1)->chara.job_id, 0);
    EXPECT_EQ(memoryStore().flushCount(), flushes);
    EXPECT_EQ(effectsPlayed(kJobChangeEffect), 0);
    // A locked job likewise.
    stepTo(5);
    game.object("Canvas/JobSetPanel/JobSet")->setActive(true);
    ASSERT_TRUE(game.press("Canvas/JobSetPanel/JobSet"));
    EXPECT_EQ(member(1)->chara.job_id, 0);
}

TEST_F(GuildTest, AChangeThatCannotBeStoredPutsTheMemberAndTheStockBack) {
    enterSlot();
    record(0).weapon = 10;
    // The only weapon 10 is the one the hero wears, so a stock of 1 afterwards would mean that it
    // exists twice.
    state().have_weapon_list[10] = 0;
    open("Guild");
    browseFor(0);
    stepTo(1);
    // Armed at the last moment, so that the job change meets the failure and not an earlier save.
    memoryStore().failNextFlush();
    ASSERT_TRUE(game.press("Canvas/JobSetPanel/JobSet"));
    EXPECT_EQ(member(0)->chara.job_id, 0);
    EXPECT_EQ(member(0)->chara.weapon, 10);
    EXPECT_EQ(member(0)->job_code, "Ad");
    // The saved record is checked besides the live member, because both take part in the change
    // and both have to be put back.
    EXPECT_EQ(record(0).job_id, 0);
    EXPECT_EQ(state().have_weapon_list[10], 0);
    EXPECT_EQ(says(), comment(kReceptionist, 0) + StoreTexts::saveFailed(0));
    // The button stays, so the player can try the same change again.
    EXPECT_TRUE(game.visible("Canvas/JobSetPanel/JobSet"));
}

TEST_F(GuildTest, TheInvestmentButtonsOpenTheirLists) {
    enterGuild();
    struct Case {
        const char* button;
        int mode;
    };
    // Each button opens the same list scene in a different mode, told apart by
    // common_list_status_id.
    for (const Case c : {Case{"JobInvest", 9}, Case{"TownInvest", 16}, Case{"AreaInvest", 21}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(game.press(std::string("Canvas/") + c.button));
        // The list is looked at after one frame, both when it opens and when it closes.
        game.step();
        EXPECT_EQ(game.game().find<TempObject>()->common_list_status_id, c.mode);
        EXPECT_EQ(game.scenes().back(), "CommonList");
        ASSERT_TRUE(game.press(std::string("Canvas/") + c.button));  // a second press closes it
        game.step();
        EXPECT_FALSE(game.game().find<TempObject>()->common_list_up);
    }
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    EXPECT_EQ(currentScene(), "Town");
}

TEST_F(GuildTest, EnglishCaptionsAndTheReceptionistsLines) {
    enterGuild(1);
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), "Adventurer Guild");
    EXPECT_EQ(game.text("Canvas/JobChange"), "Change job");
    EXPECT_EQ(game.text("Canvas/JobInvest"), "Invest in Job Guild");
    EXPECT_EQ(game.text("Canvas/TownInvest"), "Invest in Morvane");
    EXPECT_EQ(game.text("Canvas/AreaInvest"), "Investing Area");
    EXPECT_EQ(game.text("Canvas/JobChangePanel/CloseButton"), "Close");
    browseFor(0);
    // Written out here instead of read from the table, so the English prefix and line are checked
    // word for word.
    EXPECT_EQ(says(), "Guild reception\nWhich job will you change to?");
    EXPECT_EQ(jobText("PlayerLevel"), "Level12");
    EXPECT_EQ(jobText("JobName"), "AdventurerLv0");
    EXPECT_EQ(lastMusic(), 8);
}

}  // namespace
