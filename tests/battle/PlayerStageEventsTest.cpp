#include <algorithm>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "battle/Item.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/text/DataName.h"

namespace battle_stage {
namespace {

// What the members show and do through the stage: the fall messages, the
// pick-up lines, the stage's runes and the skills that reach its spawn timer.
class PlayerStageEventsTest : public StageTest {
protected:
    PlayerStageEventsTest() {
        game.addSceneJson("GameOver", R"({"objects":[{"name":"Empty"}]})");
        DO->Supporter_name = "Pip";
    }
    void start(int language) {
        DSYS->language_id = language;
        startStage();
    }
    // Bea falls to `killer`'s hit, Cid to nothing named; the log lines, and
    // each one's name and a death cry in the left balloon for 3 s.
    void expectFalls(const std::vector<std::string>& lines, const std::string& killer) {
        const char* names[] = {"Bea", "Cid"};
        for (int id : {1, 2}) {
            Player& p = member(id);
            p.chara.defeat_chara_name = id == 1 ? killer : "";
            p.chara.HP = 0;
            p.damageAction();
            EXPECT_TRUE(logHas(lines[static_cast<std::size_t>(id - 1)]));
            EXPECT_TRUE(p.chara.defeat_chara_name.empty());
            const std::string words = std::string("\n") + names[id - 1] + "\n";
            EXPECT_NE(stage->LeftCommentLog.find(words), std::string::npos);
            EXPECT_FLOAT_EQ(stage->left_commnet_life, 3.0f);
        }
    }
    // A treasure dropped onto the hero; it is taken on the next physics step.
    void drop(int kind, int number, int count) {
        engine::GameObject* copy = game.game().instantiate(game.game().library().findTemplate("", "Treasure"),
                                                           member(0).gameObject().position());
        copy->getComponent<Item>()->startItem(kind, number, -1, count);
        game.step(2);
    }
};

TEST_F(PlayerStageEventsTest, AFallIsToldInTheLogWithItsCauseAndTheLastWordsInTheBalloon) {
    start(1);
    expectFalls({"Slime's attack! Bea has fallen.", "Cid has fallen."}, "Slime");
}

TEST_F(PlayerStageEventsTest, AFallIsToldInJapaneseToo) {
    start(0);
    expectFalls({"スライムの攻撃でBeaはたおれた。", "Cidはたおれた。"}, "スライム");
}

TEST_F(PlayerStageEventsTest, TheLeaderOfADeadPartyOpensTheDefeatScreenInBattle) {
    start(1);
    for (int id : {1, 2, 3}) member(id).isDefeat = member(id).isDeath = true;
    Player& hero = member(0);
    hero.chara.HP = 0;
    hero.isDefeat = hero.isDeath = true;  // dead without the dying phase's own switch
    game.advance(1.1f);
    EXPECT_EQ(game.scenes(), std::vector<std::string>{"GameOver"});
}

TEST_F(PlayerStageEventsTest, APickUpIsLoggedWithItsCountAndTheAppraisalAndTheFairyNamesItsKind) {
    start(1);
    TO->party_jobs_list[11] = 2;  // two Librarians: a draw below 2 appraises
    struct Case {
        int kind;
        int number;
        int draw;
        std::string log;
        int fairy;
    };
    const std::string name = DataWeapon::getWeaponData(1, 7)[2];
    for (const Case& c : {Case{1, 7, 1, "You got a treasure chest.(1Count)Appraisal ...[" + name + "]", 4},
                          Case{1, 7, 2, "You got a treasure chest.(2Count)", 4},
                          Case{2, 3, 4, "You got a treasure chest.(3Count)", 5},
                          Case{3, 3, 4, "You got a treasure chest.(4Count)", 6},
                          Case{6, 5, 0, "You got a treasure chest.(5Count)", 7},
                          Case{7, 2, 0, "You got a treasure chest.(6Count)", 14}}) {
        SCOPED_TRACE(c.log);
        engine::Random::game().scriptInts({c.draw});
        drop(c.kind, c.number, 1);
        EXPECT_TRUE(logHas(c.log));
        EXPECT_NE(stage->LeftCommentLog.rfind("Pip\n" + DataName::getComment(1, 18, c.fairy)),
                  std::string::npos);
    }
    EXPECT_EQ(played(14), 6);
}

TEST_F(PlayerStageEventsTest, WithoutALibrarianNothingIsDrawnForAnAppraisal) {
    start(1);
    TO->party_jobs_list.erase(11);
    const auto draws = engine::Random::game().drawCount();
    TO->temp_weapon_list[7] = 0;  // held already: debug play is off, so no pile either
    drop(1, 7, 1);
    EXPECT_TRUE(logHas("You got a treasure chest.(1Count)"));
    // The treasure drew for its own set-up only when it was made; the pick-up drew nothing.
    EXPECT_EQ(engine::Random::game().drawCount(), draws);
}

TEST_F(PlayerStageEventsTest, RuneFourteenWidensTheFormation) {
    DO->rune_list[14] = 20;
    start(1);
    ASSERT_FLOAT_EQ(stage->Rune14f, 1.2f);
    for (int id : {1, 2, 3}) {
        Player& p = member(id);
        body(p).setGravityScale(0.0f);
        body(p).moveTo({-3.0f, 5.0f, 0.0f});
        p.move_mode = 1;
        p.step_interval = 0.19f;
        body(p).setVelocity({0.0f, 100.0f});  // a long reach, and no x motion of its own
    }
    const float hero_x = member(0).gameObject().position().x;
    game.step();
    for (int id : {1, 2, 3}) {
        const float gap = 0.5f * static_cast<float>(id) * 1.2f;
        EXPECT_FLOAT_EQ(member(id).gameObject().position().x, hero_x - gap) << id;
    }
}

TEST_F(PlayerStageEventsTest, MembersStayWithinTheStageLimits) {
    start(1);
    struct Case {
        float x;
        float held;
    };
    for (const Case c : {Case{stage->end_limit_position + 2.0f, stage->end_limit_position},
                         Case{stage->start_limit_position - 2.0f, stage->start_limit_position}}) {
        Player& bea = member(1);
        bea.gameObject().setPosition({c.x, stage_scene::kPartyLine, 0.0f});
        game.step();
        EXPECT_FLOAT_EQ(bea.gameObject().position().x, c.held);
    }
}

TEST_F(PlayerStageEventsTest, RuneTenCastsAHealersSpellOnlyOnceSomeoneHasLostEnough) {
    DO->rune_list[10] = 30;
    start(1);
    Player& bea = member(1);
    bea.chara.magic = 8;  // a healing spell
    bea.setAttackRecord();
    bea.chara.isMagic = false;
    for (int id = 0; id < 4; ++id) member(id).chara.HP = member(id).chara.MAX_HP * 8 / 10;
    game.step();
    EXPECT_FALSE(bea.chara.isMagic) << "everyone above 70 %";
    member(2).chara.HP = member(2).chara.MAX_HP * 7 / 10;
    game.step();
    EXPECT_TRUE(bea.chara.isMagic) << "one has lost 30 %, though the switch is off";
}

TEST_F(PlayerStageEventsTest, TheFarmerAndPlayboySkillsMoveTheSpawnTimer) {
    start(1);
    struct Case {
        int job;
        float before;
        float after;
    };
    for (const Case c : {Case{4, 3.0f, 1.5f}, Case{9, 3.0f, 8.0f}}) {
        SCOPED_TRACE(c.job);
        Player& bea = member(1);
        bea.chara.job_id = c.job;
        bea.chara.spTime = 2.0f;
        bea.chara.second2Time = 0.01f;
        stage->enemy_sporn_time_base = 1000.0f;
        stage->enemy_sporn_time = c.before;
        game.step();
        // The stage's own clock adds the frame time, before or after the member.
        EXPECT_NEAR(stage->enemy_sporn_time, c.after, 0.05f);
    }
}

TEST_F(PlayerStageEventsTest, InDebugPlayTheRightBalloonShowsTheWalkingFigures) {
    DO->isDebug = true;
    start(1);
    member(0).chara.secondTime = 0.01f;
    game.step();
    EXPECT_NE(stage->RightCommentLog.find("current_speed:"), std::string::npos);
    EXPECT_NE(stage->RightCommentLog.find("\nfps:"), std::string::npos);
    EXPECT_NE(stage->RightCommentLog.find("\nchara.max_party_speed:"), std::string::npos);
    EXPECT_NE(stage->RightCommentLog.find("\nchara.party_speed:"), std::string::npos);
}

}  // namespace
}  // namespace battle_stage
