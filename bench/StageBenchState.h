#pragma once

// The battle stage as the benchmarks run it: the shipped "GameStage" with a
// party of four, 101 ordinary enemies alive plus the boss, and shots in
// flight. The party members are the real ones (their template, loop and
// walking, with their real shots), and so are the enemies (copies of the
// "Enemy" template that walk in, stop before the party and swing). What is not
// complete yet is stood in for by bodies of its shape: 300 trigger circles on
// "Shot" that fly for 1.5 s, count their hits and are then sent off again
// (kept, never rebuilt) stand in for the shots of both sides beside the
// members' real ones. Each frame a few enemies leave the field at once (as a
// fall would report it, without the 1.3 s fall and the drops) and the stage
// tops the field up through outEnemy.

#include <cstdint>
#include <string>
#include <vector>

#include "adventure/GameStage.h"
#include "battle/AttackShot.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/CharacterSave.h"
#include "core/DataObject.h"
#include "core/GameComponents.h"
#include "core/TempObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/data/DataPaths.h"
#include "engine/scene/Game.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"
#include "tables/stages/DataStage.h"

namespace stage_bench {

constexpr int kShots = 300;
constexpr int kFallsPerFrame = 2;

// A shot stand-in: a trigger that counts what it touches.
class ShotStandIn : public engine::Component {
public:
    float age = 0.0f;
    int hits = 0;
    void onTriggerEnter(const engine::Contact& contact) override {
        if (contact.other && contact.other->layer() != "Shot") ++hits;
    }
};

class StageBenchState {
public:
    StageBenchState() : test_(7) {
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
            record.magic = 1 + id;
            roster->setCharacterSave(record);
        }
        slot->Party_List = {0, 1, 2, 3};
        live->setAreaData(101, 2);
        test_.load("GameStage");
        stage_ = game.find<GameStage>();
        if (!stage_ || !game.loadErrors().empty()) {
            error_ = "the stage did not load";
            return;
        }
        stage_->enemy_stage_max_num = 1 << 30;
        for (int id = 0; id < 4; ++id) {
            Player* member = live->players[static_cast<std::size_t>(id)].get();
            member->gameObject().setPosition({5.0f - 0.5f * static_cast<float>(id), 1.55f, 0.0f});
            party_.push_back(member);
        }
        topUp();
        stage_->outEnemy(stage_->boss_no >= 0 ? stage_->boss_no : 2, true, false);
        for (int k = 0; k < kShots; ++k) shots_.push_back(makeShot(k));
        // Let the field settle: bodies land, the first contacts begin.
        for (int k = 0; k < 60; ++k) frame();
    }
    ~StageBenchState() { engine::Log::stopCapture(); }

    const std::string& error() const { return error_; }
    engine::testing::TestGame& test() { return test_; }
    engine::Game& game() { return test_.game(); }

    // One whole frame: the stand-in falls and shots, then the game's frame.
    void frame() {
        engine::Random& random = engine::Random::game();
        std::vector<Enemy*> alive = game().findAll<Enemy>();
        for (int k = 0; k < kFallsPerFrame && alive.size() > 1; ++k) {
            const std::size_t pick =
                static_cast<std::size_t>(random.range(0, static_cast<int>(alive.size())));
            Enemy* falling = alive[pick];
            if (falling->isBoss) continue;
            stage_->minusEnemyNum();
            game().destroy(falling->gameObject());
            alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        topUp();
        for (std::size_t k = 0; k < shots_.size(); ++k) {
            ShotStandIn& shot = *shots_[k];
            shot.age += 1.0f / 30.0f;
            if (shot.age > 1.5f || shot.hits > 2) resend(shot, static_cast<int>(k));
        }
        const int before = engine::PhysicsBridge::of(game()).contactsDelivered();
        test_.step();
        contacts_ = engine::PhysicsBridge::of(game()).contactsDelivered() - before;
    }

    int enemies() const { return stage_->enemy_current_num + (stage_->bossOut1 ? 1 : 0); }
    // The real shots the members' emitters have in flight.
    int memberShots() { return static_cast<int>(game().findAll<AttackShot>().size()); }
    int shotsInFlight() const { return static_cast<int>(shots_.size()); }
    int contactsLastFrame() const { return contacts_; }

private:
    void topUp() {
        const std::span<const int> list = DataStage::getStageEnemyList(stage_->enemy_list_set);
        while (stage_->enemy_current_num <= stage_->enemy_current_max_num) {
            const int before = stage_->enemy_current_num;
            stage_->outEnemy(list.empty() ? 1 : list[0], false, false);
            if (stage_->enemy_current_num == before) break;
        }
    }

    ShotStandIn* makeShot(int k) {
        engine::GameObject& object = game().createObject("Shot" + std::to_string(k));
        object.setLayer("Shot");
        auto* body = object.addComponent<engine::RigidBody2D>();
        body->gravityScale = 0.2f;
        body->mass = 0.1f;
        // Set through the calls: the collider was built when it was added.
        auto* circle = object.addComponent<engine::CircleCollider2D>();
        circle->setRadius(0.4f);
        circle->setTrigger(true);
        auto* picture = object.addComponent<engine::SpriteRenderer>();
        picture->sprite = {"Shot", k % 8};
        picture->size = {0.8f, 0.8f};
        auto* shot = object.addComponent<ShotStandIn>();
        resend(*shot, k);
        shot->age = engine::Random::game().rangeFloat(0.0f, 1.5f);  // staggered lifetimes
        return shot;
    }

    // Back to a shooter: party shots fly right, enemy shots left.
    void resend(ShotStandIn& shot, int k) {
        engine::Random& random = engine::Random::game();
        const bool from_party = k % 2 == 0;
        const float lead = party_.empty() ? 0.0f : party_.front()->gameObject().position().x;
        const float x =
            from_party ? lead - random.rangeFloat(0.0f, 1.5f) : lead + random.rangeFloat(1.0f, 8.0f);
        auto* body = shot.gameObject().getComponent<engine::RigidBody2D>();
        body->moveTo({x, random.rangeFloat(1.0f, 3.0f), 0.0f});
        body->setVelocity({from_party ? 6.0f : -6.0f, random.rangeFloat(-1.0f, 2.0f)});
        shot.age = 0.0f;
        shot.hits = 0;
    }

    engine::testing::TestGame test_;
    GameStage* stage_ = nullptr;
    std::vector<Player*> party_;
    std::vector<ShotStandIn*> shots_;
    int contacts_ = 0;
    std::string error_;
};

}  // namespace stage_bench
