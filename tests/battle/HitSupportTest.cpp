#include <numeric>
#include <string>

#include "HitFixture.h"
#include "battle/Effect.h"
#include "engine/data/MemoryStore.h"

namespace {

using hit_test::HitTest;

constexpr int kHeal = 8;        // a heal carrying the "Recovery" marker
constexpr int kRevival = 15;    // status 18 at level 5
constexpr int kBarrier = 10;    // "Protection" at level 15
constexpr int kOwnBarrier = 6;  // the armour's barrier: its caster only
constexpr int kReturn = 1;      // the return spell, a special

class HitSupportTest : public HitTest {
protected:
    // A party spell of `spell` cast by `caster`, healing `heal` (its status as the row gives it).
    AttackShot& spellOf(Player& caster, int spell, int heal = 7) {
        caster.chara.magic = spell;
        AttackShot& shot = shotOf(shareOf(caster), 0, true, spell);
        shot.status_id = -1;
        shot.status_level = {};
        shot.status_time = {};
        shot.statusPayload();
        if (shot.status_id != 19) {
            shot.magic_heal_min = heal;
            shot.magic_heal_max = heal;
        }
        return shot;
    }
    static int points(const Player& p) {
        return std::accumulate(p.chara.magic_point.begin(), p.chara.magic_point.end(), 0,
                               [](int sum, const auto& entry) { return sum + entry.second; });
    }
};

TEST_F(HitSupportTest, AHealShowsItsRollAndEarnsAPointOnlyWhenItDidSomething) {
    begin();
    Player& rell = member(0);
    Player& bea = member(1);
    struct Case {
        const char* what;
        int hp;
        bool marker;  // the shot keeps its "Recovery" marker
        int hp_after;
        int point;
    };
    const Case cases[] = {
        {"full HP, no status", 500, false, 500, 0},
        {"full HP, a marker", 500, true, 500, 1},
        {"a little hurt: held at the top", 495, false, 500, 1},
    };
    for (const Case& c : cases) {
        bea.chara.HP = c.hp;
        AttackShot& heal = spellOf(rell, kHeal);
        if (!c.marker) heal.status_id = -1;
        const int before = points(rell);
        touch(heal, bea, {}, {7});
        EXPECT_EQ(bea.chara.HP, c.hp_after) << c.what;
        EXPECT_EQ(points(rell) - before, c.point) << c.what;
        EXPECT_EQ(heal.attack_count, 1) << c.what;
        EXPECT_EQ(bea.effect2->gameObject().activeSelf(), c.marker) << c.what;
        EXPECT_TRUE(shows("7")) << c.what;
        bea.effect2->toPool();
    }
}

TEST_F(HitSupportTest, PurificationsCureAndCountAsUseful) {
    begin();
    Player& rell = member(0);
    Player& bea = member(1);
    bea.chara.status_level = {1, 2, 3, 4, 5};
    AttackShot& purify = spellOf(rell, 9);  // status 7
    ASSERT_EQ(purify.status_id, 7);
    purify.status_level[7] = 0;  // no marker: only the cure makes it useful
    int before = points(rell);
    touch(purify, bea, {}, {0});
    EXPECT_EQ(bea.chara.status_level[0], 0);
    EXPECT_EQ(bea.chara.status_level[1], 2);
    EXPECT_EQ(points(rell) - before, 1);

    AttackShot& whole = spellOf(rell, 32);  // status 29
    ASSERT_EQ(whole.status_id, 29);
    whole.status_level[29] = 0;
    before = points(rell);
    touch(whole, bea, {}, {0});
    for (int id = 0; id <= 3; ++id) EXPECT_EQ(bea.chara.status_level[static_cast<std::size_t>(id)], 0) << id;
    EXPECT_EQ(bea.chara.status_level[4], 5);
    EXPECT_EQ(points(rell) - before, 1);
}

TEST_F(HitSupportTest, ARevivalRaisesADefeatedMemberButNeverAnEnemy) {
    begin();
    Player& rell = member(0);
    Player& bea = member(1);
    // On a live member it does nothing.
    AttackShot& early = spellOf(rell, kRevival);
    touch(early, bea);
    EXPECT_EQ(early.attack_count, 0);

    bea.chara.HP = 0;
    bea.damageAction();
    ASSERT_TRUE(bea.isDefeat);
    AttackShot& revival = spellOf(rell, kRevival);
    const int before = points(rell);
    touch(revival, bea, {}, {99});
    EXPECT_EQ(bea.chara.HP, 5);
    EXPECT_FALSE(bea.isDefeat);
    EXPECT_EQ(revival.magic_heal_min, 5);
    EXPECT_EQ(points(rell) - before, 1);
    EXPECT_TRUE(shows("5"));

    // A plain heal on a fallen member does nothing either.
    rell.chara.HP = 0;
    rell.damageAction();
    AttackShot& heal = spellOf(member(2), kHeal);
    touch(heal, rell, {}, {7});
    EXPECT_EQ(rell.chara.HP, 0);
    EXPECT_EQ(heal.attack_count, 0);

    // An enemy's revival restores a defeated enemy's HP, which stays defeated.
    Enemy& fallen = foe();
    fallen.chara->HP = 0;
    fallen.damageAction();
    ASSERT_TRUE(fallen.isDefeat);
    Enemy& healer = foe();
    healer.chara->magic = kRevival;
    AttackShot& raise = shotOf(shareOf(healer), 1, true, kRevival);
    raise.statusPayload();
    touch(raise, fallen, {}, {99});
    EXPECT_EQ(fallen.chara->HP, 5);
    EXPECT_TRUE(fallen.isDefeat);
    EXPECT_EQ(raise.attack_count, 1);
}

TEST_F(HitSupportTest, AnEnemyHealRaisesHpWithoutATestAndCuresOnlyPoison) {
    begin();
    Enemy& hurt = foe();
    hurt.chara->HP = 995;
    hurt.chara->status_level[0] = 2;
    hurt.chara->status_level[1] = 2;
    Enemy& healer = foe();
    healer.chara->magic = 9;
    AttackShot& purify = shotOf(shareOf(healer), 1, true, 9);
    purify.statusPayload();
    purify.magic_heal_min = 30;
    purify.magic_heal_max = 30;
    touch(purify, hurt, {}, {30});
    EXPECT_EQ(hurt.chara->HP, 1000);
    EXPECT_EQ(hurt.chara->status_level[0], 0);
    EXPECT_EQ(hurt.chara->status_level[1], 2);
    // A party heal never touches an enemy, nor an enemy's a member.
    AttackShot& party = spellOf(member(0), kHeal);
    touch(party, hurt, {}, {7});
    EXPECT_EQ(party.attack_count, 0);
    AttackShot& theirs = shotOf(shareOf(healer), 1, true, kHeal);
    touch(theirs, member(1), {}, {7});
    EXPECT_EQ(theirs.attack_count, 0);
}

TEST_F(HitSupportTest, BarriersHandTheirStatusAndOwnCasterSpellsTouchOnlyTheCaster) {
    begin();
    Player& rell = member(0);
    Player& bea = member(1);
    AttackShot& wall = spellOf(rell, kBarrier);
    ASSERT_EQ(wall.status_id, 10);
    const int before = points(rell);
    touch(wall, bea);
    EXPECT_EQ(bea.chara.status_level[10], 15);
    EXPECT_FLOAT_EQ(bea.chara.status_time[10], 15.0f);
    EXPECT_TRUE(bea.effect3->gameObject().activeSelf());
    EXPECT_EQ(points(rell) - before, 1);

    AttackShot& own = spellOf(rell, kOwnBarrier);
    ASSERT_EQ(own.direction_mode, 5);
    touch(own, bea);
    EXPECT_EQ(own.attack_count, 0);
    touch(own, rell);
    EXPECT_EQ(rell.chara.status_level[9], 30);

    // An enemy's barrier on an enemy: the status, no point to anyone.
    Enemy& guarded = foe();
    Enemy& caster = foe();
    caster.chara->magic = kBarrier;
    AttackShot& theirs = shotOf(shareOf(caster), 1, true, kBarrier);
    theirs.statusPayload();
    touch(theirs, guarded);
    EXPECT_EQ(guarded.chara->status_level[10], 15);
    EXPECT_TRUE(guarded.effect3->gameObject().activeSelf());
    EXPECT_EQ(theirs.attack_count, 1);
}

// Beside a shot, reads its count after each contact it was handed.
struct CountProbe : engine::Component {
    int* seen = nullptr;
    void onTriggerEnter(const engine::Contact&) override {
        if (const AttackShot* shot = gameObject().getComponent<AttackShot>()) *seen = shot->attack_count;
    }
};

TEST_F(HitSupportTest, TheReturnSpellEndsTheStageOnceWhateverMembersItTouches) {
    // A result screen that saves nothing of its own.
    game.addSceneJson("GameStageClear", R"({"objects":[{"name":"Result"}]})");
    begin();
    AttackShot& home = spellOf(member(0), kReturn);
    ASSERT_EQ(home.attack_race, 4);
    home.attack_times = 5;
    int touched = 0;
    home.gameObject().addComponent<CountProbe>()->seen = &touched;
    // Over the whole party line in one physics step.
    home.CC2->setRadius(1.0f);
    home.rd2->moveTo({-0.75f, stage_scene::kPartyLine, 0.0f});
    home.rd2->setVelocity({0.0f, 0.0f});
    auto& store = static_cast<engine::MemoryStore&>(game.store());
    const int flushes = store.flushCount();
    game.step();
    EXPECT_EQ(touched, 4);
    EXPECT_EQ(store.flushCount(), flushes + 1);  // the party was saved once, for one stage end
    EXPECT_EQ(game.scenes(), std::vector<std::string>{"GameStageClear"});
}

}  // namespace
