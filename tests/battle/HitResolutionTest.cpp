/*
 * Checks what one contact between an AttackShot and a target does: the hit roll, cover, damage,
 * guards, status, knock-back, sounds and sparks. In each test but the last, the party is started
 * with begin, a shot is made sure to hit by shotOf and then adjusted, and touch hands it a contact
 * with scripted rolls. The scripts depend on the order of the draws: for a plain hit the floats
 * are the hit roll and the critical roll, the integers the damage and the defence. Results are
 * read from the sheets, the shot's own counters, the shown texts and the played sounds.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HitFixture.h"
#include "battle/Effect.h"
#include "battle/ExplosionEffect.h"
#include "battle/Pool.h"
#include "battle/SheetRecords.h"
#include "battle/ShotRules.h"
#include "core/DataSystem.h"
#include "core/TempObject.h"

namespace {

using hit_test::HitTest;

constexpr int kSword = 10;  // weapon class 2
constexpr int kBow = 9;     // weapon class 5
// A spell row, to be passed with magic set; without it shotOf would take the same number for a
// weapon row.
constexpr int kFireSpell = 2;

class HitResolutionTest : public HitTest {};

// A second-chance or dodge draw comes before the damage draw in the integers. A miss ends the
// drawing at the roll that decided it, so the rows that miss script fewer values.
TEST_F(HitResolutionTest, TheHitRollTheSecondChanceAndTheBowDodge) {
    begin();
    struct Case {
        const char* what;
        bool magic;
        int weapon;
        float chance;
        float evasion;
        float hit_rate_100;      // the shooter's
        float evasion_rate_100;  // the target's
        std::initializer_list<float> floats;
        std::initializer_list<int> ints;
        bool hits;
    };
    // Limits traced: chance 150 less evasion 50 is 100, and a roll of 100 still hits. A second
    // chance of 60 succeeds on a draw of 59 but not on 60. A dodge rate of 50 likewise dodges on
    // 49 but not on 50.
    const Case cases[] = {
        {"a roll of 3 hits whatever the rates", false, kSword, 0, 90, 0, 0, {3.0f, 99.0f}, {10, 0, 0}, true},
        {"a roll just above 3 misses", false, kSword, 0, 90, 0, 0, {3.5f}, {}, false},
        {"chance above evasion by 100", false, kSword, 150, 50, 0, 0, {100.0f, 99.0f}, {10, 0}, true},
        {"a failed magic roll has no second chance", true, kFireSpell, 10, 0, 100, 0, {50.0f}, {}, false},
        {"the second chance above its draw", false, kSword, 10, 0, 60, 0, {50.0f, 99.0f}, {59, 10, 0}, true},
        {"the second chance at its draw", false, kSword, 10, 0, 60, 0, {50.0f}, {60}, false},
        {"a bow shot dodged after a hit", false, kBow, 100, 0, 0, 50, {1.0f}, {49}, false},
        {"a bow shot the dodge missed", false, kBow, 100, 0, 0, 50, {1.0f, 99.0f}, {50, 10, 0}, true},
        {"a sword shot is never dodged that way", false, kSword, 100, 0, 0, 99, {1.0f, 99.0f}, {10, 0}, true},
    };
    Player& rell = member(0);
    for (const Case& c : cases) {
        // A new foe with 1000 HP for each case, so 990 or 1000 afterwards comes from this contact
        // alone.
        Enemy& target = foe();
        target.chara->evation_rate = c.evasion;
        target.chara->magic_evation_rate = c.evasion;
        target.chara->evasion_rate_100 = c.evasion_rate_100;
        rell.chara.hit_rate_100 = c.hit_rate_100;
        AttackShot& shot = shotOf(shareOf(rell), 0, c.magic, c.weapon);
        // Must follow shotOf, which sets both rates to 1000 for a sure hit. Setting both lets one
        // table row serve weapons and spells.
        shot.hit_rate = c.chance;
        shot.magic_hit_rate = c.chance;
        touch(shot, target, c.floats, c.ints);
        EXPECT_EQ(shot.attack_count, c.hits ? 1 : 0) << c.what;
        EXPECT_EQ(target.chara->HP, c.hits ? 990 : 1000) << c.what;
    }
}

TEST_F(HitResolutionTest, AMissSaysSoOnlyWhileMissesAreShownPlaysNothingAndFliesOn) {
    begin();
    Enemy& target = foe();
    for (const bool shown : {true, false}) {
        DSYS->MissDisplay = shown;
        AttackShot& shot = shotOf(shareOf(member(0)), 0, false, kSword);
        // With no chance, a roll of 50 is far above the 3 that always hits, and plain() has left
        // the shooter's second chance at 0.
        shot.hit_rate = 0.0f;
        const std::size_t sounds = game.sounds().size();
        // Texts of the first round are still on show in the second, so misses are counted against
        // this starting figure.
        const int misses = countShown("Miss!");
        touch(shot, target, {50.0f});
        EXPECT_EQ(countShown("Miss!"), misses + (shown ? 1 : 0));
        EXPECT_EQ(game.sounds().size(), sounds);
        EXPECT_EQ(shot.attack_count, 0);
        EXPECT_EQ(shot.attack_times, 0);
        // With attack_times at 0 a hit would have ended this shot; a miss costs it nothing.
        EXPECT_TRUE(shot.gameObject().alive());
        EXPECT_EQ(target.chara->HP, 1000);
    }
}

TEST_F(HitResolutionTest, AShotResolvesOneContactMoreThanItsPenetrations) {
    begin();
    for (const int times : {0, 2}) {
        AttackShot& shot = shotOf(shareOf(member(0)), 0, false, kSword);
        shot.attack_times = times;
        // The shot is destroyed by its last contact, and the weak handle shows when. With 2
        // penetrations, contacts 0, 1 and 2 all resolve and the third ends it.
        const engine::Weak<engine::GameObject> alive = shot.gameObject().weak();
        for (int contact = 0; contact <= times; ++contact) {
            EXPECT_TRUE(alive) << times << " penetrations, contact " << contact;
            touch(shot, foe(), {1.0f, 99.0f}, {10, 0});
        }
        EXPECT_FALSE(alive) << times;
        EXPECT_EQ(shot.attack_count, times + 1);
    }
}

TEST_F(HitResolutionTest, AnElementScalesTheDamageAndIsLoweredForTheNextTarget) {
    begin();
    struct Case {
        int level;
        float resistance;
        int after;  // the shot's level afterwards
    };
    // The shot's level drops by the target's resistance, 5 - 2 = 3 or 1 - 11 = -10, and may go
    // below zero.
    const Case cases[] = {{5, 2.0f, 3}, {1, 11.0f, -10}, {1, 12.0f, -11}, {1, 10.0f, -9}, {3, 3.0f, 0}};
    for (const Case& c : cases) {
        // A new shot each time, because the lowered level stays on the shot and would spoil the
        // next case.
        AttackShot& shot = shotOf(shareOf(member(0)), 0, false, kSword, 100);
        shot.status_id = 1;
        shot.status_level[1] = c.level;
        Enemy& target = foe();
        target.chara->anti_level[1] = c.resistance;
        touch(shot, target, {1.0f, 99.0f}, {100, 0});
        EXPECT_EQ(shot.status_level[1], c.after);
        // The bonus uses the level after resistance. This expectation calls the same function as
        // the rules, so the fixed percentages after the loop pin its values.
        const int a = 100 + shot_rules::elementBonus(c.after, 100);
        EXPECT_EQ(1000 - target.chara->HP, a) << "level " << c.level << " against " << c.resistance;
    }
    // The percentages of the Part, in single precision: -10 and -11 keep 5 %, -9 keeps 10 %.
    EXPECT_EQ(100 + shot_rules::elementBonus(-10, 100), 5);
    EXPECT_EQ(100 + shot_rules::elementBonus(-11, 100), 5);
    EXPECT_EQ(100 + shot_rules::elementBonus(-9, 100), 10);

    // The lowered level goes on to the next target; an element is handed to the target.
    AttackShot& shot = shotOf(shareOf(member(0)), 0, false, kSword, 10);
    // One penetration keeps the shot alive for the second foe.
    shot.attack_times = 1;
    shot.status_id = 1;
    shot.status_level[1] = 5;
    shot.status_time[1] = 5.0f;
    Enemy& first = foe();
    first.chara->anti_level[1] = 2.0f;
    touch(shot, first, {1.0f, 99.0f}, {10, 0});
    // The target receives the lowered level, 5 - 2 = 3, with the shot's full duration.
    EXPECT_EQ(first.chara->status_level[1], 3);
    EXPECT_FLOAT_EQ(first.chara->status_time[1], 5.0f);
    EXPECT_TRUE(first.effect->gameObject().activeSelf());
    Enemy& second = foe();
    touch(shot, second, {1.0f, 99.0f}, {10, 0});
    // The second foe has no resistance, so the level is still the 3 left by the first. Had it gone
    // back to 5, the bonus would differ.
    EXPECT_EQ(1000 - second.chara->HP, 10 + shot_rules::elementBonus(3, 10));
}

TEST_F(HitResolutionTest, SmallHitsChipZeroOrOneAndBigOnesAreHeldAt9999) {
    begin();
    for (const int chip : {0, 1}) {
        Enemy& target = foe();
        target.chara->attack_defence = 100;
        AttackShot& shot = shotOf(shareOf(member(0)), 0, false, kSword, 5);
        // A defence draw of 80 outweighs the damage of 5, and a third draw then decides between 0
        // and 1 point.
        touch(shot, target, {1.0f, 99.0f}, {5, 80, chip});
        EXPECT_EQ(1000 - target.chara->HP, chip);
    }
    Enemy& big = foe();
    // HP well above the cap, so that a loss of exactly 9999 can be told from a hit that merely
    // empties the target.
    big.chara->HP = 20000;
    touch(shotOf(shareOf(member(0)), 0, false, kSword, 12000), big, {1.0f, 99.0f}, {12000, 0});
    EXPECT_EQ(big.chara->HP, 20000 - 9999);
}

TEST_F(HitResolutionTest, GuardPointsSwallowAHitOrLetItPassAndEndTheGuard) {
    begin();
    Player& rell = member(0);
    Enemy& shooter = foe();
    struct Case {
        float points;
        int dealt;
        const char* text;
        int level_after;
    };
    // Status 20 keeps its guard points in status_time. The figures fit one point for every ten
    // damage begun: 57 costs 6, so 20 points leave 14 and nothing is dealt. With 3 points, the
    // other 3 come through as 30 and the guard ends.
    const Case cases[] = {{20.0f, 0, "Guard![14]\n0", 1}, {3.0f, 30, "Guard![0]\n-30", 0}};
    for (const Case& c : cases) {
        // The same member takes both hits, so HP, guard level and points are set anew each time.
        rell.chara.HP = 500;
        rell.chara.status_level[20] = 1;
        rell.chara.status_time[20] = c.points;
        AttackShot& shot = shotOf(shareOf(shooter), 1, false, 0, 57);
        touch(shot, rell, {1.0f, 99.0f}, {57, 0});
        EXPECT_EQ(500 - rell.chara.HP, c.dealt) << c.points;
        EXPECT_TRUE(shows(c.text)) << c.text;
        EXPECT_EQ(rell.chara.status_level[20], c.level_after);
    }
}

TEST_F(HitResolutionTest, ABarrierPaysFromMpAfterTheCapAndStaysWhenMpIsExactlyEnough) {
    begin();
    Player& rell = member(0);
    rell.chara.status_level[9] = 1;
    // Equal to the damage cap. If the barrier were charged the uncapped 12000, this MP would not
    // suffice and the barrier would break.
    rell.chara.MP = 9999;
    AttackShot& shot = shotOf(shareOf(foe()), 1, false, 0, 12000);
    touch(shot, rell, {1.0f, 99.0f}, {12000, 0});
    EXPECT_EQ(rell.chara.MP, 0);
    EXPECT_EQ(rell.chara.HP, 500);
    EXPECT_EQ(rell.chara.status_level[9], 1);
    EXPECT_TRUE(shows("Barrier!\n0"));

    // Too little MP: the barrier breaks and the hit goes through.
    rell.chara.MP = 5;
    touch(shotOf(shareOf(foe()), 1, false, 0, 40), rell, {1.0f, 99.0f}, {40, 0});
    EXPECT_EQ(rell.chara.MP, 0);
    EXPECT_EQ(rell.chara.status_level[9], 0);
    // All 40 land, 500 - 40, although the last 5 MP were taken too: a breaking barrier does not
    // soften the hit.
    EXPECT_EQ(rell.chara.HP, 460);
}

TEST_F(HitResolutionTest, AHitToExactlyZeroNamesTheShooterAndHandsOnTheDropAndCaptureFactors) {
    begin();
    Enemy& target = foe();
    target.chara->HP = 10;
    AttackShot& shot = shotOf(shareOf(member(0)), 0, false, kSword, 10);
    shot.item_up_rate_mod = 6.0f;
    shot.capture_mod = 2.0f;
    touch(shot, target, {1.0f, 99.0f}, {10, 0});
    EXPECT_EQ(target.chara->HP, 0);
    // The defeat message names the shooter (and the sheet lets go of the name once told).
    bool named = false;
    // rfind with position 0 matches only at the start of the line, so the shooter's name must come
    // first in the message.
    for (const std::string& line : bottomLog()) named = named || line.rfind("Rell", 0) == 0;
    EXPECT_TRUE(named);
    EXPECT_FLOAT_EQ(target.chara->item_up_rate, 6.0f);
    EXPECT_FLOAT_EQ(target.chara->capture_mod, 2.0f);
    // No step has run since the contact, so the defeat is settled within the contact itself.
    EXPECT_TRUE(target.isDefeat);
}

TEST_F(HitResolutionTest, WhoCoversAPartyMember) {
    // Rell (Fighter), Bea (Armor knight), Cid (Armor knight), Dora (Fighter).
    begin({{0, "Rell", 1}, {1, "Bea", 10}, {2, "Cid", 10}, {3, "Dora", 1}});
    Enemy& shooter = foe();
    const auto hitOn = [&](Player& target, bool magic, std::initializer_list<int> ints) {
        // Everyone is put back to 500 HP, so the one member at 490 afterwards is the one who paid.
        for (int id = 0; id < 4; ++id) member(id).chara.HP = 500;
        touch(shotOf(shareOf(shooter), 1, magic, magic ? kFireSpell : 0), target, {1.0f, 99.0f}, ints);
    };
    // Two knights cover on a draw of at most 60: the first of them pays.
    hitOn(member(0), false, {10, 60, 1, 0});
    EXPECT_EQ(member(0).chara.HP, 500);
    EXPECT_EQ(member(1).chara.HP, 490);
    // One above the limit of 60: nobody covers, and the next value is already the defence draw.
    hitOn(member(0), false, {10, 61, 0});
    EXPECT_EQ(member(0).chara.HP, 490);
    // A knight is never covered by a knight; enemy magic never by anyone.
    hitOn(member(2), false, {10, 0});
    EXPECT_EQ(member(2).chara.HP, 490);
    hitOn(member(0), true, {10, 0});
    EXPECT_EQ(member(0).chara.HP, 490);
    // A Golem Guard holder takes every physical hit, the knights' too.
    member(3).chara.status_level[20] = 1;
    // No guard points are left, so the full 10 reaches the holder; the cover itself needs only the
    // status level.
    member(3).chara.status_time[20] = 0.0f;
    hitOn(member(2), false, {10, 0, 0});
    EXPECT_EQ(member(2).chara.HP, 500);
    EXPECT_EQ(member(3).chara.HP, 490);
}

// Cover splits a hit in two. The guard's sheet supplies the critical resistance and takes the HP
// loss and the flash, while the member first touched supplies the element resistance and takes the
// push and the status.
TEST_F(HitResolutionTest, ACoveredMemberKeepsItsResistanceNumberPushAndStatusWhileTheGuardPays) {
    begin({{0, "Rell", 1}, {1, "Bea", 10}});
    Player& rell = member(0);
    Player& bea = member(1);
    Enemy& shooter = foe(3.0f);
    rell.gameObject().setPosition({0.0f, 1.55f, 0.0f});
    bea.gameObject().setPosition({-1.0f, 1.55f, 0.0f});
    // Less the guard's resistance of 40 this leaves 10, so a roll of 20 is an ordinary hit and a
    // roll of 5 a critical one. Against the covered member's own resistance of 0, both would be
    // critical.
    shooter.chara->critical_rate = 50.0f;
    rell.chara.anti_level[1] = 2.0f;
    bea.chara.critical_rate_resist = 40.0f;

    // The guard's critical resistance counts: a roll of 20 is no critical hit.
    AttackShot& plain = shotOf(shareOf(shooter), 1, false, 0, 10);
    touch(plain, rell, {1.0f, 20.0f}, {10, 0, 1, 0});
    EXPECT_EQ(bea.chara.HP, 490);

    // A push is refused while pushed_time is still running, so it is cleared before the hit whose
    // push is checked.
    rell.chara.pushed_time = 0.0f;
    bea.chara.HP = 500;
    AttackShot& shot = shotOf(shareOf(shooter), 1, false, 0, 10);
    shot.status_id = 1;
    shot.status_level[1] = 5;
    shot.status_time[1] = 4.0f;
    shot.push_power = 1.5f;
    touch(shot, rell, {1.0f, 5.0f}, {10, 0, 1, 0});
    // The critical hit doubles 10 to 20 first, and the element bonus is then reckoned on 20, not
    // on 10.
    const int a = sheet_records::ceilInt(2.0f * 10.0f);
    EXPECT_EQ(shot.status_level[1], 3);  // Rell's resistance, not Bea's
    EXPECT_EQ(500 - bea.chara.HP, a + shot_rules::elementBonus(3, a));
    EXPECT_EQ(rell.chara.HP, 500);
    EXPECT_FLOAT_EQ(bea.chara.isDamageFlashTime, 0.3f);
    EXPECT_FLOAT_EQ(rell.chara.isDamageFlashTime, 0.0f);
    EXPECT_TRUE(shows("Guard!\nCritical!\n-" + std::to_string(a + shot_rules::elementBonus(3, a))));
    EXPECT_FLOAT_EQ(rell.chara.pushed_time, rell.chara.pushed_time_base);
    EXPECT_FLOAT_EQ(bea.chara.pushed_time, 0.0f);
    EXPECT_EQ(rell.chara.status_level[1], 3);
    EXPECT_EQ(bea.chara.status_level[1], 0);
    EXPECT_FLOAT_EQ(shot.push_power, 3.0f);  // doubled by the critical hit, for later contacts
    // Pushed away from the shooter, who stands to the right.
    EXPECT_LT(rell.RD2->velocity().x, 0.0f);
}

TEST_F(HitResolutionTest, AnEnemysHitOnAMemberPlaysTwoSoundsAndAPartysHitOne) {
    begin();
    Enemy& enemy = foe();
    enemy.chara->critical_rate = 50.0f;
    struct Case {
        const char* what;
        bool magic;
        float crit_roll;
        std::vector<int> effects;
    };
    // Effect numbers, not clips; clipOf looks up the clip through the sound table. A critical hit
    // changes only the second sound, from 1 to 18.
    const Case cases[] = {
        {"plain", false, 99.0f, {1, 1}}, {"critical", false, 1.0f, {1, 18}}, {"magic", true, 99.0f, {5, 5}}};
    for (const Case& c : cases) {
        AttackShot& shot = shotOf(shareOf(enemy), 1, c.magic, c.magic ? kFireSpell : 0);
        // Marks where this hit's sounds begin, as the list keeps growing through the test.
        const std::size_t from = game.sounds().size();
        touch(shot, member(0), {1.0f, c.crit_roll}, {10, 0, 0});
        std::vector<int> expected;
        for (const int effect : c.effects) expected.push_back(clipOf(effect));
        EXPECT_EQ(effectsSince(from), expected) << c.what;
    }
    AttackShot& party = shotOf(shareOf(member(0)), 0, false, kSword);
    const std::size_t from = game.sounds().size();
    touch(party, enemy, {1.0f, 99.0f}, {10, 0});
    EXPECT_EQ(effectsSince(from), std::vector<int>{clipOf(1)});
}

TEST_F(HitResolutionTest, ADefeatedMemberWhoIsNotDeadIsStillStruckInFull) {
    begin();
    Player& rell = member(0);
    rell.chara.HP = 0;
    // Marks the member as defeated but leaves isDeath unset. The two flags differ here: a defeated
    // member can still be struck, a dead one is passed over.
    rell.damageAction();
    ASSERT_TRUE(rell.isDefeat);
    ASSERT_FALSE(rell.isDeath);
    AttackShot& shot = shotOf(shareOf(foe()), 1, false, 0, 10);
    shot.status_id = 0;
    shot.status_level[0] = 2;
    shot.status_time[0] = 3.0f;
    touch(shot, rell, {1.0f, 99.0f}, {10, 0});
    EXPECT_EQ(shot.attack_count, 1);
    // Stays at zero: the hit counts and shows its full number, but HP does not go negative.
    EXPECT_EQ(rell.chara.HP, 0);
    EXPECT_TRUE(shows("-" + std::to_string(10 + shot_rules::elementBonus(2, 10))));  // poison adds its share
    EXPECT_EQ(rell.chara.status_level[0], 2);
    EXPECT_GT(rell.chara.pushed_time, 0.0f);

    rell.isDeath = true;
    AttackShot& late = shotOf(shareOf(foe()), 1, false, 0, 10);
    touch(late, rell, {1.0f, 99.0f}, {10, 0});
    EXPECT_EQ(late.attack_count, 0);
}

TEST_F(HitResolutionTest, ShotsOnTheirOwnSideAndEnemySpecialsDoNothing) {
    begin();
    Player& rell = member(0);
    AttackShot& friendly = shotOf(shareOf(member(1)), 0, false, kSword);
    touch(friendly, rell, {1.0f, 99.0f}, {10, 0});
    EXPECT_EQ(rell.chara.HP, 500);
    EXPECT_EQ(friendly.attack_count, 0);

    Enemy& enemy = foe();
    AttackShot& special = shotOf(shareOf(foe()), 1, true, 1);
    // Guards the premise: the spell row used here must be of race 4, or the check below would
    // prove something else.
    ASSERT_EQ(special.attack_race, 4);
    touch(special, enemy);
    EXPECT_EQ(special.attack_count, 0);
    // Nor does a shot made inert.
    AttackShot& inert = shotOf(shareOf(member(0)), 0, false, kSword);
    // Everything else about this shot is a sure hit, so the untouched 1000 HP is due to this call.
    inert.setAttackMode(0);
    touch(inert, enemy, {1.0f, 99.0f}, {10, 0});
    EXPECT_EQ(enemy.chara->HP, 1000);
}

TEST_F(HitResolutionTest, AnEnemyShotWhoseShooterWentSkipsTheDrainAndThePush) {
    begin();
    Player& rell = member(0);
    Enemy& shooter = foe();
    shooter.chara->HP = 100;
    AttackShot& shot = shotOf(shareOf(shooter), 1, false, 0, 40);
    shot.status_id = 25;
    shot.status_level[25] = 50;
    shot.push_power = 2.0f;
    // Only the shooter's game object goes. The shot shares ownership of the sheet, so shot.chara
    // can still be read, and the 40 damage still lands.
    game.game().destroy(shooter.gameObject());
    touch(shot, rell, {1.0f, 99.0f}, {40, 0});
    EXPECT_EQ(rell.chara.HP, 460);
    // The drain was set to 50 as for the leech below, yet the sheet's HP stays at 100 because the
    // shooter is gone.
    EXPECT_EQ(shot.chara->HP, 100);
    EXPECT_FLOAT_EQ(rell.chara.pushed_time, 0.0f);
    EXPECT_EQ(shot.attack_count, 1);

    // With its shooter, the drain heals it by half of what was dealt.
    Enemy& leech = foe();
    leech.chara->HP = 100;
    AttackShot& drain = shotOf(shareOf(leech), 1, false, 0, 40);
    drain.status_id = 25;
    drain.status_level[25] = 50;
    touch(drain, rell, {1.0f, 99.0f}, {40, 0});
    // Status 25 at level 50 returns 50 % of the 40 dealt: 100 + 20.
    EXPECT_EQ(leech.chara->HP, 120);
}

TEST_F(HitResolutionTest, TheKnockBackIsAnImpulseAwayFromTheShooterBlockedForHalfASecond) {
    begin();
    Player& rell = member(0);
    Enemy& target = foe(3.0f);
    target.RD2->setVelocity({0.0f, 0.0f});
    // The shooter stands at 1 and the target at 3, so away from the shooter means a positive
    // velocity.
    rell.gameObject().setPosition({1.0f, 1.55f, 0.0f});
    AttackShot& shot = shotOf(shareOf(rell), 0, false, kSword);
    shot.attack_times = 5;
    shot.push_power = 2.0f;
    touch(shot, target, {1.0f, 99.0f}, {10, 0});
    const float pushed = target.RD2->velocity().x;
    EXPECT_GT(pushed, 0.0f);
    EXPECT_FLOAT_EQ(target.chara->pushed_time, 0.5f);
    touch(shot, target, {1.0f, 99.0f}, {10, 0});
    // The second contact comes with no step between, while the 0.5 s block still runs, so it adds
    // no speed.
    EXPECT_FLOAT_EQ(target.RD2->velocity().x, pushed);
}

TEST_F(HitResolutionTest, SparksComeFromThePoolAndAFullPoolShowsNoneButTheHitGoesOn) {
    begin();
    Enemy& target = foe();
    AttackShot& shot = shotOf(shareOf(member(0)), 0, false, kSword);
    touch(shot, target, {1.0f, 99.0f}, {10, 0});
    Pool* sparks = Pool::GetObjectPool(shot.damageEffect);
    ASSERT_EQ(sparks->pooledObjectList.size(), 1u);
    engine::GameObject* spark = sparks->pooledObjectList[0].get();
    EXPECT_EQ(spark->position(), shot.gameObject().position());
    EXPECT_EQ(spark->getComponent<engine::SpriteRenderer>()->sprite.index, 0);
    AttackShot& enemy_shot = shotOf(shareOf(target), 1, false, 0);
    touch(enemy_shot, member(0), {1.0f, 99.0f}, {10, 0});
    // The first spark is still showing, so the enemy's hit needed a second copy. The picture tells
    // the sides apart: 0 for a party shot, 1 for an enemy shot.
    EXPECT_EQ(sparks->pooledObjectList[1]->getComponent<engine::SpriteRenderer>()->sprite.index, 1);

    // Both copies are in use, so this limit makes the next request fail.
    sparks->maxCount = 2;
    AttackShot& unseen = shotOf(shareOf(member(0)), 0, false, kSword);
    touch(unseen, target, {1.0f, 99.0f}, {10, 0});
    EXPECT_EQ(sparks->miss_out, 1);
    EXPECT_EQ(unseen.attack_count, 1);
    // Two party shots of 10 struck this foe, 1000 - 20, so the hit without a spark did its damage;
    // the enemy's shot went to the member.
    EXPECT_EQ(target.chara->HP, 980);
}

// Here the physics world finds the contacts and nothing is scripted. The hit rate of 1000 makes
// every contact land, and only levels are compared, so the random damage does not matter.
TEST_F(HitResolutionTest, SeveralContactsInOneStepEachSeeWhatTheLastOneLeft) {
    begin();
    std::vector<Enemy*> pack;
    for (int i = 0; i < 3; ++i) {
        Enemy& enemy = foe(30.0f);
        enemy.chara->anti_level[1] = 2.0f;
        pack.push_back(&enemy);
    }
    AttackShot& shot = shotOf(shareOf(member(0)), 0, false, kSword);
    // Two penetrations allow exactly three contacts, one for each foe, and the last ends the shot.
    shot.attack_times = 2;
    shot.status_id = 1;
    shot.status_level[1] = 9;
    shot.status_time[1] = 2.0f;
    // Brings the shot down from far above the field onto the three foes, at rest so that it does
    // not fly past them.
    shot.rd2->moveTo({30.0f, stage_scene::kPartyLine, 0.0f});
    shot.rd2->setVelocity({0.0f, 0.0f});
    const engine::Weak<engine::GameObject> alive = shot.gameObject().weak();
    game.step();
    EXPECT_FALSE(alive);
    // Each target met the level the one before it left: 9 - 2, then - 2 again.
    std::vector<int> levels;
    for (const Enemy* enemy : pack) levels.push_back(enemy->chara->status_level[1]);
    // The order in which the physics world reports the three foes is not fixed by the test, so the
    // levels are sorted before comparing.
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (std::vector<int>{3, 5, 7}));
}

}  // namespace
