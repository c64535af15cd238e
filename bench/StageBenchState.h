#pragma once

// The battle stage as the benchmarks run it: the shipped "GameStage" with a
// party of four, 101 ordinary enemies alive plus the boss, and at least 300
// shots in flight (or `scale` times the enemies, shots and falls). Everything is the real thing: the party members (their
// template, loop, walking and shots), the enemies (copies of the "Enemy"
// template that walk in, stop before the party and swing) and the shots,
// which resolve their hits. Besides the fighters' own shots, the bench keeps
// 300 more in flight, fired from the "Shot" template for a member or an
// enemy, flying 1.5 s at 6 units a second. Each frame a few enemies also leave
// the field at once (as a fall would report it, without the 1.3 s fall and the
// drops) and the stage tops the field up through outEnemy. The bench keeps
// its own lists of its enemies and shots, so its work per frame stays small
// beside the game's.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "adventure/GameStage.h"
#include "battle/AttackShot.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/CharacterSave.h"
#include "core/DataObject.h"
#include "game/GameComponents.h"
#include "core/TempObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/data/DataPaths.h"
#include "engine/scene/Game.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"
#include "tables/stages/DataStage.h"

namespace stage_bench {

constexpr int kShots = 300;
constexpr int kFallsPerFrame = 2;
constexpr int kSturdy = 1000000;  // HP of the bench's enemies

class StageBenchState {
public:
    explicit StageBenchState(int scale = 1) : test_(7), scale_(scale), shots_(static_cast<std::size_t>(kShots * scale)) {
        engine::Log::startCapture();
        engine::Game& game = test_.game();
        registerGameComponents(game.registry());
        game.library().addAssetsDirectory(engine::assetsDirectory().string());
        test_.setFrameTime(1.0f / 30.0f);
        for (const char* name : {"GameStageClear", "GameStageInter", "GameOver", "Status"}) {
            test_.addSceneJson(name, R"({"objects": [{"name": "Empty"}]})");
        }
        test_.load("Title");
        test_.step();
        DataObject* slot = game.find<DataObject>();
        TempObject* live = game.find<TempObject>();
        CharacterObject* roster = game.find<CharacterObject>();
        slot->save_id = 0;
        slot->isAttack = true;
        slot->isMagic = true;
        // Under 150 enemy shots at a time the party would fall; the debug switch keeps it standing.
        slot->isDebug = true;
        const char* names[] = {"Aldo", "Bea", "Cid", "Dora"};
        for (int id = 0; id < 4; ++id) {
            CharacterSave record;
            record.player_id = id;
            record.chara_name = names[id];
            record.job_id = id;
            record.LEVEL = 40;
            record.HP = 900;
            record.MAX_HP = 900;
            record.weapon = 10 + id;
            record.magic = 2 + id;  // attack spells (spell 1 would take the party home)
            roster->setCharacterSave(record);
        }
        slot->Party_List = {0, 1, 2, 3};
        live_ = live;
        live->setAreaData(101, 2);
        test_.load("GameStage");
        stage_ = game.find<GameStage>();
        if (!stage_ || !game.loadErrors().empty()) {
            error_ = "the stage did not load";
            return;
        }
        stage_->enemy_stage_max_num = 1 << 30;
        // The field holds one more than this many ordinary enemies.
        stage_->enemy_current_max_num = scale_ * (stage_->enemy_current_max_num + 1) - 1;
        for (int id = 0; id < 4; ++id) {
            Player* member = live->players[static_cast<std::size_t>(id)].get();
            member->gameObject().setPosition({5.0f - 0.5f * static_cast<float>(id), 1.55f, 0.0f});
            party_.push_back(member);
        }
        topUp();
        stage_->outEnemy(stage_->boss_no >= 0 ? stage_->boss_no : 2, true, false);
        keepNewest();
        shot_ = game.library().findTemplate("", "Shot");
        keepShotsFlying();
        // Let the field settle: bodies land, the first contacts begin.
        for (int k = 0; k < 60; ++k) frame();
    }
    ~StageBenchState() { engine::Log::stopCapture(); }

    const std::string& error() const { return error_; }
    engine::testing::TestGame& test() { return test_; }
    engine::Game& game() { return test_.game(); }

