/*
 * Exercises what changes a character sheet over time: level gains and losses, job levels gained at
 * rests, spell permission, returned equipment, proficiency counters, regeneration and the floating
 * texts that report them. Most tests take a sheet from member(), set the fields that matter, call
 * one method and compare the sheet with the saved record, the slot state DO or the texts on
 * screen. Random results are scripted just before the call that draws them. DO outlives the single
 * sheets, so tests that loop over cases set its lists anew in each round.
 */
#include <gtest/gtest.h>

#include "SheetFixture.h"
#include "battle/FloatingText.h"
#include "core/Colors.h"
#include "engine/scene/GameObject.h"

namespace {

using sheet_test::SheetTest;

class CharacterGrowthTest : public SheetTest {};

// The total starts at nine stats of 1. The growth row adds 3 and the single draw 1, which makes
// 13.
TEST_F(CharacterGrowthTest, LevelUpGrowsRecomputesSavesAndAnnounces) {
    Character c = member();
    c.job_id = 1;  // growth row 2 strength, 1 vitality
    c.setTotal();
    engine::Random::game().scriptInts({3});  // the one draw lands on agility
    c.levelUp();
    EXPECT_EQ(c.LEVEL, 2);
    EXPECT_EQ(c.TOTAL, 13);
    EXPECT_EQ(c.STR, 3);
    EXPECT_EQ(c.VIT, 2);
    EXPECT_EQ(c.AGI, 2);
    EXPECT_EQ(c.MAX_HP, 21);  // ceil(1.3 x (2 + 4 + 10))
    EXPECT_EQ(CO->getCharacterSave(1).LEVEL, 2);
    EXPECT_EQ(CO->getCharacterSave(1).chara_name, "Rell");
    EXPECT_EQ(floatingTexts(), (std::vector<std::string>{"LEVEL UP"}));
    EXPECT_EQ(floatingColor(), Colors::Orange);
}

TEST_F(CharacterGrowthTest, AdventurersDrawThreeMorePointsAndTheCapHoldsTheLevel) {
    // This sheet keeps job 0, which has no growth row. The three points a fighter gets from the
    // row come from extra draws instead, so both jobs end at 13.
    Character c = member();
    c.setTotal();
    c.levelUp();
    EXPECT_EQ(c.TOTAL, 13);  // four draws, no growth row

    Character top = member(600);
    // Nine stats of 600 make 5400. At level 1000 neither the level nor the total moves.
    top.LEVEL = 1000;
    top.setTotal();
    top.levelUp();
    EXPECT_EQ(top.LEVEL, 1000);
    EXPECT_EQ(top.TOTAL, 5400);
}

TEST_F(CharacterGrowthTest, OnlyAPlayboyLosesALevelButEveryoneIsAnnounced) {
    struct Case {
        int job_id;
        int level_after;
        int total_after;
    };
    // The stats set below add up to 12 + 4 x 8 + 4 x 4 = 60. Job 9 drops to 41, while job 1 keeps
    // all 60 points. The saved level is checked for both, because the record is written even when
    // no level is lost.
    for (const Case k : {Case{9, 9, 41}, Case{1, 10, 60}}) {
        SCOPED_TRACE(k.job_id);
        Character c = member();
        c.job_id = k.job_id;
        c.LEVEL = 10;
        c.STR = 12;
        c.VIT = c.DEX = c.AGI = c.MAG = 8;
        c.INT = c.FAI = c.HLT = c.LUC = 4;
        c.setTotal();
        c.levelMinus();
        EXPECT_EQ(c.LEVEL, k.level_after);
        EXPECT_EQ(c.TOTAL, k.total_after);
        EXPECT_EQ(CO->getCharacterSave(1).LEVEL, k.level_after);
        EXPECT_EQ(floatingColor(), Colors::Blue);
    }
}

TEST_F(CharacterGrowthTest, TheDrainAloneNeitherRecomputesNorSaves) {
    Character c = member();
    c.setStatus(DO);
    c.LEVEL = 5;
    // A recompute at level 4 would give 4 + 2 + 10 = 16, so a 77 that survives shows that none
    // took place.
    c.MAX_HP = 77;
    c.setTotal();
    c.levelMinusAaction();
    EXPECT_EQ(c.LEVEL, 4);
    EXPECT_EQ(c.TOTAL, 9);  // every stat already at 1
    EXPECT_EQ(c.MAX_HP, 77);
    EXPECT_EQ(CO->getCharacterSave(1).LEVEL, 1);

    c.VIT = 3;
    // Losses use another stat order than gains: the same scripted 3 lands on agility in levelUp().
    engine::Random::game().scriptInts({3});  // loss order 3 is vitality
    EXPECT_TRUE(c.powerMinus());
    EXPECT_EQ(c.VIT, 2);
}

TEST_F(CharacterGrowthTest, JobPointsNeededGrowWithTheSquareOfTheLevel) {
    // The argument is the level already held and the result is what the next one needs, 10 x lv x
    // lv + 10. Level 3 therefore needs 100 points to become 4, and level 4 needs 170 to become 5.
    const int needed[] = {10, 20, 50, 100, 170, 260, 370, 500, 650, 820, 1010};
    for (int lv = 0; lv <= 10; ++lv) EXPECT_EQ(Character::checkJobLevelPoint(lv), needed[lv]) << lv;
}

TEST_F(CharacterGrowthTest, PendingJobLevelsRiseOneAtEachRest) {
    Character c = member();
    // 100 points are exactly what level 3 needs, so this also checks that reaching the limit is
    // enough.
    c.job_level = {{3, 3}};
    c.job_point = {{3, 100}};
    // The first flag tells that a job level is due or was gained, the second that a spell was
    // learned. With false as the last argument the sheet stays as it is.
    EXPECT_EQ(c.checkJobLevelUp(*DO, false), (std::array<bool, 2>{true, false}));
    EXPECT_EQ(c.getJobLevel(3), 3);  // only asked

    EXPECT_EQ(c.checkJobLevelUp(*DO, true), (std::array<bool, 2>{true, false}));
    EXPECT_EQ(c.getJobLevel(3), 4);
    EXPECT_EQ(CO->getCharacterSave(1).job_level.at(3), 4);
    EXPECT_EQ(c.checkJobLevelUp(*DO, true), (std::array<bool, 2>{false, false}));  // 170 needed for 5
    c.job_point[3] = 170;
    c.checkJobLevelUp(*DO, true);
    EXPECT_EQ(c.getJobLevel(3), 5);
}

TEST_F(CharacterGrowthTest, AFirstJobLevelCanTeachASpell) {
    Character c = member();
    // Job 3 has no level entry yet and counts as level 0, for which the next level needs 10
    // points.
    c.job_point = {{0, 0}, {3, 10}};  // a priest learns the small heal at level 1
    EXPECT_EQ(c.checkJobLevelUp(*DO, true), (std::array<bool, 2>{true, true}));
    EXPECT_EQ(c.getJobLevel(3), 1);
    EXPECT_EQ(c.getJobLevel(0), 0);                                        // 0 points do not reach level 1
    EXPECT_EQ(c.jobLevelUp(*DO, 5), (std::array<bool, 2>{false, false}));  // no points in job 5
    EXPECT_EQ(c.getJobLevel(5), 0);
}

TEST_F(CharacterGrowthTest, JobLevelsStopAtTheGuildCapYetEveryRestStillSaves) {
    struct Case {
        int guild_level;
        int cap;
    };
    for (const Case k : {Case{0, 10}, Case{2, 12}}) {
        SCOPED_TRACE(k.guild_level);
        DO->guild_level_list = {{3, k.guild_level}};
        Character c = member();
        // 5000 points cover every level up to either cap, since level 12 would need only 10 x 144
        // + 10 = 1450 for the next. Only the cap can stop the rise.
        c.job_point = {{3, 5000}};
        // Each rest gives at most one level, so 20 rests are more than enough to reach the higher
        // cap of 12.
        for (int rest = 0; rest < 20; ++rest) c.checkJobLevelUp(*DO, true);
        EXPECT_EQ(c.getJobLevel(3), k.cap);
        // Counted after the loop, so only the following rest, which gains nothing, can raise the
        // number.
        const int flushes = memory().flushCount();
        EXPECT_EQ(c.checkJobLevelUp(*DO, true), (std::array<bool, 2>{false, false}));
        EXPECT_GT(memory().flushCount(), flushes);
    }
}

TEST_F(CharacterGrowthTest, SpellRulesFollowLearningRestrictionAndProficiency) {
    struct Case {
        const char* what;
        int job_id;
        std::map<int, int> job_level;
        int magic;
        // Proficiency is points divided by 100, so 2499 stays just under the 25 that lets a
        // fighter use the priest's spell. The technique in row five stays closed even at 10000
        // points.
        int points;  // -1: no entry
        bool summoner_opened;
        bool enemy_defeated;
        bool allowed;
    };
    const Case cases[] = {
        {"priest with the small heal", 3, {{3, 1}}, 8, -1, false, false, true},
        {"learning level not reached", 3, {{3, 0}}, 8, -1, false, false, false},
        {"fighter outside the restriction", 1, {{3, 1}}, 8, 2499, false, false, false},
        {"fighter at proficiency 25", 1, {{3, 1}}, 8, 2500, false, false, true},
        {"another job's technique", 2, {{1, 10}}, 35, 10000, false, false, false},
        {"the fighter's own technique", 1, {{1, 10}}, 35, -1, false, false, true},
        {"librarian, learning level 10", 11, {{3, 10}, {11, 10}}, 12, -1, false, false, true},
        {"librarian below the learning level", 11, {{3, 10}, {11, 9}}, 12, -1, false, false, false},
        {"librarian, learning level 30", 11, {{3, 30}, {11, 20}}, 32, -1, false, false, false},
        {"summon before the summoner job", 8, {}, 14, -1, false, true, false},
        {"summon of an enemy never beaten", 8, {}, 14, -1, true, false, false},
        {"summon allowed", 8, {}, 14, -1, true, true, true},
        {"summon without an enemy", 8, {}, 13, -1, false, false, true},
        {"a spell nobody learns", 0, {}, 21, -1, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Both lists are replaced in each round, or an opened job or beaten enemy would carry over
        // into the next case.
        DO->open_job_list = {{0, 1}};
        if (k.summoner_opened) DO->open_job_list[8] = 1;
        DO->enemy_defeat_list = {{0, 0}};
        // Spell 14 is tied to enemy 66. The summon cases switch this entry and job 8 separately to
        // show that both are needed, while spell 13 passes without either.
        if (k.enemy_defeated) DO->enemy_defeat_list[66] = 1;
        Character c = member();
        c.job_id = k.job_id;
        c.job_level = k.job_level;
        if (k.points >= 0) c.magic_point[k.magic] = k.points;
        EXPECT_EQ(c.checkMagicEquip(k.magic), k.allowed);
    }
}

TEST_F(CharacterGrowthTest, RemovingEquipmentReturnsItToStock) {
    // Each slot uses a different number, so a piece returned to the wrong list would show. Some
    // entries start at 0 to check that a used-up stock is raised again.
    DO->have_weapon_list = {{0, 1}, {5, 0}};
    DO->have_head_list = {{0, 1}, {2, 3}};
    DO->have_armor_list = {{0, 1}, {3, 0}};
    DO->have_leg_list = {{0, 1}, {4, 1}};
    DO->have_item_list = {{0, 1}, {6, 0}};
    // A spell is not a counted piece: its slot is cleared, but the list must stay as it was.
    const std::map<int, int> spells = DO->have_magic_list;
    Character c = member();
    c.weapon = 5;
    c.head = 2;
    c.armor = 3;
    c.leg = 4;
    c.item = 6;
    c.magic = 7;
    c.removeEquip();
    EXPECT_EQ(DO->have_weapon_list, (std::map<int, int>{{0, 1}, {5, 1}}));
    EXPECT_EQ(DO->have_head_list, (std::map<int, int>{{0, 1}, {2, 4}}));
    EXPECT_EQ(DO->have_armor_list, (std::map<int, int>{{0, 1}, {3, 1}}));
    EXPECT_EQ(DO->have_leg_list, (std::map<int, int>{{0, 1}, {4, 2}}));
    EXPECT_EQ(DO->have_item_list, (std::map<int, int>{{0, 1}, {6, 1}}));
    EXPECT_EQ(DO->have_magic_list, spells);
    EXPECT_EQ(c.weapon + c.head + c.armor + c.leg + c.item + c.magic, 0);

    c.removeEquip();  // bare hands and empty slots return nothing
    EXPECT_EQ(DO->have_weapon_list, (std::map<int, int>{{0, 1}, {5, 1}}));
}

TEST_F(CharacterGrowthTest, ProficiencyCountsUpToItsCap) {
    struct Case {
        int before;  // -1: no entry
        int amount;
        int after;
    };
    // The cap is compared with the value before the addition. 99999999 is still below it and takes
    // the whole 5, while 100000000 takes nothing. The last row is already past the cap, so the
    // 2000 that would overflow an int is never added.
    const Case cases[] = {
        {-1, 3, 3},
        {10, 1, 11},
        {99999999, 5, 100000004},  // the last addition may pass the cap
        {100000000, 1, 100000000},
        {2147483000, 2000, 2147483000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.before);
        Character c = member();
        c.weapon = 0;  // bare hands collect too
        c.magic = 8;
        // A fresh sheet already holds an entry for number 0, so both maps are emptied to make the
        // case without an entry real.
        c.weapon_point.clear();
        c.magic_point.clear();
        if (k.before >= 0) {
            c.weapon_point[0] = k.before;
            c.magic_point[8] = k.before;
        }
        c.addWeaponPoint(k.amount);
        c.addMagicPoint(k.amount);
        EXPECT_EQ(c.weapon_point.at(0), k.after);
        EXPECT_EQ(c.magic_point.at(8), k.after);
    }
}

TEST_F(CharacterGrowthTest, JobPointsNeverWrapAround) {
    Character c = member();
    c.job_point = {{0, 99999}};
    // The points go to the current job, 0 here. 99999 plus the largest int would overflow, so the
    // sum stops at that largest value.
    c.addJobPoint(2147483647);
    EXPECT_EQ(c.getJobPoint(0), 2147483647);
    EXPECT_EQ(c.getJobPoint(4), 0);
}

TEST_F(CharacterGrowthTest, RegenerationFillsUpToTheMaximumAndShowsTheWholeAmount) {
    Character c = member();
    c.setStatus(DO);  // 13 HP, 1 MP at most
    c.HP = 11;
    // 11 + 5 would be 16, so HP stops at 13 while the text still shows the full 5.
    c.HP_Regene(5);
    EXPECT_EQ(c.HP, 13);
    EXPECT_EQ(floatingTexts(), (std::vector<std::string>{"5"}));
    EXPECT_EQ(floatingColor(), Colors::Yellow);
    // A sum that wrapped around would turn negative, so this checks that the limit is applied
    // without overflow.
    c.HP_Regene(2147483647);
    EXPECT_EQ(c.HP, 13);

    // Loading the scene anew removes the texts shown so far, so the list checked below holds only
    // the MP text.
    game.game().loadScene("Stage");
    game.step();
    Character d = member();
    d.setStatus(DO);
    d.MP = 0;
    d.MP_Regene(1234);
    EXPECT_EQ(d.MP, d.MAX_MP);
    EXPECT_EQ(floatingTexts(), (std::vector<std::string>{"1,234"}));
    EXPECT_EQ(floatingColor(), Colors::Mediumpurple);
}

TEST_F(CharacterGrowthTest, TheMaskMakesOneYearYoungerDownToThirteen) {
    struct Case {
        int age;
        bool result;
        int after;
    };
    // 14 is the last age that still changes. Ages already under 13 are left alone and not raised
    // to it.
    for (const Case k : {Case{16, true, 15}, Case{14, true, 13}, Case{13, false, 13}, Case{5, false, 5}}) {
        Character c;
        c.AGE = k.age;
        EXPECT_EQ(c.ageMinus(), k.result) << k.age;
        EXPECT_EQ(c.AGE, k.after) << k.age;
    }
}

TEST_F(CharacterGrowthTest, MissesAndEmptyTextsShowNothing) {
    Character c = member();
    c.setStatus(DO);
    engine::GameObject* at = game.object("Fighter");
    DSYS->MissDisplay = false;
    c.TextOut(at, at, "Miss!", Colors::White, true);
    // The last argument is false here, so the miss setting plays no part and the empty text alone
    // keeps it from showing.
    c.TextOut(at, at, "", Colors::White, false);
    c.DamageOut(at, at, -1, Colors::White, true, false, "");
    EXPECT_TRUE(floatingTexts().empty());

    c.TextOut(at, at, "Gold", Colors::Gold, false);  // plain texts always show, at the fighter
    DSYS->MissDisplay = true;
    c.TextOut(at, at, "Miss!", Colors::White, true);
    EXPECT_EQ(floatingTexts(), (std::vector<std::string>{"Gold", "Miss!"}));
    // The fighter stands at x = 2 and plain texts appear exactly there. Only numbers get a
    // sideways offset.
    for (engine::Text* text : game.game().findAll<engine::Text>()) {
        EXPECT_FLOAT_EQ(text->gameObject().position().x, 2.0f);
    }
}

TEST_F(CharacterGrowthTest, NumbersSpreadSidewaysAndGoAwayAfterTheirLife) {
    Character c = member();
    engine::GameObject* at = game.object("Fighter");
    // The scripted 0.1 is the sideways offset, which moves the number from x = 2 to 2.1.
    engine::Random::game().scriptFloats({0.1f});
    c.DamageOut(at, at, 7, Colors::Red, true, false, "");
    engine::Text* text = game.game().find<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "-7");
    EXPECT_FLOAT_EQ(text->gameObject().position().x, 2.1f);
    // The extra 0.05 s carries the clock safely past the end of the text's life.
    game.advance(floating_text::kLifeTime + 0.05f);
    EXPECT_TRUE(floatingTexts().empty());
}

}  // namespace
