/*
 * Checks what a stage works out when it starts: limits, goal, spawn interval, bosses, flags,
 * counters and first texts. Tests change table cells, the slot (DO) or the live state (TO), call
 * startStage, and read the fields and screen texts that result. The inputs must be in place before
 * that call, because the stage derives its values from them as it starts. Random draws are
 * scripted where a boss depends on them. The last tests follow a stage's growth rune into the
 * experience a fighter gains.
 */
#include "tests/adventure/StageFixture.h"

#include "tables/text/DataName.h"

namespace {

using stage_test::Member;
using stage_test::StageTest;
using GameStageSetupTest = StageTest;

// Kind 7 is the odd one out: ten seconds, a single enemy whatever column 26 says, and a visible
// clock. The other kinds listed get 3600 s, the column's count and no clock.
TEST_F(GameStageSetupTest, TheAreaKindSetsTheTimeLimitTheEnemyCountAndTheClock) {
    const struct {
        int kind;
        float limit;
        int enemies;  // column 26 is 50 on this stage
        bool clock_shown;
    } cases[] = {
        {7, 10.0f, 1, true}, {0, 3600.0f, 50, false}, {5, 3600.0f, 50, false}, {6, 3600.0f, 50, false}};
    for (const auto& c : cases) {
        enter(101, 0);
        areaCell(4) = std::to_string(c.kind);
        const GameStage& s = startStage();
        EXPECT_EQ(s.endTimeBase, c.limit) << c.kind;
        EXPECT_EQ(s.outTime, c.limit) << c.kind;
        EXPECT_EQ(s.enemy_stage_max_num, c.enemies) << c.kind;
        EXPECT_EQ(game.visible("Canvas/PastTime"), c.clock_shown) << c.kind;
    }
}

// A length of 7.5 rounds to 8 and doubles to 16. The investment adds 10, giving 26, but only on
// kind 5: the same investment on kind 0 leaves 16. The walking limit lies 1.1 past the goal.
TEST_F(GameStageSetupTest, TheGoalStandsAtTwiceTheRoundedLengthPlusTheTerritoryExtension) {
    const struct {
        int kind;
        bool invested;
        int goal;
    } cases[] = {{5, true, 26}, {5, false, 16}, {0, true, 16}};
    for (const auto& c : cases) {
        enter(101, 0);
        areaCell(4) = std::to_string(c.kind);
        stageCell(3) = "7.5";
        // The slot lasts through the loop, so the investment of the case before has to go first.
        DO->invest_list.erase(2);
        if (c.invested) DO->invest_list[2] = 1;
        const GameStage& s = startStage();
        EXPECT_EQ(s.last_step, c.goal);
        EXPECT_EQ(s.base_end_limit_position, static_cast<float>(c.goal));
        EXPECT_FLOAT_EQ(s.end_limit_position, c.goal + 1.1f);
        EXPECT_FLOAT_EQ(s.start_limit_position, -3.6f);
        EXPECT_EQ(s.PointEnd->position().x, static_cast<float>(c.goal));
        EXPECT_EQ(s.PointStart->position().x, -2.5f);
    }
}

TEST_F(GameStageSetupTest, TheBossComesOnceTheLeaderPassesItsStepBeforeTheGoal) {
    quietStage();
    stageCell(3) = "7.5";
    stageCell(4) = "2";
    stageCell(29) = "5";
    GameStage& s = startStage();
    EXPECT_EQ(s.last_step, 16);
    // Column 29 counts back from the goal: 16 - 5 = 11.
    EXPECT_EQ(s.boss_step, 11);
    // Standing exactly on the boss step is not enough. At 11.2 the leader is past it, and the boss
    // appears five units ahead, at 16.2.
    walkLeaderTo(11.0f);
    game.step();
    EXPECT_FALSE(s.bossOut1);
    walkLeaderTo(11.2f);
    game.step();
    EXPECT_TRUE(s.bossOut1);
    ASSERT_EQ(enemies().size(), 1u);
    EXPECT_TRUE(enemies()[0]->isBoss);
    EXPECT_FLOAT_EQ(enemies()[0]->gameObject().position().x, 16.2f);
}

// Ten points of rune 5 take 0.3 s off an interval of 2.0, and ten of rune 9 add as much. Very
// short intervals are held up by a floor: 199 points of rune 5 on 3.0 still leave 0.4. Two
// fighters of job 9 take a fifth off, and they do so after the floor, since 0.1 ends at 0.32,
// which is 0.4 x 0.8. The row with 200 points shows that the last point lowers the result to 0.3.
TEST_F(GameStageSetupTest, TheSpawnIntervalFollowsRunesDifficultyAndTheJobNine) {
    const struct {
        const char* interval;
        int rune05;
        int rune09;
        int difficulty;
        int playboys;
        float expected;
    } cases[] = {
        {"2.0", 10, 0, 0, 0, 1.7f},  {"5.0", 200, 0, 0, 0, 0.3f}, {"0.05", 0, 0, 7, 0, 0.12f},
        {"2.0", 0, 10, 0, 0, 2.3f},  {"1.0", 0, 0, 0, 2, 0.8f},   {"0.1", 0, 0, 0, 2, 0.32f},
        {"3.0", 199, 0, 0, 0, 0.4f},
    };
    for (const auto& c : cases) {
        std::vector<Member> party = stage_test::fourFighters();
        // The extra jobs start at the second place, so the leader keeps his own.
        for (int k = 0; k < c.playboys; ++k) party[static_cast<std::size_t>(k + 1)].job = 9;
        setParty(party);
        enter(101, 0);
        stageCell(5) = c.interval;
        DO->rune_list = {{5, c.rune05}, {9, c.rune09}};
        TO->game_level = c.difficulty;
        const GameStage& s = startStage();
        EXPECT_FLOAT_EQ(s.enemy_sporn_time_base, c.expected) << c.interval << " " << c.rune05;
    }
}

TEST_F(GameStageSetupTest, DifficultyAndTheSmokeRuneAddEnemies) {
    TO->game_level = 6;
    DO->rune_list = {{4, 3}};
    stageCell(26) = "50";
    // The total fits 50 from the column, ten for each of the six difficulty levels and three for
    // the rune: 50 + 60 + 3 = 113.
    EXPECT_EQ(startStage().enemy_stage_max_num, 113);
}

// Sets up what a parade needs: a request naming the very area that is entered, and an earlier
// clear of that area. The outing counter starts at 40 so that its reset can be seen.
class MonsterParadeTest : public StageTest {
protected:
    MonsterParadeTest() {
        enter(101, 1);  // its own boss is enemy 1
        TO->monst_parade_stage = 101;
        DO->area_clear_list[101] = 3;
        DO->monst_out = 40;
    }
};

// Days 3, 12 and 25 bring bosses of their own, while day 8 keeps the stage's boss 1. A draw of 60
// still counts and 61 does not: on day 3 it leaves boss 1 and 50 enemies. The count doubles to 100
// only when the draw counts and the boss that results was defeated before, as on day 12 with boss
// 106.
TEST_F(MonsterParadeTest, AParadeSpawnsFastAndItsDateBossFollowsTheDayOfTheMonth) {
    const struct {
        int date;
        int draw;
        bool defeated_before;
        int boss;
        int enemies;
    } cases[] = {
        {3, 0, false, 91, 50}, {12, 60, true, 106, 100}, {25, 0, false, 109, 50},
        {8, 0, true, 1, 100},  {8, 0, false, 1, 50},     {3, 61, true, 1, 50},
    };
    for (const auto& c : cases) {
        // Starting the stage uses the request up and leaves -1, so each case has to ask for the
        // parade again.
        TO->monst_parade_stage = 101;
        DO->date = c.date;
        // Replacing the whole list forgets the boss defeated in the case before.
        DO->enemy_defeat_list = {{0, 0}};
        if (c.defeated_before) DO->enemy_defeat_list[c.boss] = 2;
        engine::Random::game().scriptInts({c.draw});
        const GameStage& s = startStage();
        EXPECT_TRUE(s.isMonstParade);
        EXPECT_FLOAT_EQ(s.enemy_sporn_time_base, 0.4f);
        EXPECT_EQ(s.boss_no, c.boss) << c.date;
        EXPECT_EQ(s.enemy_stage_max_num, c.enemies) << c.date;
        EXPECT_EQ(TO->monst_parade_stage, -1);
        EXPECT_EQ(DO->monst_out, 0);
        EXPECT_NE(bottomLog().find(DataName::getComment(0, 13, 13)), std::string::npos);
    }
}

// The scripted 0 would bring boss 91 on day 3. With rune 6 set it is still waiting at the end,
// which shows that no draw was made, and the earlier defeat of boss 1 does not double the enemies.
TEST_F(MonsterParadeTest, TheAmuletKeepsTheStagesBossAndDrawsNothing) {
    DO->date = 3;
    DO->rune_list = {{6, 1}};
    DO->enemy_defeat_list[1] = 5;
    engine::Random::game().scriptInts({0});
    const GameStage& s = startStage();
    EXPECT_TRUE(s.isMonstParade);
    EXPECT_EQ(s.boss_no, 1);
    EXPECT_EQ(s.enemy_stage_max_num, 50);
    EXPECT_EQ(engine::Random::game().scriptedIntsLeft(), 1u);
}

TEST_F(MonsterParadeTest, NoParadeOnAnAreaNeverClearedOrOfAnotherKind) {
    DO->area_clear_list.erase(101);
    EXPECT_FALSE(startStage().isMonstParade);
    // A start without a parade leaves the request standing.
    EXPECT_EQ(TO->monst_parade_stage, 101);
    // The clear is put back so that the area's kind alone keeps the parade away in the second
    // half.
    DO->area_clear_list[101] = 1;
    enter(101, 1);
    areaCell(4) = "6";
    EXPECT_FALSE(startStage().isMonstParade);
}

// The odds start from 100 less the clears, so 10 clears give 90. Each of four job 0 fighters takes
// off 2 (82), five points of rune 8 take off 5 (85), and a negative rune 8 counts as none. Clears
// alone stop at 2, as 99 show, but bonfire touches at 2 each can go below that: 45 of them bring
// 90 to 0. Rune 6 adds 10 a point even in debug mode, where the rest is 0, so three points give
// 30.
TEST(RareBossOddsTest, OddsFollowClearsJobsRunesTheDayAndTheBonfire) {
    const struct {
        int clears;
        int job00;
        int rune06;
        int rune08;
        bool first_of_month;
        bool debug;
        int fire_touch;
        int odds;
    } cases[] = {
        {10, 0, 0, 0, false, false, 0, 90},   {10, 0, 0, 0, false, false, 45, 0},
        {10, 0, 20, 0, false, false, 0, 290}, {60, 0, 0, 0, true, false, 0, 2},
        {99, 0, 0, 0, false, false, 0, 2},    {10, 4, 0, 0, false, false, 0, 82},
        {10, 0, 0, 5, false, false, 0, 85},   {10, 0, 0, -5, false, false, 0, 90},
        {10, 0, 0, 0, false, true, 0, 0},     {10, 0, 3, 0, false, true, 0, 30},
        {10, 0, 0, 0, false, false, 3, 84},
    };
    for (const auto& c : cases) {
        // The function takes the touches by reference and sets them to 0, so it gets a copy of the
        // case's value.
        int touches = c.fire_touch;
        EXPECT_EQ(rareBossOdds(c.clears, c.job00, c.rune06, c.rune08, c.first_of_month, c.debug, touches),
                  c.odds)
            << c.clears << " " << c.fire_touch;
        EXPECT_EQ(touches, 0);
    }
    // Smaller odds mean more marks. The upper end of a band still belongs to it: 80 gives two
    // marks and 81 gives one.
    EXPECT_EQ(rareBossHint(5), "??????");
    EXPECT_EQ(rareBossHint(20), "?????");
    EXPECT_EQ(rareBossHint(40), "????");
    EXPECT_EQ(rareBossHint(60), "???");
    EXPECT_EQ(rareBossHint(80), "??");
    EXPECT_EQ(rareBossHint(81), "?");
}

// Ten clears on an ordinary day put the odds at 90, which 45 bonfire touches bring to exactly 0.
class RareBossTest : public StageTest {
protected:
    RareBossTest() {
        enter(101, 2);  // boss 2, rare boss 67
        stageCell(22) = "";
        DO->area_clear_list[101] = 10;
        DO->date = 8;
    }
};

TEST_F(RareBossTest, ADrawOfZeroBringsTheRareBossAndTheBonfireCanMakeItCertain) {
    engine::Random::game().scriptInts({1});
    // A pointer, because every start returns another stage and a reference could not be moved on
    // to it.
    GameStage* s = &startStage();
    EXPECT_FALSE(s->isRare);
    EXPECT_EQ(s->boss_no, 2);

    // Odds of 0 make the rare boss certain, so no draw is scripted here, and the touches are
    // spent.
    TO->fire_touch = 45;
    s = &startStage();
    EXPECT_TRUE(s->isRare);
    EXPECT_EQ(s->boss_no, 67);
    EXPECT_EQ(TO->fire_touch, 0);

    DO->isDebug = true;
    s = &startStage();
    EXPECT_TRUE(s->isRare);
    EXPECT_EQ(s->rare_enemy_per, 10);
}

// With column 28 at -1 there is no rare boss to bring at this difficulty. The odds are then not
// worked out, and the 45 touches stay for a later stage.
TEST_F(RareBossTest, AtDifficultyFiveTheOtherRareBossColumnCounts) {
    TO->game_level = 5;
    stageCell(28) = "-1";
    TO->fire_touch = 45;
    const GameStage& s = startStage();
    EXPECT_FALSE(s.isRare);
    EXPECT_EQ(TO->fire_touch, 45);
}

// Odds of 42 fall in the band from 41 to 60, which shows three marks. The scripted 1 keeps the
// rare boss itself away.
TEST_F(RareBossTest, FourAdventurersShowTheOddsAsQuestionMarksThreeDoNot) {
    std::vector<Member> party = stage_test::fourFighters();
    for (Member& m : party) m.job = 0;
    DO->area_clear_list[101] = 50;  // 100 - 50 - 8 = 42
    setParty(party);
    engine::Random::game().scriptInts({1});
    GameStage* s = &startStage();
    EXPECT_EQ(s->Job00, 4);
    EXPECT_NE(bottomLog().find("???"), std::string::npos);
    // A search for three marks would also match a longer row, so four are ruled out separately.
    EXPECT_EQ(bottomLog().find("????"), std::string::npos);

    party[3].job = 1;
    setParty(party);
    engine::Random::game().scriptInts({1});
    s = &startStage();
    // Three fighters of job 0 count as none: the field holds 0, not 3, and the hint goes with it.
    EXPECT_EQ(s->Job00, 0);
    EXPECT_EQ(bottomLog().find("?"), std::string::npos);
}

// The changes come exactly at levels 200 and 500, so 199 still gives the first enemy.
TEST_F(GameStageSetupTest, TheLeadersLevelPicksTheRareEnemyAndJobFifteenRaisesItsOdds) {
    for (const auto& [level, rare] : {std::pair{199, 107}, {200, 173}, {500, 174}}) {
        std::vector<Member> party = stage_test::fourFighters();
        party[0].level = level;
        setParty(party);
        EXPECT_EQ(startStage().rare_enemy_no, rare) << level;
    }
    std::vector<Member> party = stage_test::fourFighters();
    for (Member& m : party) m.job = 15;
    setParty(party);
    const GameStage& s = startStage();
    EXPECT_EQ(s.Job15, 4);
    EXPECT_EQ(s.rare_enemy_per, 1720);
}

// The flag is decided on stage 0 only. Stage 1 is tried with the flag wrong in both directions,
// and neither value is corrected.
TEST_F(GameStageSetupTest, APartyOfOneOnTheFirstStageIsSoloLaterStagesKeepTheFlag) {
    setParty({{0, "Aldo"}});
    TO->isSolo = false;
    enter(101, 0);
    startStage();
    EXPECT_TRUE(TO->isSolo);
    TO->isSolo = false;
    enter(101, 1);
    startStage();
    EXPECT_FALSE(TO->isSolo);
    setParty(stage_test::fourFighters());
    TO->isSolo = true;
    enter(101, 1);
    startStage();
    EXPECT_TRUE(TO->isSolo);
}

// The ghost ship must run first, while the store holds no slot yet. Valhalla's save then writes
// the whole slot, which takes the ship's earlier reset along with it.
TEST_F(GameStageSetupTest, TheGhostShipResetsItsCounterInMemoryAndValhallaSavesAtOnce) {
    DO->stray_ship_out = 7;
    DO->valhara_out = 900;
    enter(606, 0);
    startStage();
    EXPECT_EQ(DO->stray_ship_out, 0);
    EXPECT_FALSE(game.store().has("DATAKEY0"));

    enter(112, 0);
    startStage();
    EXPECT_EQ(DO->valhara_out, 0);
    const std::string stored = game.store().getText("DATAKEY0", "");
    EXPECT_NE(stored.find("\"valhara_out\":0"), std::string::npos);
    EXPECT_NE(stored.find("\"stray_ship_out\":0"), std::string::npos);
}

TEST_F(GameStageSetupTest, TheStageRunsAtThirtyFramesAndAtTheStoredSpeed) {
    DO->game_speed = 1.5f;
    startStage();
    EXPECT_EQ(game.game().targetFrameRate(), 30);
    EXPECT_EQ(game.game().timeScale(), 1.5f);
    EXPECT_TRUE(TO->isGAMESTAGE);
    EXPECT_FALSE(TO->AREA_CLEAR);
    EXPECT_EQ(DO->last_go_to_area, 101);
}

// Levels that act as factors are turned into one plus a hundredth per point, so 50 becomes 1.5 and
// 25 becomes 1.25. The others stay whole numbers.
TEST_F(GameStageSetupTest, RuneValuesAreReadOnceAndALevelBelowZeroCountsAsNone) {
    DO->rune_list = {{10, 30}, {12, 15}, {14, 50}, {22, 25}, {7, -4}};
    const GameStage& s = startStage();
    EXPECT_EQ(s.Rune10, 30);
    EXPECT_EQ(s.Rune12, 15);
    EXPECT_FLOAT_EQ(s.Rune14f, 1.5f);
    EXPECT_FLOAT_EQ(s.Rune22f, 1.25f);
    EXPECT_EQ(s.Rune07, 0);
}

TEST_F(GameStageSetupTest, TheScreenOpensWithItsFirstTexts) {
    startStage();
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), TO->stage_data_record[2]);
    EXPECT_EQ(game.text("Canvas/UnderPanel/ZoomPanel/ZoomComment"), "画面表示");
    EXPECT_EQ(game.text("Canvas/UnderPanel/ZoomPanel/ZoomText"), "6");
    EXPECT_EQ(game.text("Canvas/UnderPanel/SPButton/SPText"), "全ON");
    EXPECT_EQ(game.text("Canvas/UnderPanel/AttackButton"), "全OFF");
    EXPECT_EQ(game.text("Canvas/UnderPanel/AUTOButton0"), "手動\nON");
    EXPECT_EQ(game.text("Canvas/UnderPanel/AUTOButton3"), "ボス\nOFF");
    EXPECT_EQ(bottomLog(), DataName::getComment(0, 13, 7));
    EXPECT_FALSE(game.visible("Canvas/LeftComment"));
    EXPECT_FALSE(game.visible("Canvas/RightComment"));
    EXPECT_FALSE(game.visible("Canvas/LeftMove"));
    EXPECT_FALSE(game.visible("Canvas/SpeedButton"));
    // The step counter is filled in by the running stage, so it is read only after a frame.
    game.step();
    EXPECT_EQ(game.text("Canvas/TopPanel/Steps"), "0/20ステップ");
}

