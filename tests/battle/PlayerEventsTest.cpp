/*
 * Takes members of a party of three through fall, death, revival and level drain. Setting HP to 0
 * and calling damageAction makes a member defeated; stepping the game through the dying time makes
 * it dead, and setResulection brings it back. Along the way the tests compare the member's flags,
 * body and sprite with what is shared outside it: the stored record and the job counts in
 * TO->party_jobs_list.
 */
#include <nlohmann/json.hpp>

#include "MemberFixture.h"
#include "battle/Effect.h"
#include "core/FunctionScript.h"
#include "core/SpriteBanks.h"

namespace {

using member_test::MemberTest;
using member_test::Recruit;

class PlayerEventsTest : public MemberTest {
protected:
    PlayerEventsTest() {
        // Bea and Cid share job 3, so its count starts at 2, drops to 1 with one death and returns
        // to 2 with a revival. The count is filled in here, after the party exists.
        hire({{0, "Rell"}, {1, "Bea", 3}, {2, "Cid", 3}});
        buildParty();
        TO->party_jobs_list = FunctionScript::getPartyJobsCount(*DSYS, *DO, *TO);
        game.step();
    }
    // A missing record reads as empty text, which the parser rejects with an exception, so a save
    // that never happened fails the test instead of passing as 0.
    int storedHp(int id) { return nlohmann::json::parse(stored(id))["HP"]; }
    void fell(Player& p) {
        p.chara.HP = 0;
        p.damageAction();
    }
};

TEST_F(PlayerEventsTest, AFallThrowsTheMemberUpAndAgainstItsWalkAndLaysItDownOnce) {
    struct Case {
        int id;
        int move_mode;
        float throw_x;
    };
    // The throw runs against the walk: mode 1 gives -1 sideways and standing gives 0, both with 2
    // upward. The speed is zeroed first so that nothing but the throw is measured.
    for (const Case c : {Case{1, 1, -1.0f}, Case{2, 0, 0.0f}}) {
        SCOPED_TRACE(c.move_mode);
        Player& p = member(c.id);
        p.move_mode = c.move_mode;
        body(p).setVelocity({0.0f, 0.0f});
        fell(p);
        EXPECT_TRUE(p.isDefeat);
        EXPECT_FALSE(p.isDeath);
        EXPECT_NEAR(body(p).velocity().x, c.throw_x, 1e-4f);
        EXPECT_NEAR(body(p).velocity().y, 2.0f, 1e-4f);
        EXPECT_FLOAT_EQ(p.gameObject().rotation(), -90.0f);
        EXPECT_FALSE(p.gameObject().findChild("Attack")->activeSelf());
        p.defeatAction();
        EXPECT_FLOAT_EQ(p.gameObject().rotation(), -90.0f) << "lies down only once";
    }
}

TEST_F(PlayerEventsTest, DeathSavesTheRecordAtNoughtRecountsThePartyAndClearsTheStatuses) {
    Player& cid = member(2);
    fell(cid);
    for (Effect* marker : {cid.effect.get(), cid.effect2.get(), cid.effect3.get()})
        marker->SetEffect(0, 30.0f);
    cid.chara.status_level[0] = 3;
    // Ten seconds outlast the 5.1 s of this test, so a status found at 0 was cleared by the death
    // and did not run out.
    cid.chara.status_time[0] = 10.0f;
    cid.chara.status_level[9] = 30;
    cid.chara.status_time[9] = 10.0f;
    // The dying time is 5 s. At 4.9 s the member gets 40 HP, and at 5.1 s it must be dead with 0
    // all the same.
    game.advance(4.9f);
    cid.chara.HP = 40;  // healed while dying: still dies
    game.advance(0.2f);
    ASSERT_TRUE(cid.isDeath);
    EXPECT_EQ(cid.chara.HP, 0);
    EXPECT_EQ(storedHp(2), 0);
    EXPECT_EQ(TO->party_jobs_list[3], 1);
    EXPECT_EQ(cid.chara.status_level[0] + cid.chara.status_level[9], 0);
    EXPECT_EQ(cid.chara.status_time[0] + cid.chara.status_time[9], 0.0f);
    for (const Effect* marker : {cid.effect.get(), cid.effect2.get(), cid.effect3.get()}) {
        EXPECT_FALSE(marker->gameObject().activeSelf());
    }
    EXPECT_EQ(sprite(cid), engine::spriteAt(cid.charaImage->PlayerSpriteArray6, 0));
    EXPECT_FLOAT_EQ(cid.gameObject().rotation(), 0.0f);
    EXPECT_EQ(game.scenes(), std::vector<std::string>{"Field"});
}

TEST_F(PlayerEventsTest, TheLastDeathSavesThePartyAndOpensTheDefeatScreen) {
    // The others have to be dead before the last member falls. With nobody left standing the
    // defeat screen opens within 0.8 s, without the usual 5 s of dying.
    for (int id : {1, 2}) fell(member(id));
    game.advance(5.1f);
    member(0).chara.MP = 1;
    // With the old record removed, whatever is read below was written by the defeat. The MP of 1
    // shows that the current sheet was saved.
    game.store().remove("CHARA0KEY00");
    fell(member(0));
    game.advance(0.8f);
    EXPECT_EQ(game.scenes(), std::vector<std::string>{"GameOver"});
    EXPECT_EQ(storedHp(0), 0);
    EXPECT_EQ(nlohmann::json::parse(stored(0))["MP"], 1);
}

TEST_F(PlayerEventsTest, ARevivedMemberStandsAgainAndDiesAtOnceWhenItFallsAgain) {
    Player& bea = member(1);
    fell(bea);
    game.advance(5.1f);
    ASSERT_TRUE(bea.isDeath);
    ASSERT_EQ(TO->party_jobs_list[3], 1);
    // HP is set before the call because the revival saves the record, and 20 is what must be
    // stored.
    bea.chara.HP = 20;  // the revival spell sets the HP
    bea.setResulection();
    EXPECT_FALSE(bea.isDefeat);
    EXPECT_FALSE(bea.isDeath);
    EXPECT_EQ(storedHp(1), 20);
    EXPECT_EQ(TO->party_jobs_list[3], 2);
    EXPECT_FLOAT_EQ(bea.gameObject().rotation(), 0.0f);
    EXPECT_EQ(sprite(bea), engine::spriteAt(bea.charaImage->PlayerSpriteArray1, bea.player_sprite));
    EXPECT_EQ(bea.gameObject().getComponent<engine::SpriteRenderer>()->color.a, 1.0f);

    // The dying time is kept from the first fall.
    fell(bea);
    // One frame is enough, as the 5 s were already used up by the first fall.
    game.step();
    EXPECT_TRUE(bea.isDeath);
}

TEST_F(PlayerEventsTest, InDebugPlayAFallRefillsTheHp) {
    DO->isDebug = true;
    Player& bea = member(1);
    bea.chara.HP = 1;
    bea.damageAction();
    EXPECT_FALSE(bea.isDefeat);
    EXPECT_EQ(bea.chara.HP, bea.chara.MAX_HP);
}

TEST_F(PlayerEventsTest, TheDojoDrainTakesLevelsWithoutMessagesSoundsOrSaves) {
    Player& bea = member(1);
    bea.chara.LEVEL = 5;
    bea.chara.EXP = 130;
    const std::string before = stored(1);
    const std::size_t sounds = game.sounds().size();
    bea.levelDownFormDojo();
    EXPECT_EQ(bea.chara.LEVEL, 4);
    // The drained member lands on the last EXP value of its new level: 4 cubed plus 1, or 65.
    EXPECT_EQ(bea.chara.EXP, 4 * 4 * 4 + 1);
    bea.levelDownFormDojoTo1();
    EXPECT_EQ(bea.chara.LEVEL, 1);
    bea.levelDownFormDojo();
    EXPECT_EQ(bea.chara.LEVEL, 1);
    EXPECT_EQ(stored(1), before);
    EXPECT_EQ(game.sounds().size(), sounds);
}

}  // namespace
