/*
 * Exercises the operations that run over the whole party or roster: sharing experience, finding
 * members, healing, reviving, birthdays and job levels. A test names characters and builds their
 * controllers through roster(), then edits the controllers and calls TO, which reads those edits
 * and not the stored records. Mode 0 puts the party into battle and mode 1 leaves it outside. The
 * calls differ in whom they count, since some skip the fallen or those outside the party and
 * others include them, so that choice is part of what each test fixes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CoreFixture.h"
#include "core/DataConst.h"

namespace {

class PartyTest : public core_test::CoreTest {
protected:
    // Names the given roster ids, puts `party` into the party and builds
    // the controllers in `mode`.
    void roster(std::initializer_list<int> named, std::vector<int> party, int mode) {
        for (int id : named) hire(id, "M" + std::to_string(id));
        DO->Party_List = std::move(party);
        // This comes last because the controllers are built from the names and the party list set
        // above.
        TO->setTempPlayers(mode);
    }
};

TEST_F(PartyTest, ExperienceIsSharedByTheLivingMembersInBattle) {
    struct Case {
        int fallen;
        int each;
    };
    // The gain grows as fewer stand: 7 with four living, 14 with two, 28 with one. With three
    // living it is 11, more than an even third of 28, so it can't be worked out by dividing a
    // fixed pool.
    for (const Case c : {Case{0, 7}, Case{1, 11}, Case{2, 14}, Case{3, 28}}) {
        game.game().loadScene("Next");
        roster({0, 1, 2, 3}, {0, 1, 2, 3}, 0);
        // Members fall from the highest id down: with two fallen these are 3 and 2, matching the
        // test id > 1 in the loop below.
        for (int id = 3; id > 3 - c.fallen; --id) member(id)->isDefeat = true;
        TO->setExp(7);
        for (int id = 0; id < 4; ++id) {
            const bool down = id > 3 - c.fallen;
            EXPECT_EQ(member(id)->chara.EXP, down ? 0 : c.each) << c.fallen << " fallen, member " << id;
        }
    }
}

TEST_F(PartyTest, OnlyMembersInBattleShareExperienceAndJobPoints) {
    roster({0, 1}, {0, 1, -1, -1}, 1);
    TO->setExp(7);
    TO->setJP(5);
    EXPECT_EQ(member(0)->chara.EXP, 0);
    EXPECT_TRUE(member(0)->chara.job_point.empty());
    // With no battle member to look at the answer is true, so outside battle this result does not
    // mean a defeat.
    EXPECT_TRUE(TO->partyWipeOutCheck());  // nobody in battle
}

TEST_F(PartyTest, TheLargestMissingHpShareCountsLivingNamedPartyMembers) {
    roster({0, 1, 2, 4}, {0, 1, 2, -1}, 1);
    member(0)->chara.HP = 30;
    member(0)->chara.MAX_HP = 120;
    member(1)->chara.HP = 90;
    member(2)->chara.HP = 1;
    member(2)->isDefeat = true;
    member(4)->chara.HP = 1;  // not in the party
    // Member 0 lacks 90 of 120, which is 75 percent, against 10 percent for member 1. Members 2
    // and 4 would give 99 but are fallen or outside the party.
    EXPECT_FLOAT_EQ(TO->getPartyCharaMaxMinusHP(), 75.0f);
    member(0)->chara.MAX_HP = 0;  // a record without maximum HP is passed over
    EXPECT_FLOAT_EQ(TO->getPartyCharaMaxMinusHP(), 10.0f);
}

TEST_F(PartyTest, LookUpsWalkByRosterIdAndSkipTheFallen) {
    roster({0, 2, 5, 7}, {5, 2, 0, -1}, 1);
    member(5)->chara.job_id = 3;
    member(2)->chara.job_id = 3;
    member(7)->chara.job_id = 3;  // outside the party
    // Member 5 stands first in the party and has the same job, yet member 2 is found, because the
    // search goes by roster id and not by party place.
    EXPECT_EQ(TO->getPartyCharaFromJob(3), member(2));
    EXPECT_EQ(TO->getPartyCharaFromJobNum(3), 2);
    member(2)->chara.job_level = {{3, 4}};
    member(5)->chara.job_level = {{3, 6}};
    member(5)->chara.weapon = 57;
    EXPECT_EQ(TO->getPartyCharaFromJobJukuNum(3), 16);
    member(2)->isDefeat = true;
    EXPECT_EQ(TO->getPartyCharaFromJob(3), member(5));
    member(5)->chara.status_level[4] = 1;
    EXPECT_EQ(TO->getPartyCharaFromStatus(4), member(5));
    // An index that no status has gives null like one that nobody suffers from, so callers need a
    // single check.
    EXPECT_EQ(TO->getPartyCharaFromStatus(99), nullptr);
    EXPECT_EQ(TO->getPartyCharaFromStatus(5), nullptr);
    EXPECT_TRUE(TO->checkParyPlayerJobLevel(3, 4));  // the fallen count here
    EXPECT_FALSE(TO->checkParyPlayerJobLevel(3, 7));
    // Members 2 and 5 were moved to job 3 after the controllers were built, yet the text still
    // shows the starting job's code, which is set at building. The fallen member 2 is listed too.
    EXPECT_EQ(TO->partyPlayerJobs(), "AdAdAd");
}

TEST_F(PartyTest, EquipmentHoldersAreCountedAcrossTheRosterFallenToo) {
    roster({0, 6}, {0, -1, -1, -1}, 1);
    member(0)->chara.weapon = 12;
    member(6)->chara.weapon = 12;
    member(6)->isDefeat = true;
    member(6)->chara.magic = 3;
    member(8)->chara.weapon = 12;  // a free slot is not counted
    // The first argument picks the kind of equipment: 1 compares the weapon, 6 the magic. Kinds 0
    // and 7 match nothing and count 0. Member 6 counts although fallen and outside the party.
    EXPECT_EQ(TO->partyPlayerHaveItem(1, 12), 2);
    EXPECT_EQ(TO->partyPlayerHaveItem(6, 3), 1);
    EXPECT_EQ(TO->partyPlayerHaveItem(0, 12), 0);
    EXPECT_EQ(TO->partyPlayerHaveItem(7, 12), 0);
}

TEST_F(PartyTest, RecoveryHealsNamedLivingCharactersUpToTheirMaximum) {
    roster({0, 1, 9}, {0, -1, -1, -1}, 1);
    member(0)->chara.HP = 10;
    member(1)->chara.HP = 0;
    member(1)->isDefeat = true;
    member(9)->chara.HP = 95;  // outside the party
    // Member 9 would pass the maximum with 95 + 20 and stops at 100. Member 1 stays at 0, since
    // healing does not revive.
    EXPECT_FALSE(TO->partyPlayerHPRecover(20));
    EXPECT_EQ(member(0)->chara.HP, 30);
    EXPECT_EQ(member(1)->chara.HP, 0);
    EXPECT_EQ(member(9)->chara.HP, 100);
    EXPECT_TRUE(member(9)->REFRESH_STATUS);
    member(0)->chara.MP = 0;
    TO->partyPlayerMPRecover(50);
    EXPECT_EQ(member(0)->chara.MP, 20);
    TO->partyPlayerHPRecoverOne(0, 500);
    EXPECT_EQ(member(0)->chara.HP, 100);
}

TEST_F(PartyTest, RevivalLeavesTheStandingAloneAndMagicRevivesAtTheGivenHp) {
    roster({0, 1, 2}, {0, 1, 2, -1}, 1);
    member(0)->chara.HP = 1;
    TO->partyPlayerResurrection(0);
    EXPECT_EQ(member(0)->chara.HP, 1);
    member(1)->chara.HP = 0;
    member(1)->isDefeat = true;
    TO->partyPlayerResurrection(1);
    EXPECT_EQ(member(1)->chara.HP, 100);
    EXPECT_FALSE(member(1)->isDefeat);
    member(2)->chara.HP = 0;
    member(2)->isDefeat = true;
    // The argument here is the HP to revive with, while in the call above it is a roster id.
    // Member 2 is found by being down and rises with 1 HP instead of the full 100.
    TO->partyPlayerResurrectionMagic(1);
    EXPECT_EQ(member(2)->chara.HP, 1);
    EXPECT_FALSE(member(2)->isDefeat);
    EXPECT_TRUE(member(0)->REFRESH_STATUS);
}

TEST_F(PartyTest, TheInnHealerIsTheFirstPartyMemberWhoCanPayForTheSpell) {
    roster({0, 1, 2}, {0, 1, 2, -1}, 1);
    for (int id : {1, 2}) {
        member(id)->chara.job_id = 3;  // priests know the small heal from level 1
        member(id)->chara.job_level = {{3, 1}};
        member(id)->chara.magic_heal = 40;
    }
    member(1)->chara.MP = 3;  // one short of the spell's cost
    member(2)->isDefeat = true;
    member(2)->chara.MP = 20;
    member(0)->chara.HP = 50;
    // Member 1 is passed over with 3 MP, so member 2 pays 4 of 20, although fallen. Member 0 gains
    // the healer's magic_heal: 50 + 40 = 90.
    EXPECT_TRUE(TO->partyMagicHealAction());
    EXPECT_EQ(member(1)->chara.MP, 3);
    EXPECT_EQ(member(2)->chara.MP, 16);
    EXPECT_EQ(member(0)->chara.HP, 90);

    member(2)->chara.MP = 0;
    EXPECT_FALSE(TO->partyMagicHealAction());
}

TEST_F(PartyTest, SavingTheRosterPacksTheNamedCharactersTexts) {
    roster({0, 2, 5}, {0, -1, -1, -1}, 1);
    // Texts are packed without gaps, so ids 0, 2 and 5 land at positions 0, 1 and 2. A position
    // must not be taken for a roster id.
    const auto texts = TO->partyPlayerSaveInStatus();
    EXPECT_EQ(nlohmann::json::parse(texts[0])["chara_name"], "M0");
    EXPECT_EQ(nlohmann::json::parse(texts[1])["chara_name"], "M2");
    EXPECT_EQ(nlohmann::json::parse(texts[2])["chara_name"], "M5");
    for (std::size_t k = 3; k < texts.size(); ++k) EXPECT_TRUE(texts[k].empty()) << k;
}

TEST_F(PartyTest, BirthdaysAgeEveryoneBornThatDayAndNameThemInRosterOrder) {
    roster({0, 3, 4}, {0, -1, -1, -1}, 1);
    for (int id : {4, 0}) {
        member(id)->chara.birth_month = 6;
        member(id)->chara.birth_date = 1;
    }
    member(4)->isDefeat = true;
    EXPECT_EQ(TO->partyPlayerBirthDay(6, 1), "M0,M4");
    EXPECT_EQ(member(0)->chara.AGE, 17);
    EXPECT_EQ(member(3)->chara.AGE, 16);
    // The call is more than a query: it raises the age and stores the record at once, even for a
    // fallen member outside the party.
    EXPECT_EQ(nlohmann::json::parse(game.store().getText("CHARA0KEY04", ""))["AGE"], 17);
    EXPECT_EQ(TO->partyPlayerBirthDay(6, 2), "");
}

TEST_F(PartyTest, WipeOutNeedsEveryBattleMemberDown) {
    roster({0, 1}, {0, 1, -1, -1}, 0);
    EXPECT_FALSE(TO->partyWipeOutCheck());
    member(0)->isDeath = true;
    EXPECT_FALSE(TO->partyWipeOutCheck());
    member(1)->isDeath = true;
    EXPECT_TRUE(TO->partyWipeOutCheck());
}

TEST_F(PartyTest, JobLevelUpsAtTheInnNameTheRisenAndMarkALearnedSpell) {
    roster({0, 1}, {0, 1, -1, -1}, 1);
    member(0)->chara.job_point = {{3, 10}};  // level 0 -> 1 needs 10 points
    member(1)->chara.job_point = {{1, 9}};
    const std::string report = TO->partyPlayerJobLeveUP();
    // The marker follows the name after a comma, as if it were one more name. Member 1 is missing
    // because 9 points are one short of the 10 needed.
    EXPECT_EQ(report, "M0," + DataConst::ISMAGICGET);
    EXPECT_EQ(member(0)->chara.getJobLevel(3), 1);
    EXPECT_EQ(member(1)->chara.getJobLevel(1), 0);
}

}  // namespace

namespace {

TEST_F(PartyTest, TheListFormsKeepANameWithACommaOrTheMarkerAsOneEntry) {
    roster({0, 1, 2}, {0, 1, 2, -1}, 1);
    member(1)->chara.chara_name = "A,B";
    member(2)->chara.chara_name = DataConst::ISMAGICGET;
    for (int id : {1, 2}) {
        member(id)->chara.birth_month = 6;
        member(id)->chara.birth_date = 1;
    }
    EXPECT_EQ(TO->partyPlayerBirthDayNames(6, 1), (std::vector<std::string>{"A,B", DataConst::ISMAGICGET}));
    member(1)->chara.job_point = {{3, 10}};  // learns a spell with the level
    member(2)->chara.job_point = {{1, 10}};
    // Each entry carries its own flag for a learned spell, so a name equal to the marker can't be
    // mistaken for one.
    const std::vector<JobLevelUp> ups = TO->partyPlayerJobLevelUps();
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[0].name, "A,B");
    EXPECT_TRUE(ups[0].learned_magic);
    EXPECT_EQ(ups[1].name, DataConst::ISMAGICGET);
    EXPECT_FALSE(ups[1].learned_magic);
    // The joined text the other callers read is built from the lists.
    member(1)->chara.job_point = {{3, 10}, {1, 10}};
    EXPECT_EQ(TO->partyPlayerJobLeveUP(), "A,B");
    // Splitting this text at its commas gives more parts than the two people it names, so code
    // that needs single names should use the list form.
    EXPECT_EQ(TO->partyPlayerBirthDay(6, 1), "A,B," + DataConst::ISMAGICGET);
}

}  // namespace