    // One whole frame: the bench's falls, spawns and shots, then the game's frame.
    void frame() {
        engine::Random& random = engine::Random::game();
        std::erase_if(enemies_, [](const engine::Weak<Enemy>& e) { return !e; });
        for (int k = 0; k < kFallsPerFrame * scale_ && enemies_.size() > 1; ++k) {
            const std::size_t pick =
                static_cast<std::size_t>(random.range(0, static_cast<int>(enemies_.size())));
            Enemy* falling = enemies_[pick].get();
            // A boss stays; one already fallen to a hit has told the stage itself.
            if (falling->isBoss || falling->isDefeat) continue;
            stage_->minusEnemyNum();
            game().destroy(falling->gameObject());
            enemies_.erase(enemies_.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        topUp();
        keepShotsFlying();
        const int before = engine::PhysicsBridge::of(game()).contactsDelivered();
        test_.step();
        contacts_ = engine::PhysicsBridge::of(game()).contactsDelivered() - before;
    }

    int enemies() const { return stage_->enemy_current_num + (stage_->bossOut1 ? 1 : 0); }
    // Party members fallen so far.
    int partyFallen() const {
        int fallen = 0;
        for (const Player* member : party_) fallen += member->isDefeat;
        return fallen;
    }
    // Every shot in flight, the fighters' own and the bench's (a walk of the
    // scene: read it outside the timed frame).
    int shotsInFlight() { return static_cast<int>(game().findAll<AttackShot>().size()); }
    // The shots the bench fired so far to keep 300 in flight.
    int shotsFired() const { return fired_; }
    int contactsLastFrame() const { return contacts_; }

private:
    // Fills the field to the stage's cap. The real hits of 300 shots would
    // empty it within a second, so every newcomer gets HP enough to stay
    // while the bench's own falls keep the spawning going.
    void topUp() {
        const std::span<const int> list = DataStage::getStageEnemyList(stage_->enemy_list_set);
        while (stage_->enemy_current_num <= stage_->enemy_current_max_num) {
            const int before = stage_->enemy_current_num;
            stage_->outEnemy(list.empty() ? 1 : list[0], false, false);
            if (stage_->enemy_current_num == before) break;
            keepNewest();
        }
    }

    // The enemy the stage just made: the last root of the scene.
    void keepNewest() {
        engine::Scene* scene = game().currentScene();
        if (!scene || scene->rootCount() == 0) return;
        Enemy* enemy = scene->root(scene->rootCount() - 1)->getComponent<Enemy>();
        if (!enemy) return;
        enemy->chara->MAX_HP = kSturdy;
        enemy->chara->HP = kSturdy;
        enemies_.push_back(enemy);
    }

    // Fires a shot into every empty place of the bench's 300, taking turns:
    // one for a party member, from a little behind the leader to the right,
    // one for a random enemy, from up to 8 units ahead to the left.
    void keepShotsFlying() {
        engine::Random& random = engine::Random::game();
        for (engine::Weak<AttackShot>& place : shots_) {
            if (place || party_.empty()) continue;
            const bool from_party = fired_ % 2 == 0 || enemies_.empty();
            std::shared_ptr<Character> sheet;
            if (from_party) {
                Player* member = party_[static_cast<std::size_t>(fired_ / 2) % party_.size()];
                sheet = std::shared_ptr<Character>(std::shared_ptr<Character>(), &member->chara);
            } else {
                const engine::Weak<Enemy>& shooter =
                    enemies_[static_cast<std::size_t>(random.range(0, static_cast<int>(enemies_.size())))];
                if (!shooter) continue;
                sheet = shooter->chara;
            }
            const float lead = party_.front()->gameObject().position().x;
            const float x =
                from_party ? lead - random.rangeFloat(0.0f, 1.5f) : lead + random.rangeFloat(1.0f, 8.0f);
            engine::GameObject* copy =
                game().instantiate(shot_, {x, random.rangeFloat(1.0f, 3.0f), 0.0f}, 0.0f);
            AttackShot* shot = copy ? copy->getComponent<AttackShot>() : nullptr;
            if (!shot) return;
            shot->AttackStart(sheet, from_party ? 0 : 1, from_party ? 1 : -1, 0.0f, false, live_, -1, 0.0f);
            shot->attack_dist_time = 1.5f;
            if (engine::RigidBody2D* body = shot->rd2.get()) {
                body->setVelocity({from_party ? 6.0f : -6.0f, random.rangeFloat(-1.0f, 2.0f)});
            }
            place = shot;
            ++fired_;
        }
    }

    engine::testing::TestGame test_;
    int scale_ = 1;
    GameStage* stage_ = nullptr;
    std::vector<Player*> party_;
    TempObject* live_ = nullptr;
    engine::TemplateRef shot_;
    std::vector<engine::Weak<Enemy>> enemies_;
    std::vector<engine::Weak<AttackShot>> shots_;
    int fired_ = 0;
    int contacts_ = 0;
    std::string error_;
};

}  // namespace stage_bench
