/*
 * Checks the list that sells guild levels for gold and the list that shows a member's job levels
 * without selling anything. Both fixtures fill the slot first and call openList last, so the first
 * drawing already has the values. On the guild list a purchase runs through expectOneCommit, which
 * presses a row and expects one store commit with a given sound, while expectRefused covers a
 * press that must change nothing. After a purchase the tests compare the slot, the row, the header
 * and sometimes the stored text, since these have to agree.
 */
#include <string>
#include <vector>

#include "tables/rules/DataJob.h"
#include "tables/text/StoreTexts.h"
#include "tests/screens/SpendingListFixture.h"

namespace {

constexpr int kGuildLevels = 9;
constexpr int kJobLevels = 10;
constexpr int kBuying = 16;

class CommonListGuildTest : public SpendingListTest {
protected:
    // Slot 1 with jobs 0, 1 and 2 opened, `gold` and job 1 at guild level `level`.
    void enterGuild(int gold, int level, int grade = 0) {
        enterSlot();
        state().open_job_list = {{0, 1}, {1, 1}, {2, 1}};
        // Job 1 alone gets a key. Jobs 0 and 2 have none and count as guild level 0.
        state().guild_level_list = {{1, level}};
        state().gold = gold;
        state().count_class = grade;
        open("ListBase");
        openList(kGuildLevels);
    }
    int guildLevel(int job) { return state().guild_level_list[job]; }
};

TEST_F(CommonListGuildTest, RowsShowTheGuildLevelTheJobCapThePriceAndTheJobSkill) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        restart();
        enterSlot(language);
        // The jobs are given out of order and with job 40 among them; the rows still come as 0, 1,
        // 2, and 40 gets none.
        state().open_job_list = {{2, 1}, {0, 1}, {1, 1}, {40, 1}};
        state().guild_level_list = {{1, 3}};
        state().gold = 1000;
        open("ListBase");
        openList(kGuildLevels);
        ASSERT_EQ(shownKeys(), (std::vector<std::string>{"0", "1", "2"}));
        const JobRecord fighter = DataJob::getJobData(language, 1);
        const JobRecord skill = DataJob::getSkillData(language, 1);
        EXPECT_EQ(rowText(1, "Text99"), fighter[2]);
        EXPECT_EQ(rowText(1, "Text0"), label(2, 65, language) + ":3");
        // The job cap is 10 plus the guild level: 13 for job 1 at level 3, and 10 for job 0 at
        // level 0.
        EXPECT_EQ(rowText(1, "Text1"), label(2, 71, language) + ":13");
        // The prices in these tests fit 10 * (level * level + 1), counted from the level held: 10
        // at level 0, 20 at 1, 50 at 2, 100 at 3 and 170 at 4.
        EXPECT_EQ(rowText(1, "Text2"), label(2, 66, language) + ":100");
        EXPECT_EQ(rowText(1, "Text8"), label(3, 54, language) + "[" + skill[2] + "]" + skill[3]);
        EXPECT_EQ(rowPicture(1), (engine::Sprite{"Chara1", std::stoi(fighter[1])}));
        EXPECT_EQ(rowText(0, "Text0"), label(2, 65, language) + ":0");
        EXPECT_EQ(rowText(0, "Text1"), label(2, 71, language) + ":10");
        EXPECT_EQ(rowText(0, "Text2"), label(2, 66, language) + ":10");
        EXPECT_EQ(caption(0), label(2, 67, language));
        EXPECT_TRUE(buttonShown(0));
        EXPECT_EQ(header(), "1000G");
    }
}

TEST_F(CommonListGuildTest, EachLevelCostsMoreAndIsOneCommitWithTheBuyingSound) {
    enterGuild(1000, 0);
    struct Step {
        int gold_after;
        const char* price_after;
    };
    // Job 0 from level 0: 10, then 20, then 50.
    for (const Step step : {Step{990, ":20"}, Step{970, ":50"}, Step{920, ":100"}}) {
        SCOPED_TRACE(step.gold_after);
        expectOneCommit(0, kBuying);
        EXPECT_EQ(state().gold, step.gold_after);
        EXPECT_EQ(rowText(0, "Text2"), label(2, 66) + step.price_after);
        EXPECT_EQ(header(), std::to_string(step.gold_after) + "G");
    }
    EXPECT_EQ(guildLevel(0), 3);
    // Job 0 had no key before its first purchase, so the stored keys grow from 1 to 0 and 1. Job 2
    // was not bought and stays out.
    EXPECT_TRUE(storedHas("\"guild_level_list_Keys\":[0,1]"));
}

