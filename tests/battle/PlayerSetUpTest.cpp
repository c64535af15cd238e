/*
 * Checks how members come into being from saved records, either as hidden roster holders or as
 * visible battle members, and what state they start in. Records are hired or edited first, and
 * only then does setTempPlayers or buildParty turn them into members. The later tests carry on
 * from there into the party save, a change from roster to battle, and the time from a member's
 * defeat to its death.
 */
#include <nlohmann/json.hpp>

#include "MemberFixture.h"
#include "battle/Bar.h"
#include "battle/Emitter.h"
#include "core/DataConst.h"
#include "core/SpriteBanks.h"

namespace {

using member_test::MemberTest;
using member_test::Recruit;

class PlayerSetUpTest : public MemberTest {};

TEST_F(PlayerSetUpTest, RosterHoldersStayHiddenRunNoFrameAndMakeNoBody) {
    hire({{0, "Rell"}, {4, "Bea"}});
    TO->setTempPlayers(1);
    // Holders exist for the whole range of ids, not just the two hired, so code may look up a
    // member by id without a null check in roster mode.
    for (int id = 0; id < DataConst::max_player_num; ++id) {
        ASSERT_NE(TO->players[static_cast<std::size_t>(id)].get(), nullptr) << id;
        EXPECT_FALSE(member(id).gameObject().activeSelf()) << id;
        EXPECT_EQ(member(id).status_mode, 1);
    }
    const float before = member(0).chara.secondTime;
    game.step(30);
    EXPECT_EQ(bodies(), 1u);  // the ground alone
    // An exact match is right here: a holder runs no frame, so its clock must not move at all in a
    // second of play.
    EXPECT_EQ(member(0).chara.secondTime, before);
    EXPECT_EQ(member(4).chara.chara_name, "Bea");
}

TEST_F(PlayerSetUpTest, BattleMembersAreShownRunTheirFrameAndAreSavedByThePartySave) {
    hire({{0, "Rell"}, {1, "Bea"}, {2, "Cid"}, {3, "Dora"}});
    buildParty();
    for (int id = 0; id < 4; ++id) {
        EXPECT_TRUE(member(id).gameObject().activeInHierarchy()) << id;
        EXPECT_EQ(member(id).gameObject().layer(), "Player");
        EXPECT_EQ(member(id).party_number, id);
        EXPECT_EQ(member(id).LeaderPlayer.get(), &member(0));
    }
    EXPECT_EQ(bodies(), 5u);
    game.step(2);
    for (int id = 0; id < 4; ++id) EXPECT_GT(member(id).chara.secondTime, 0.9f) << "the first tick ran";

    member(2).chara.MP = 7;
    // With the stored record removed, the 7 read back below can only have been written by this
    // party save.
    game.store().remove("CHARA0KEY02");
    ASSERT_TRUE(TO->partyPlayerSave());
    EXPECT_EQ(nlohmann::json::parse(stored(2))["MP"], 7);
}

TEST_F(PlayerSetUpTest, AHolderSwitchedToBattleIsShown) {
    hire({{0, "Rell"}, {5, "Bea"}});
    TO->setTempPlayers(1);
    Player& bea = member(5);
    TO->setTempPlayers(0);
    // The same object is kept across the switch, so a reference taken in roster mode still holds
    // in battle.
    EXPECT_EQ(&member(5), &bea);
    EXPECT_EQ(bea.status_mode, 0);
    EXPECT_TRUE(bea.gameObject().activeSelf());
}

TEST_F(PlayerSetUpTest, SetUpTakesTheRowsAndShowsTheStandingPose) {
    hire({{0, "Rell", 2}});
    CharacterSave record = CO->getCharacterSave(0);
    record.weapon = 3;
    record.magic = 6;
    record.armor = 15;
    // The edited record has to be stored before buildParty, since the members take their weapon,
    // magic and armour rows during set-up.
    DS->CharaSave(record);
    buildParty();
    const Player& hero = member(0);
    EXPECT_EQ(hero.job_code, "Mg");
    EXPECT_EQ(hero.weapon_data_record[0], "3");
    EXPECT_EQ(hero.magic_data_record[0], "6");
    EXPECT_EQ(hero.magic_need_mp, 16);
    EXPECT_EQ(hero.armor_data_record[0], "15");
    EXPECT_EQ(hero.job_data_record[6], "Mg");
    EXPECT_TRUE(hero.isLeader);
    EXPECT_FLOAT_EQ(hero.defeatTimeBase, 0.7f);
    EXPECT_EQ(sprite(hero), engine::spriteAt(hero.charaImage->PlayerSpriteArray1, hero.player_sprite));
    // The emitters' objects are taken and hidden.
    ASSERT_NE(hero.gameObject().findChild("Attack"), nullptr);
    EXPECT_FALSE(hero.gameObject().findChild("Attack")->activeSelf());
    EXPECT_FALSE(hero.gameObject().findChild("Magic")->activeSelf());
}

TEST_F(PlayerSetUpTest, ADeadRecordStartsDeadWithItsFirstDeathFrame) {
    hire({{0, "Rell"}, {1, "Bea", 1, 0, 0}});
    buildParty();
    const Player& bea = member(1);
    EXPECT_TRUE(bea.isDefeat);
    EXPECT_TRUE(bea.isDeath);
    EXPECT_EQ(sprite(bea), engine::spriteAt(bea.charaImage->PlayerSpriteArray6, 0));
    EXPECT_FALSE(bea.gameObject().findChild("Attack")->activeSelf());
    EXPECT_FLOAT_EQ(bea.HPBar->point, 0.0f);
    // The bar of a dead member is empty but still has its full length, so max_point comes from
    // MAX_HP and not from the current HP.
    EXPECT_FLOAT_EQ(bea.HPBar->max_point, static_cast<float>(bea.chara.MAX_HP));
    EXPECT_FALSE(member(0).isDefeat);
}

TEST_F(PlayerSetUpTest, TheHeroDiesAfterSevenTenthsOfASecondACompanionAfterFive) {
    hire({{0, "Rell"}, {1, "Bea"}, {2, "Cid"}});
    buildParty();
    game.step();
    struct Case {
        int id;
        float phase;
        int defeats_before;
        int defeats_after;
    };
    // Each phase is checked 0.1 seconds either side of its end, at 4.9 and 5.1 for the companion
    // and 0.6 and 0.8 for the hero. The defeat count rises from 4 to 5, but one already at the
    // maximum stays there.
    for (const Case c :
         {Case{1, 5.0f, 4, 5}, Case{0, 0.7f, DataConst::max_death_count, DataConst::max_death_count}}) {
        SCOPED_TRACE(c.id);
        Player& p = member(c.id);
        p.chara.defeat_num = c.defeats_before;
        p.chara.HP = 0;
        // Setting HP to 0 does not fell a member by itself here; this call turns it into a defeat
        // and starts the phase.
        p.damageAction();
        ASSERT_TRUE(p.isDefeat);
        game.advance(c.phase - 0.1f);
        EXPECT_FALSE(p.isDeath);
        game.advance(0.2f);
        EXPECT_TRUE(p.isDeath);
        EXPECT_EQ(p.chara.defeat_num, c.defeats_after);
    }
}

}  // namespace