// A stage started without the system settings (a scene loaded out of turn)
// runs nothing rather than read settings that are not there.
TEST_F(GameStageSetupTest, WithoutTheSystemSettingsTheStageDoesNotRun) {
    DSYS->setEnabled(false);
    startStage();
    EXPECT_TRUE(game.logContains("GameStage: no system settings, slot state or live state"));
    EXPECT_FALSE(TO->isGAMESTAGE);
    game.advance(3.0f);  // the stage's waves come every few seconds when it runs
    EXPECT_TRUE(enemies().empty());
}

// The start copies the coin switch into the bless in both directions, so a bless left from the
// stage before does not last.
TEST_F(GameStageSetupTest, TheBlessIsArmedByTheCoinAndAnnounced) {
    TO->isUseCoin = true;
    startStage();
    EXPECT_TRUE(TO->isBless);
    EXPECT_NE(bottomLog().find(DataName::getComment(0, 13, 18)), std::string::npos);
    TO->isUseCoin = false;
    startStage();
    EXPECT_FALSE(TO->isBless);
}

}  // namespace

namespace {

using stage_test::StageTest;
using GameStageRuneTest = StageTest;

TEST_F(GameStageRuneTest, TheGrowthRuneOfTheStageRaisesEveryExperienceGain) {
    DO->rune_list = {{22, 50}};
    quietStage();
    startStage();
    // The two values the gain depends on are set after the start, so that the sum below has known
    // inputs.
    Player& hero = leader();
    hero.chara.EXP = 0;
    hero.chara.rechange_max_level = 1;
    hero.setPlakerExp(10);
    // ceil(1.5 x 10) = 15, then the rebirth factor 1.002: 16.
    EXPECT_EQ(hero.chara.EXP, 16);
}

// Only the rebirth factor is left here: 10 x 1.002 = 10.02, rounded up to 11.
TEST(PlayerExperienceWithoutAStageTest, WithoutAStageTheGrowthRuneStepIsSkipped) {
    engine::testing::TestGame game;
    registerGameComponents(game.game().registry());
    game.useAssets();
    game.load("Title");
    game.step();
    TempObject* TO = game.game().find<TempObject>();
    TO->setTempPlayers(1);
    Player* hero = TO->players[0].get();
    ASSERT_NE(hero, nullptr);
    hero->isDefeat = false;  // a free record has no hit points
    hero->chara.EXP = 0;
    hero->chara.rechange_max_level = 1;
    hero->setPlakerExp(10);
    EXPECT_EQ(hero->chara.EXP, 11);
}

}  // namespace
