#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "StageScene.h"
#include "battle/AttackShot.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "core/DataObject.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/testing/TestGame.h"

namespace {

// What a fight left, folded into one number.
struct Fold {
    std::uint64_t hash = 1469598103934665603ull;
    void add(long long value) {
        hash ^= static_cast<std::uint64_t>(value);
        hash *= 1099511628211ull;
    }
    // Positions to a hundredth of a unit.
    void add(engine::Vec3 p) {
        add(std::llround(p.x * 100.0f));
        add(std::llround(p.y * 100.0f));
    }
};

struct Outcome {
    std::uint64_t hash = 0;
    int shots_seen = 0;
    int defeats = 0;
    int party_hp_lost = 0;
};

// A seeded battle on the small stage: the shipped party members against a
// wave of six enemies, 20 s of 30 fps frames with the physics world on.
Outcome fight(std::uint64_t seed) {
    engine::testing::TestGame game;
    engine::Random::game().clearScript();
    // A sword in front, bows behind.
    stage_scene::openBase(
        game, {{0, "Rell", 1, 0, 10}, {1, "Bea", 1, 0, 9}, {2, "Cid", 1, 0, 9}, {3, "Dora", 1, 0, 9}});
    TempObject& TO = *game.game().find<TempObject>();
    TO.player = game.game().library().findTemplate("", "PartyMember");
    game.game().find<DataObject>()->isAttack = true;  // the party's weapons are on
    GameStage* stage = stage_scene::openStage(game);
    engine::Random::game().seed(seed);
    for (int i = 0; i < 6; ++i) {
        stage_scene::spawnEnemy(game.game(), *stage, i % 3, 2.5f + 0.7f * static_cast<float>(i), -1, -1,
                                false, false);
    }
    Outcome outcome;
    Fold fold;
    std::map<std::uint64_t, bool> shots;
    for (int frame = 0; frame < 600; ++frame) {
        game.step();
        for (const AttackShot* shot : game.game().findAll<AttackShot>())
            shots[shot->gameObject().id()] = true;
        if (frame % 30 != 29) continue;
        for (const auto& entry : TO.players) {
            const Player* p = entry.get();
            if (!p) continue;
            fold.add(p->chara.HP);
            fold.add(p->chara.EXP);
            fold.add(p->gameObject().position());
        }
        for (const Enemy* enemy : game.game().findAll<Enemy>()) {
            fold.add(enemy->chara->HP);
            fold.add(enemy->gameObject().position());
        }
        fold.add(TO.temp_defeat_num);
    }
    const DataObject& slot = *game.game().find<DataObject>();
    fold.add(slot.gold);
    for (const auto& list : {TO.temp_weapon_list, TO.temp_armor_list, TO.temp_item_list, TO.temp_head_list,
                             TO.temp_leg_list, TO.temp_magic_list, TO.temp_rune_list}) {
        for (const auto& [id, count] : list) {
            fold.add(id);
            fold.add(count);
        }
    }
    for (const auto& entry : TO.players) {
        if (const Player* p = entry.get()) outcome.party_hp_lost += p->chara.MAX_HP - p->chara.HP;
    }
    outcome.hash = fold.hash;
    outcome.shots_seen = static_cast<int>(shots.size());
    outcome.defeats = TO.temp_defeat_num;
    return outcome;
}

TEST(BattleDeterminismTest, ASeededBattleFoughtTwiceEndsTheSame) {
    const Outcome first = fight(2020);
    const Outcome second = fight(2020);
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.defeats, second.defeats);
    // It was a fight: shots flew, enemies fell and the party took hits.
    EXPECT_GT(first.shots_seen, 20);
    EXPECT_GT(first.defeats, 0);
    EXPECT_GT(first.party_hp_lost, 0);
    engine::Random::game().clearScript();
}

}  // namespace
