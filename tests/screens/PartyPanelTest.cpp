/*
 * Checks the figures the party panel computes and writes on the battle stage. The fixture cases
 * set the party and the records, start the stage, adjust live members and then press the open
 * button, so the moment of a change decides whether the sheet sees it: speeds and deaths count up
 * to the press, the grade and points are fixed at the start. Two further cases build a tiny scene
 * of their own, for an empty party and for a panel that has no sheet.
 */
#include "tests/adventure/StageFixture.h"

#include "screens/PartyPanelScript.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCount.h"
#include "tables/rules/DataJob.h"
#include "tables/text/DataName.h"

namespace {

using stage_test::Member;
using stage_test::StageTest;

// The party panel on the battle stage, opened through its button.
class PartyPanelTest : public StageTest {
protected:
    PartyPanelTest() { quietStage(); }
    std::string sheet(const std::string& child) {
        return game.text("Canvas/PartyPanel/PartyStatusPanel/" + child);
    }
    void open() { ASSERT_TRUE(game.press("Canvas/PartyPanel/OpenButton")); }
};

TEST_F(PartyPanelTest, ThePartySpeedIsTheFlooredMeanHeldAtFourThenRaisedByOrbitalKnights) {
    const struct {
        std::vector<float> speeds;
        int knights;
        float expected;
        const char* shown;
    } cases[] = {
        {{2.0f, 2.5f, 2.9f}, 0, 2.4f, "2.4"},
        {{2.0f, 2.5f, 2.9f}, 1, 2.4f * 1.1f, "2.64"},
        {{4.3f, 4.4f, 4.4f, 4.38f}, 0, 4.0f, "4"},
        {{4.3f, 4.4f, 4.4f, 4.38f}, 4, 5.6f, "5.6"},
        {{2.55f}, 0, 2.5f, "2.5"},
    };
    for (const auto& c : cases) {
        std::vector<Member> party = stage_test::fourFighters();
        party.resize(c.speeds.size());
        setParty(party);
        startStage();
        // The speeds go into the live members after the stage has started and before the panel
        // opens, which is when the mean is taken.
        for (std::size_t k = 0; k < c.speeds.size(); ++k)
            member(static_cast<int>(k))->chara.move_speed = c.speeds[k];
        // The list maps a job to its head count, and entry 14 is the one that raises the speed. It
        // is written by hand, so the party needs no real knights; the four of job 1 leave the
        // speed as it is.
        TO->party_jobs_list = {{1, 4}};
        if (c.knights > 0) TO->party_jobs_list[14] = c.knights;
        open();
        EXPECT_TRUE(game.visible("Canvas/PartyPanel/PartyStatusPanel"));
        EXPECT_FLOAT_EQ(game.game().find<PartyPanelScript>()->party_speed, c.expected);
        EXPECT_EQ(sheet("Speed"), c.shown);
        for (std::size_t k = 0; k < c.speeds.size(); ++k) {
            const Character& sheet_of = member(static_cast<int>(k))->chara;
            EXPECT_FLOAT_EQ(sheet_of.party_speed, c.expected);
            // Each member receives the shared speed and a third of it: 2.4 gives 0.8.
            EXPECT_FLOAT_EQ(sheet_of.max_party_speed, c.expected / 3.0f);
        }
        ASSERT_TRUE(game.press("Canvas/PartyPanel/PartyStatusPanel/CloseButton"));
        EXPECT_FALSE(game.visible("Canvas/PartyPanel/PartyStatusPanel"));
    }
}

TEST_F(PartyPanelTest, ADeadMemberCountsInTheMeanButNotInTheJobs) {
    std::vector<Member> party = {{0, "Aldo", 1}, {1, "Bea", 3}, {2, "Cid", 3}};
    setParty(party);
    startStage();
    member(0)->chara.move_speed = 2.0f;
    member(1)->chara.move_speed = 2.0f;
    member(2)->chara.move_speed = 5.0f;
    // The dead member still counts in the speed: (2 + 2 + 5) / 3 is 3, while the two living ones
    // alone would give 3.5. Its job 1 is missing from the job line, which leaves the two members
    // of job 3.
    member(0)->isDeath = true;
    open();
    EXPECT_EQ(sheet("Speed"), "3");
    const std::string code = DataJob::changeJobCodeIn(0, DataJob::getJobData(0, 3)[6]);
    EXPECT_EQ(sheet("Jobs"), code + "2/");
    const JobRecord skill = DataJob::getPartySkillData(0, 3);
    // The cell holds a comma-separated list of values, and two living members of the job take the
    // second one. With a single job present, the next special line stays empty.
    const std::vector<std::string> values = tables::splitCell(skill[4], ',');
    EXPECT_EQ(sheet("Special0"), "[" + code + ":" + skill[2] + "]" + skill[3] + values[1]);
    EXPECT_EQ(sheet("Special1"), "");
}

TEST_F(PartyPanelTest, InEnglishTheJobsUseTheirCodes) {
    // The language has to be set before the stage starts. The job codes are then expected straight
    // from the table, without the conversion used for language 0.
    DSYS->language_id = 1;
    setParty({{0, "Aldo", 0}, {1, "Bea", 1}, {2, "Cid", 1}});
    startStage();
    open();
    EXPECT_EQ(sheet("Jobs"), DataJob::getJobData(1, 0)[6] + "1/" + DataJob::getJobData(1, 1)[6] + "2/");
    EXPECT_EQ(sheet("PartyTitle"), "Party Status");
}

TEST_F(PartyPanelTest, RecordsAndMoneyShowAsPlainDigitsAndOptionalLinesFollowTheSettings) {
    DO->gold = 1234567;
    DO->crystal = 88;
    DO->coin = 15;
    DO->defeat_num = 4321;
    DO->wipeout_num = 3;
    DO->max_slime_defeat = 77;
    DSYS->DeathCountDisplay = false;
    startStage();
    open();
    EXPECT_EQ(sheet("GOLD"), "1234567G");
    EXPECT_EQ(game.text("Canvas/PartyPanel/GoldPanel/GoldText"), "1234567G");
    EXPECT_EQ(sheet("CRY"), "88");
    EXPECT_EQ(sheet("COIN"), "15");
    EXPECT_EQ(sheet("DEFEAT"), "4321");
    EXPECT_FALSE(game.visible("Canvas/PartyPanel/PartyStatusPanel/wipeout_num"));
    EXPECT_FALSE(game.visible("Canvas/PartyPanel/PartyStatusPanel/wipeout_numLabel"));
    EXPECT_FALSE(game.visible("Canvas/PartyPanel/PartyStatusPanel/SlimeCount"));
    EXPECT_EQ(sheet("CloseButton"), DataName::getLabel(0, 2, 19));

    // The counts 3 and 77 were already there while the lines were hidden, so it is these settings
    // that bring the lines out and not a count above zero. The stage is started again for them to
    // take effect.
    DSYS->DeathCountDisplay = true;
    DO->invest_list[10] = 1;
    startStage();
    open();
    EXPECT_TRUE(game.visible("Canvas/PartyPanel/PartyStatusPanel/wipeout_num"));
    EXPECT_EQ(sheet("wipeout_num"), "3");
    EXPECT_TRUE(game.visible("Canvas/PartyPanel/PartyStatusPanel/SlimeLabel"));
    EXPECT_EQ(sheet("SlimeCount"), "77");
}

TEST_F(PartyPanelTest, TheGradeAndPointsAreWrittenOnceWhenTheScreenOpens) {
    DO->count_class = 2;
    startStage();
    // Both changes fall between the start of the stage and the press. The sheet still shows grade
    // 2 and 0 points, so opening the panel does not write these two again.
    DO->count_class = 5;
    DO->area_clear_list0[101] = 1;
    open();
    EXPECT_EQ(sheet("Count"), DataCount::getCountData(0, 2)[2]);
    EXPECT_EQ(sheet("ADpoint"), "0");
}

TEST(PartyPanelWithoutAPartyTest, NoFilledSlotGivesSpeedZero) {
    engine::testing::TestGame game;
    registerGameComponents(game.game().registry());
    game.useAssets();
    game.addSceneJson("Panel", R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Panel","components":[{"type":"PartyPanelScript"}],"children":[
          {"name":"PartyStatusPanel","rect":{"size":[300,300]},"children":[
            {"name":"Speed","components":[{"type":"Text"}]}]}]}]}]})");
    game.load("Title");
    game.step();
    // The slots are emptied after "Title", where the data object is found, and before "Panel" is
    // loaded. With no member to average, the speed must come out as 0 and not as a division by
    // zero.
    game.game().find<DataObject>()->Party_List = {-1, -1, -1, -1};
    game.load("Panel");
    EXPECT_EQ(game.game().find<PartyPanelScript>()->party_speed, 0.0f);
    EXPECT_EQ(game.text("Canvas/Panel/PartyStatusPanel/Speed"), "0");
}

// Without PartyStatusPanel the panel script stops early: the hero's party speed stays 0, and even
// the gold text, which does exist here, keeps its "-".
TEST(PartyPanelWithoutASheetTest, APanelWithoutItsSheetComputesNoSpeed) {
    engine::testing::TestGame game;
    registerGameComponents(game.game().registry());
    game.useAssets();
    game.addSceneJson("Panel",
                      R"({"objects":[{"name":"Panel","components":[{"type":"PartyPanelScript"}],"children":[
        {"name":"GoldPanel","children":[{"name":"GoldText","components":[{"type":"Text","text":"-"}]}]}]}]})");
    game.load("Title");
    game.step();
    game.load("Panel");
    Player* hero = game.game().find<TempObject>()->players[0].get();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->chara.party_speed, 0.0f);
    EXPECT_EQ(game.text("Panel/GoldPanel/GoldText"), "-");
}

}  // namespace
