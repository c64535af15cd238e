/*
 * Checks the status page of one member: its arrows, captions, equipment lines, job list and timed
 * rewriting. The tests hire members and fill the slot state, call enterTown to store and load
 * them, then open the page and compare its texts with the tables and the live member. Language and
 * display settings are changed after enterTown but before the page opens. Tests that run several
 * cases call restart between them, which clears the hired records.
 */
#include "tests/screens/StatusFixture.h"

#include "core/DataSystem.h"
#include "screens/Status.h"
#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataHead.h"
#include "tables/equipment/DataItems.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataJob.h"
#include "tables/rules/DataMagic.h"
#include "tables/text/DataName.h"

namespace {

using status_test::StatusTest;

// In party, -1 marks an empty slot. sort_id is the slot expected for the shown member, or 4 when
// no slot holds that member. PreButton leads to slot sort_id + 1 and NextButton to sort_id - 1, so
// with {0, 1, 2, -1} and member 2 shown, slot 3 is empty and hides PreButton, while slot 1 is
// filled and shows NextButton.
struct ArrowCase {
    std::vector<int> party;
    int shown;
    int sort_id;
    bool pre_shown;
    bool next_shown;
};

TEST_F(StatusTest, TheArrowsShowOnlyWhereANeighbourSlotHoldsAMember) {
    const ArrowCase cases[] = {
        {{0, 1, -1, -1}, 0, 0, true, false},    // the leader: nothing before slot 0
        {{0, -1, -1, -1}, 0, 0, false, false},  // and an empty slot 1
        {{0, 1, 2, -1}, 2, 2, false, true},     // the last occupied slot
        {{0, 1, 2, 3}, 3, 3, false, true},      // the last slot of the list
        {{0, 1, 2, 3}, 5, 4, false, true},      // in no slot, slot 3 filled
        {{0, 1, 2, -1}, 5, 4, false, false},    // in no slot, slot 3 empty
    };
    for (const ArrowCase& c : cases) {
        // Member 5 is on the roster in every case but in no party, which is what the two rows with
        // sort_id 4 need.
        for (const int id : {0, 1, 2, 3, 5}) hire(id, "M" + std::to_string(id));
        state().Party_List = c.party;
        enterTown();
        openStatus(c.shown);
        const Status* status = game.game().find<Status>();
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->sort_id, c.sort_id) << c.shown;
        EXPECT_EQ(game.visible(page("PreButton")), c.pre_shown) << c.shown;
        EXPECT_EQ(game.visible(page("NextButton")), c.next_shown) << c.shown;
        EXPECT_EQ(game.text(page("Name")), "M" + std::to_string(c.shown));
        EXPECT_EQ(game.text(page("PreButton")), "<<");
        EXPECT_EQ(game.text(page("NextButton")), ">>");
        restart();
    }
}

TEST_F(StatusTest, TheArrowsStepToTheNeighbourThroughAFreshScreen) {
    for (const int id : {0, 1, 2, 3, 5}) hire(id, "M" + std::to_string(id));
    state().Party_List = {0, 1, 2, 3};
    enterTown();
    // Member 5 counts as standing in slot 4, so NextButton goes to 4 - 1 = 3, the second press to
    // slot 2, and PreButton from there back to 3.
    openStatus(5);
    // A member outside the party steps back to the last slot.
    ASSERT_TRUE(game.press(page("NextButton")));
    game.step();
    EXPECT_EQ(live().status_id, 3);
    EXPECT_TRUE(live().status_up);
    // A count of one shows that the old screen went away as the new one came, with no second copy
    // left on top.
    EXPECT_EQ(statusScenes(), 1);
    EXPECT_EQ(game.text(page("Name")), "M3");
    EXPECT_EQ(game.game().find<Status>()->sort_id, 3);

    ASSERT_TRUE(game.press(page("NextButton")));
    game.step();
    EXPECT_EQ(game.text(page("Name")), "M2");
    ASSERT_TRUE(game.press(page("PreButton")));
    game.step();
    EXPECT_EQ(game.text(page("Name")), "M3");
}

