/*
 * Puts party members through walking, standing, formation keeping and status ticks one frame at a
 * time, and checks the numbers that come out. Each test builds a party, lets one frame pass,
 * writes straight into a member's fields or body, and steps again, so the expected value follows
 * from the state just written. Several timers are wound to just short of their limit, which makes
 * the tick fall on the very next frame of 1/30 second.
 */
#include <algorithm>
#include <cmath>

#include "MemberFixture.h"
#include "battle/Emitter.h"
#include "core/DataConst.h"
#include "core/SpriteBanks.h"

namespace {

using member_test::MemberTest;
using member_test::Recruit;

class PlayerLoopTest : public MemberTest {
protected:
    // The hero and a companion in battle, one frame in (the first tick has run).
    void twoMembers() {
        hire({{0, "Rell"}, {1, "Bea"}});
        buildParty();
        game.step();
    }

    // A member floating clear of the ground, at rest: the walking force alone moves it.
    void float_(Player& p) {
        body(p).setGravityScale(0.0f);
        body(p).moveTo({p.gameObject().position().x, 5.0f, 0.0f});
        body(p).setVelocity({0.0f, 0.0f});
    }

    // The x speed one frame of walking gives a body at rest: the force factor
    // times party_speed, FPSpoint and game_speed, over the frame, per kilogram.
    float pushedSpeed(Player& p, engine::Vec2 start = {0.0f, 0.0f}) {
        // Each call sets the velocity anew, so readings do not pile up, and subtracting the start
        // leaves only the gain: a body begun at 1.0 reports the push, not 1.0 plus the push.
        body(p).setVelocity(start);
        game.step();
        return body(p).velocity().x - start.x;
    }
};

// No mass enters here, so the result holds for a body of one kilogram. With factor 2, party speed
// 3 and game speed 1 it is 2 * 3 / 30 = 0.2 times FPSpoint; with factor 0.1 it is 0.01 times
// FPSpoint.
float pushFor(float f, float party_speed, float game_speed) {
    return f * party_speed * DataConst::FPSpoint * game_speed * (1.0f / 30.0f);
}

TEST_F(PlayerLoopTest, TheWalkingForceFactorFollowsTopSpeedAndFreezes) {
    twoMembers();
    Player& hero = member(0);
    Player& bea = member(1);
    for (Player* p : {&hero, &bea}) {
        p->chara.setPartySpeed(3.0f);
        p->move_mode = 1;
        float_(*p);
    }
    struct Case {
        const char* what;
        int member_ice;
        int hero_ice;
        float start;
        float f;
    };
    // The last row repeats the first, showing that the full factor returns once both levels are
    // zero. A start of 1.0 is top speed because a party speed of 3 goes with a max_party_speed of
    // 1, as the next test confirms.
    for (const Case c :
         {Case{"below top speed", 0, 0, 0.0f, 2.0f}, Case{"the member frozen", 30, 0, 0.0f, 0.1f},
          Case{"the hero frozen", 0, 30, 0.0f, 0.1f}, Case{"at top speed", 0, 0, 1.0f, 0.1f},
          Case{"the freeze over", 0, 0, 0.0f, 2.0f}}) {
        SCOPED_TRACE(c.what);
        bea.chara.status_level[3] = c.member_ice;
        hero.chara.status_level[3] = c.hero_ice;
        EXPECT_NEAR(pushedSpeed(bea, {c.start, 0.0f}), pushFor(c.f, 3.0f, 1.0f), 1e-4f);
    }
}

TEST_F(PlayerLoopTest, DoubleBattleSpeedDoublesTheForceButNotTheTopSpeed) {
    twoMembers();
    Player& hero = member(0);
    hero.chara.setPartySpeed(3.0f);
    hero.move_mode = 1;
    float_(hero);
    const float at_one = pushedSpeed(hero);
    DO->game_speed = 2.0f;
    const float at_two = pushedSpeed(hero);
    EXPECT_NEAR(at_two, 2.0f * at_one, 1e-4f);
    EXPECT_FLOAT_EQ(hero.chara.max_party_speed, 1.0f);
}

TEST_F(PlayerLoopTest, StandingStopsTheBodyAndShowsTheStandingPoseWithTheWeapon) {
    twoMembers();
    Player& hero = member(0);
    float_(hero);
    body(hero).setVelocity({2.0f, 1.0f});
    // Gravity is off, so the vertical speed dropping from 1 to 0 is the work of standing still and
    // not of the ground.
    hero.move_mode = 0;
    game.step();
    EXPECT_FLOAT_EQ(body(hero).velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(body(hero).velocity().y, 0.0f);
    EXPECT_EQ(hero.player_sprite_state, 1);
    EXPECT_TRUE(hero.gameObject().findChild("Attack")->activeSelf());
    EXPECT_EQ(sprite(hero), engine::spriteAt(hero.charaImage->PlayerSpriteArray1, hero.player_sprite));
}

TEST_F(PlayerLoopTest, WalkingAnimatesEveryFifthOfASecondAndTheDeadWalkTheirDeathFrames) {
    twoMembers();
    Player& hero = member(0);
    Player& bea = member(1);
    bea.isDefeat = bea.isDeath = true;
    bea.setDeathImage();
    hero.move_mode = bea.move_mode = 1;
    const auto& banks = *hero.charaImage;
    std::vector<engine::Sprite> walked;
    std::vector<engine::Sprite> dead;
    // Thirty frames make one second, about five images at a fifth of a second each. Only changes
    // are recorded, so the exact frame of a change does not matter.
    for (int frame = 0; frame < 30; ++frame) {
        game.step();
        if (walked.empty() || walked.back() != sprite(hero)) walked.push_back(sprite(hero));
        if (dead.empty() || dead.back() != sprite(bea)) dead.push_back(sprite(bea));
    }
    const int s = hero.player_sprite;
    ASSERT_GE(walked.size(), 4u);
    EXPECT_EQ(walked[1], engine::spriteAt(banks.PlayerSpriteArray2, s));
    EXPECT_EQ(walked[2], engine::spriteAt(banks.PlayerSpriteArray1, s));
    EXPECT_EQ(walked[3], engine::spriteAt(banks.PlayerSpriteArray2, s));
    ASSERT_GE(dead.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(dead[static_cast<std::size_t>(k)], banks.PlayerSpriteArray6[static_cast<std::size_t>(k)]);
}

TEST_F(PlayerLoopTest, CompanionsAreDrawnToTheirPlacesAndTheDeadCatchUpFiveTimesFaster) {
    hire({{0, "Rell"}, {1, "Bea"}, {2, "Cid"}, {3, "Dora"}});
    buildParty();
    game.step();
    member(2).isDefeat = member(2).isDeath = true;
    // One formation step, the body's speed all vertical so that only the step moves x.
    const auto formationStep = [&](float speed) {
        for (int id : {1, 2, 3}) {
            Player& p = member(id);
            p.move_mode = 1;
            // A formation step is due at a fifth of a second: 0.19 plus a frame of 0.033 passes
            // 0.2, so the next frame makes one.
            p.step_interval = 0.19f;
            body(p).setVelocity({0.0f, speed});
        }
        game.step();
    };
    for (int id : {1, 2, 3}) {
        float_(member(id));
        body(member(id)).moveTo({-3.0f, 5.0f, 0.0f});
    }
    formationStep(0.5f);
    EXPECT_NEAR(member(1).gameObject().position().x, -3.0f + 0.5f * 0.1f * 2.0f, 1e-4f);
    EXPECT_NEAR(member(2).gameObject().position().x, -3.0f + 0.5f * 0.5f * 2.0f, 1e-4f);
    // At speed 100 the step would be 100 * 0.1 * 2 = 20 units, far more than the gap, so it has to
    // end on the place itself: half a unit back for each slot behind the hero.
    formationStep(100.0f);
    EXPECT_FLOAT_EQ(member(1).gameObject().position().x, -0.5f);
    EXPECT_FLOAT_EQ(member(2).gameObject().position().x, -1.0f);
    EXPECT_FLOAT_EQ(member(3).gameObject().position().x, -1.5f);

    // A companion in a slot before the hero's is drawn ahead of it.
    DO->Party_List = {1, 2, 0, 3};
    TO->setTempPlayers(0);
    // Bea now holds slot 0 and the hero slot 2, which puts her 2 * 0.5 = 1 unit in front.
    EXPECT_EQ(member(1).leader_party_number, 2);
    formationStep(100.0f);
    EXPECT_FLOAT_EQ(member(1).gameObject().position().x, member(0).gameObject().position().x + 1.0f);
}

TEST_F(PlayerLoopTest, PoisonBitesOnTheOneSecondTicksItLasts) {
    twoMembers();
    Player& bea = member(1);
    struct Case {
        const char* what;
        float second_time;  // the tick clock when the poison takes hold
        int bites;
    };
    // The clock counts down and ticks at zero. From 1.0 the ticks fall near 1, 2 and 3 seconds;
    // from 0.01 an extra one falls on the first frame. The tick near 4 seconds comes after the 3.5
    // have run out.
    for (const Case c : {Case{"just after a tick", 1.0f, 3}, Case{"just before a tick", 0.01f, 4}}) {
        SCOPED_TRACE(c.what);
        bea.chara.HP = 100;
        bea.chara.secondTime = c.second_time;
        bea.chara.status_level[0] = 5;
        bea.chara.status_time[0] = 3.5f;
        int bites = 0;
        int hp = bea.chara.HP;
        for (int frame = 0; frame < 5 * 30; ++frame) {
            game.step();
            if (bea.chara.HP < hp) {
                ++bites;
                EXPECT_EQ(hp - bea.chara.HP, 5);
                const auto texts = floatingTexts();
                EXPECT_NE(std::find(texts.begin(), texts.end(), "-5"), texts.end());
                hp = bea.chara.HP;
            }
        }
        EXPECT_EQ(bites, c.bites);
        EXPECT_EQ(bea.chara.status_level[0], 0);
    }
}

TEST_F(PlayerLoopTest, APoisonTickOnTheFrameItRunsOutShowsNoughtAndTakesNothing) {
    twoMembers();
    Player& bea = member(1);
    bea.chara.secondTime = 0.01f;
    bea.chara.status_level[1] = 7;
    // Half a frame of burning is left when the tick falls due in that same frame. The level is
    // cleared before the damage is taken, so a number still appears, but it is 0.
    bea.chara.status_time[1] = 0.5f / 30.0f;
    const int hp = bea.chara.HP;
    game.step();
    EXPECT_EQ(bea.chara.HP, hp);
    EXPECT_EQ(bea.chara.status_level[1], 0);
    const auto texts = floatingTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "0"), texts.end());
}

TEST_F(PlayerLoopTest, AFireTickToExactlyNoughtFellsOnlyAtTheNextTick) {
    twoMembers();
    Player& bea = member(1);
    bea.chara.HP = 4;
    bea.chara.secondTime = 0.01f;
    bea.chara.status_level[1] = 4;
    // The fire is gone after half a second, so the tick a second later takes nothing; it fells her
    // because it finds HP already at 0.
    bea.chara.status_time[1] = 0.5f;
    game.step();
    EXPECT_EQ(bea.chara.HP, 0);
    EXPECT_FALSE(bea.isDefeat);
    game.advance(1.0f);
    EXPECT_TRUE(bea.isDefeat);
}

TEST_F(PlayerLoopTest, AStatusWithALevelButNoTimeIsLeftAlone) {
    twoMembers();
    Player& bea = member(1);
    bea.chara.status_level[0] = 9;
    bea.chara.status_time[0] = 0.0f;
    const int hp = bea.chara.HP;
    // Long enough for at least two ticks, neither of which may bite or clear the level.
    game.advance(2.5f);
    EXPECT_EQ(bea.chara.status_level[0], 9);
    EXPECT_EQ(bea.chara.HP, hp);
}

}  // namespace