// The top is the cap plus one: 21 up to grade 5, then 31, 51, 71 and 91.
TEST_F(CommonListGuildTest, TheLastLevelBoughtIsOneAboveTheCapOfTheGrade) {
    struct Case {
        int grade;
        int top;
    };
    for (const Case c :
         {Case{0, 21}, Case{5, 21}, Case{6, 31}, Case{7, 51}, Case{8, 71}, Case{9, 91}, Case{12, 91}}) {
        SCOPED_TRACE(c.grade);
        restart();
        // Starting at top - 1 puts job 1 exactly on the cap. At grade 6 it holds 30, one purchase
        // makes it 31, and the next is refused. The large sum of gold rules out price as the
        // reason for the refusal.
        enterGuild(9999999, c.top - 1, c.grade);
        EXPECT_EQ(caption(1), label(2, 67));
        expectOneCommit(1, kBuying);
        EXPECT_EQ(guildLevel(1), c.top);
        EXPECT_EQ(caption(1), label(2, 69));
        // The button stays up at the top level, so the refusal has to come from the press itself
        // and not from a hidden button.
        EXPECT_TRUE(buttonShown(1));
        expectRefused(1);
        EXPECT_EQ(guildLevel(1), c.top);
    }
}

TEST_F(CommonListGuildTest, ShortOfGoldIsRefusedAndExactGoldLeavesNothing) {
    // Level 3 costs 100, so 99 is one short and the exact sum in the second half is the smallest
    // that works.
    enterGuild(99, 3);
    EXPECT_EQ(caption(1), label(2, 70));
    expectRefused(1);
    EXPECT_EQ(guildLevel(1), 3);
    EXPECT_EQ(header(), "99G");

    restart();
    enterGuild(100, 3);
    EXPECT_EQ(caption(1), label(2, 67));
    expectOneCommit(1, kBuying);
    EXPECT_EQ(state().gold, 0);
    EXPECT_EQ(header(), "0G");
    EXPECT_EQ(caption(0), label(2, 70));  // job 0's 10 gold are now out of reach
}

// Over the guild, whose party panel shows the gold; its own button opens the list.
TEST_F(CommonListGuildTest, ThePartyPanelBeneathFollowsAPurchase) {
    enterSlot();
    state().open_job_list = {{0, 1}, {1, 1}};
    state().guild_level_list = {{1, 4}};
    state().gold = 100;
    open("Guild");
    const std::string gold = "Canvas/PartyPanel/GoldPanel/GoldText";
    ASSERT_TRUE(game.press("Canvas/JobInvest"));
    ASSERT_EQ(live().common_list_status_id, kGuildLevels);
    // The panel text is searched for the digits, so the check does not depend on the words around
    // them.
    ASSERT_NE(game.text(gold).find("100"), std::string::npos) << game.text(gold);
    expectRefused(1);  // 170 gold for level 5
    expectOneCommit(0, kBuying);
    // Job 0 at level 0 costs 10, which takes the 100 gold to 90; the panel beneath has to be
    // redrawn although the list is on top of it.
    EXPECT_NE(game.text(gold).find("90"), std::string::npos) << game.text(gold);
    EXPECT_EQ(header(), "90G");
}

TEST_F(CommonListGuildTest, AFailedCommitKeepsTheStoreAndTheStateSilentlyAndSaysSo) {
    enterGuild(500, 3);
    expectOneCommit(1, kBuying);  // something stored first
    // Both sides are captured after the first purchase, with job 1 at level 4 and 400 gold,
    // because the failed press must leave the stored text and the slot in memory as they were.
    const std::string stored = storedSlot();
    const std::string before = slotNow();
    const int sounds = soundsPlayed();
    // This fails a single flush, which is why the purchase at the end of the test goes through
    // without resetting the store.
    memoryStore().failNextFlush();
    // Pressed directly, since expectOneCommit would demand a commit and the buying sound.
    ASSERT_TRUE(pressButton(1));
    EXPECT_EQ(storedSlot(), stored);
    EXPECT_EQ(slotNow(), before);
    EXPECT_EQ(guildLevel(1), 4);
    EXPECT_EQ(state().gold, 400);
    EXPECT_EQ(soundsPlayed(), sounds);  // a purchase not stored does not sound like one
    EXPECT_EQ(header(), StoreTexts::saveFailed(0));
    EXPECT_EQ(rowText(1, "Text0"), label(2, 65) + ":4");
    // The next purchase goes through and draws the header again.
    expectOneCommit(1, kBuying);
    EXPECT_EQ(guildLevel(1), 5);
    // 400 gold less the 170 for level 5 leaves 230, which also shows that the failed attempt
    // charged nothing.
    EXPECT_EQ(header(), "230G");
}