// A tool's call between frames (no press can come then) steps as an arrow
// does: the screen that closed itself stays until the next frame ends.
TEST_F(StatusTest, AnArrowCalledBetweenFramesSwapsTheScreenAtTheNextFrameEnd) {
    hire(0, "M0");
    hire(1, "M1");
    state().Party_List = {0, 1, -1, -1};
    enterTown();
    openStatus(0);
    ASSERT_TRUE(game.game().invokeFirst("Status", "toNextStatus"));
    // The id moves at once, but the text still read below is that of the old screen, M0, until a
    // frame has ended.
    EXPECT_EQ(live().status_id, 1);
    EXPECT_EQ(statusScenes(), 1);
    EXPECT_EQ(game.text(page("Name")), "M0");
    game.step();
    EXPECT_EQ(statusScenes(), 1);
    EXPECT_EQ(game.text(page("Name")), "M1");
    EXPECT_EQ(game.game().find<Status>()->sort_id, 1);

    // Closing alone between frames, through the screen's own switcher.
    SceneCotrol* own = game.game().find<Status>()->gameObject().getComponent<SceneCotrol>();
    ASSERT_NE(own, nullptr);
    own->deleteStatus();
    EXPECT_EQ(statusScenes(), 1);
    game.step();
    EXPECT_EQ(statusScenes(), 0);
    EXPECT_FALSE(live().status_up);
}

TEST_F(StatusTest, AStepTowardAMissingNeighbourOnlyClosesTheScreen) {
    hire(0, "Lead");
    hire(1, "Left");
    state().Party_List = {0, 1, -1, -1};
    enterTown();
    openStatus(0);
    ASSERT_TRUE(game.visible(page("PreButton")));
    // The button was made visible when the page opened, so it can still be pressed after slot 1
    // has emptied. The press therefore has to look at the party again and must not open a page for
    // -1.
    state().Party_List[1] = -1;  // the neighbour left meanwhile
    ASSERT_TRUE(game.press(page("PreButton")));
    game.step();
    EXPECT_EQ(statusScenes(), 0);
    EXPECT_FALSE(live().status_up);
    EXPECT_EQ(live().status_id, -1);
}

TEST_F(StatusTest, WithoutTheDeathCountTheDeathsLineAndItsCaptionAreHidden) {
    for (const bool shown : {true, false}) {
        hire(0, "Lead").defeat_num = 7;
        enterTown();
        // The setting has to be in place before openStatus, because the page decides what to show
        // as it opens.
        settings().DeathCountDisplay = shown;
        openStatus(0);
        EXPECT_EQ(game.visible(page("defeat_num")), shown);
        EXPECT_EQ(game.visible(page("defeat_numLabel")), shown);
        // The setting only hides the line; its text is written in both cases.
        EXPECT_EQ(game.text(page("defeat_num")), "7");
        EXPECT_TRUE(game.visible(page("rechange_num")));
        EXPECT_TRUE(game.visible(page("HPLabel")));
        restart();
    }
}

TEST_F(StatusTest, AgeAndBirthdayStandInTheirCaptionsInEitherLanguage) {
    for (const int language : {0, 1}) {
        CharacterSave& hero = hire(0, "Lead");
        hero.AGE = 25;
        hero.birth_month = 4;
        hero.birth_date = 3;
        enterTown();
        settings().language_id = language;
        openStatus(0);
        // The unit follows the number without a space, so the caption itself carries the value.
        EXPECT_EQ(game.text(page("AGELabel")), language == 0 ? "25才" : "25old");
        // Month and day are padded to two digits, so 4 and 3 give 04/03.
        EXPECT_EQ(game.text(page("BIRTHLabel")), "04/03" + DataName::getLabel(language, 2, 141));
        EXPECT_EQ(game.text(page("HPLabel")), "HP");
        EXPECT_EQ(game.text(page("EquipAllButton")), language == 0 ? "最強装備" : "Strongest equip");
        EXPECT_EQ(game.text(page("ab_defenceLabel")), language == 0 ? "絶対防御" : "Absolute defense");
        EXPECT_EQ(game.text(page("ab_defence")), "0");
        restart();
    }
}

TEST_F(StatusTest, ForgedPiecesCarryTheirLevelAndTheOtherLinesNone) {
    CharacterSave& hero = hire(0, "Lead");
    hero.weapon = 3;
    hero.armor = 2;
    hero.head = 1;
    hero.item = 1;
    hero.magic = 1;
    hire(1, "Bare");
    state().Party_List = {0, 1, -1, -1};
    // The mark depends on whether the map has an entry for the piece, not on the level being above
    // zero: weapon 3 gets +3, armor 2 gets +0, and head 1, which has no entry, gets none. The
    // level 5 under key 0 is there to prove that bare hands ignore it.
    state().weapon_level_list = {{0, 5}, {3, 3}};
    state().armor_level_list = {{0, 0}, {2, 0}};
    state().head_level_list = {{0, 0}};
    state().leg_level_list = {{0, 0}};
    enterTown();
    openStatus(0);
    EXPECT_EQ(game.text(page("weapon")), DataWeapon::getWeaponData(0, 3)[2] + "+3");
    EXPECT_EQ(game.text(page("armor")), DataArmor::getArmorData(0, 2)[2] + "+0");  // present at level 0
    EXPECT_EQ(game.text(page("head")), DataHead::getHeadData(0, 1)[2]);
    EXPECT_EQ(game.text(page("item")), DataItems::getItemData(0, 1)[2]);
    EXPECT_EQ(game.text(page("magic")), DataMagic::getMagicData(0, 1)[2]);
    // The page of member 0 is still open here, so this also covers going straight from one member
    // to another.
    game.game().find<SceneCotrol>()->ToStatus(1);
    game.step();
    EXPECT_EQ(game.text(page("weapon")),
              DataWeapon::getWeaponData(0, 0)[2]);  // bare hands, whatever the map says
    EXPECT_EQ(game.text(page("GOLD")), std::to_string(state().gold));
}

TEST_F(StatusTest, TheJobListShowsJobsWithPointsAndMarksAJobUp) {
    CharacterSave& hero = hire(0, "Lead");
    hero.job_level_Keys = {0, 1};
    hero.job_level_Vals = {2, 1};
    // Job 2 is open and has a points entry, but the entry is 0, so it must produce no line.
    hero.job_point_Keys = {0, 1, 2};
    hero.job_point_Vals = {50, 3, 0};
    hire(1, "Fresh");
    state().open_job_list = {{0, 1}, {1, 1}, {2, 1}};
    enterTown();
    openStatus(0);
    EXPECT_FALSE(game.visible("Status/JobPanel"));
    ASSERT_TRUE(game.press(page("JobButton")));
    EXPECT_TRUE(game.visible("Status/JobPanel"));
    // Builds the expected text of one job: name, level, points held against points needed, an
    // optional mark, then the skill. The need is 10 x level² + 10, so job 1 at level 1 needs 20
    // and its 3 points earn no mark.
    const auto entry = [](int job, int level, int points, bool up) {
        const JobRecord skill = DataJob::getSkillData(0, job);
        return DataJob::getJobData(0, job)[2] + DataName::getLabel(0, 2, 7) + std::to_string(level) + "(" +
               std::to_string(points) + "/" + std::to_string(10 * level * level + 10) + ")" +
               (up ? DataName::getLabel(0, 2, 73) : "") + "\n→[" + skill[2] + "]" + skill[3] + skill[4] +
               "\n";
    };
    // 10 x 2² + 10 = 50 points raise job 0; job 2 has none and is left out.
    EXPECT_EQ(game.text("Status/JobPanel/JobList"), entry(0, 2, 50, true) + entry(1, 1, 3, false));
    ASSERT_TRUE(game.press("Status/JobPanel/JobCloseButton"));
    EXPECT_FALSE(game.visible("Status/JobPanel"));

    game.game().find<SceneCotrol>()->ToStatus(1);
    game.step();
    EXPECT_EQ(game.text("Status/JobPanel/JobList"), "");
}