class CommonListJobLevelTest : public SpendingListTest {
protected:
    // Member 1 "Bea" in the party, with the given levels and points, her status screen's id set.
    void enterMember(std::vector<int> jobs, std::vector<int> levels, std::vector<int> points,
                     int language = 0) {
        enterSlot(language);
        state().open_job_list = {{0, 1}, {1, 1}, {2, 1}};
        CharacterSave& bea = addMember(1, "Bea", 1);
        // Copied here and moved two lines below. Moving first would leave the later use with an
        // emptied list of keys. Keys and values pair up by position, so the three vectors need the
        // same length.
        bea.job_level_Keys = jobs;
        bea.job_level_Vals = std::move(levels);
        bea.job_point_Keys = std::move(jobs);
        bea.job_point_Vals = std::move(points);
        open("ListBase");
        // The list picks its member by this id, so it must be set before openList.
        live().status_id = 1;
        openList(kJobLevels);
    }
};

TEST_F(CommonListJobLevelTest, EachOpenedJobShowsLevelCapPointsAndNextWithoutAButton) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        restart();
        enterMember({1}, {0}, {10}, language);
        ASSERT_EQ(shownKeys(), (std::vector<std::string>{"0", "1", "2"}));
        const JobRecord fighter = DataJob::getJobData(language, 1);
        const JobRecord skill = DataJob::getSkillData(language, 1);
        // The hint at the end appears once the points reach the Next value; here 10 points meet 10
        // exactly.
        EXPECT_EQ(rowText(1, "Text0"), fighter[2] + "Lv0/10" + label(2, 73, language));
        EXPECT_EQ(rowText(1, "Text1"), "SP:" + fighter[13]);
        EXPECT_EQ(rowText(1, "Text2"), label(2, 81, language) + ":10");
        EXPECT_EQ(rowText(1, "Text3"), "Next:10");
        EXPECT_EQ(rowText(1, "Text8"), "[" + skill[2] + "]" + skill[3] + skill[4]);
        EXPECT_EQ(rowText(1, "Text99"), "");
        // A job without level or points: no hint.
        EXPECT_EQ(rowText(2, "Text0"), DataJob::getJobData(language, 2)[2] + "Lv0/10");
        // With 0 points job 2 stays below its Next value, which is why its first text ends after
        // the cap.
        EXPECT_EQ(rowText(2, "Text2"), label(2, 81, language) + ":0");
        for (int row = 0; row < 3; ++row) EXPECT_FALSE(buttonShown(row));
        EXPECT_EQ(header(), "");
    }
}

TEST_F(CommonListJobLevelTest, TheHintShowsAtTheCapToo) {
    // Level 10 is already the cap of 10, yet 1200 points against a Next of 1010 still bring up the
    // hint.
    enterMember({1}, {10}, {1200});
    EXPECT_EQ(rowText(1, "Text0"), DataJob::getJobData(0, 1)[2] + "Lv10/10" + label(2, 73));
    EXPECT_EQ(rowText(1, "Text3"), "Next:1010");
}

// The status screen's own button opens the list for the member it shows.
TEST_F(CommonListJobLevelTest, TheStatusScreenOpensTheMembersJobLevels) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        restart();
        enterSlot(language);
        state().open_job_list = {{0, 1}, {1, 1}};
        CharacterSave& bea = addMember(1, "Bea", 1);
        bea.job_level_Keys = {1};
        // A level but no points are given, so the row read at the end must stop after Lv4/10,
        // without the hint.
        bea.job_level_Vals = {4};
        open("Town");
        sceneControl().ToStatus(1);
        game.step();
        const std::string button = "Status/StatusPanel/JobLevelButton";
        EXPECT_EQ(game.text(button), label(2, 72, language));
        ASSERT_TRUE(game.press(button));
        game.step();
        EXPECT_EQ(live().common_list_status_id, kJobLevels);
        ASSERT_EQ(shownKeys(), (std::vector<std::string>{"0", "1"}));
        EXPECT_EQ(rowText(1, "Text0"), DataJob::getJobData(language, 1)[2] + "Lv4/10");
    }
}

TEST_F(CommonListJobLevelTest, NoMemberOrAFreeRosterIdListsNothing) {
    // enterSlot is used without addMember, so none of these ids belongs to a member, whether it
    // lies inside the roster or not.
    for (const int status_id : {-1, 7, 10, 99}) {
        SCOPED_TRACE(status_id);
        restart();
        enterSlot();
        state().open_job_list = {{0, 1}, {1, 1}};
        open("ListBase");
        live().status_id = status_id;
        openList(kJobLevels);
        EXPECT_TRUE(shownKeys().empty());
    }
}

}  // namespace