TEST_F(StatusTest, TheStatsAreThoseBeforeTheRecomputeAndTheCombatValuesThoseAfter) {
    hire(0, "Lead");
    enterTown();
    openStatus(0);
    Character& sheet = member(0).chara;
    // Both values are saved before the sheet is spoiled below, since the recompute overwrites the
    // spoiled ones.
    const std::string total = std::to_string(sheet.TOTAL);
    const std::string attack = game.text(page("attack_power"));
    sheet.TOTAL = 999;
    sheet.attack_power = -5;
    // One call writes the stats, recomputes the member and then writes the combat values. So 999
    // still reaches the page, while the -5 is replaced before it can be shown.
    game.game().find<Status>()->setStatus();
    EXPECT_EQ(game.text(page("Total")), "999");
    EXPECT_EQ(game.text(page("attack_power")), attack);
    // The second call starts from the recomputed sheet, so the total returns to its saved value.
    game.game().find<Status>()->setStatus();
    EXPECT_EQ(game.text(page("Total")), total);
}

TEST_F(StatusTest, ThePageIsWrittenAgainALittleOverASecondOfScaledTimeLater) {
    hire(0, "Lead");
    enterTown();
    openStatus(0);
    Character& sheet = member(0).chara;
    const std::string before = game.text(page("HP"));
    sheet.HP = 42;
    // The change must stay unseen for 50 frames and be seen by frame 65, which brackets the
    // interval without fixing its exact frame.
    game.step(50);
    EXPECT_EQ(game.text(page("HP")), before);
    game.step(15);
    EXPECT_EQ(game.text(page("HP")), "42/" + std::to_string(sheet.MAX_HP));

    // Twice the time scale: half the frames.
    game.game().setTimeScale(2.0f);
    game.step(2);
    sheet.HP = 41;
    // At double scale these 28 frames count for 56, and together with the 2 before them for 60,
    // enough for the next write where normal scale would still be waiting.
    game.step(28);
    EXPECT_EQ(game.text(page("HP")), "41/" + std::to_string(sheet.MAX_HP));

    // Once the open flag is down no page write runs, though the scene lives on a frame.
    game.game().setTimeScale(1.0f);
    live().status_up = false;
    sheet.HP = 40;
    // 70 frames are more than one interval at normal scale, so a write still running would have
    // put 40 on the page.
    game.step(70);
    EXPECT_EQ(game.text(page("HP")), "41/" + std::to_string(sheet.MAX_HP));
}

TEST_F(StatusTest, AnIdWithNoLiveMemberShowsNothingAndEveryButtonIsHarmless) {
    hire(0, "Lead");
    enterTown();
    // One id lies below the range of the roster and the other has no member behind it; both must
    // be caught before a member is looked up.
    for (const int id : {-1, 10}) {
        openStatus(id);
        EXPECT_EQ(game.text(page("Name")), "");
        EXPECT_EQ(game.text(page("HP")), "");
        // The count is taken after the page opened, so any store made by the three buttons would
        // show as a difference.
        const int flushes = memory().flushCount();
        ASSERT_TRUE(game.press(page("EquipAllButton")));
        ASSERT_TRUE(game.press(page("EquipDelALLButton")));
        ASSERT_TRUE(game.press(page("JobButton")));
        // 1.5 seconds outlast the rewrite interval, so the timed write has to cope with the absent
        // member too.
        game.advance(1.5f);
        EXPECT_EQ(memory().flushCount(), flushes);
        EXPECT_EQ(game.text(page("Name")), "");
    }
}

}  // namespace
