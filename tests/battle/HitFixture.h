#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "battle/AttackShot.h"
#include "battle/Character.h"
#include "core/SoundManagerScript.h"
#include "engine/Random.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCommon.h"

namespace hit_test {

// The stage fixture with the shipped "PartyMember" template (emitters, body,
// markers) and the effect clips in the sound player. Shots are made from the
// shipped "Shot" template far above the field, so they touch nothing by
// themselves; a test hands a contact to a shot's hook with the rolls it
// scripts, or lets the physics world find the contacts.
class HitTest : public battle_stage::StageTest {
protected:
    HitTest() {
        TO->player = game.game().library().findTemplate("", "PartyMember");
        std::vector<engine::AudioClip> clips;
        for (int i = 0; i < 40; ++i) clips.push_back({"se", i, 1.0f});
        if (SoundManagerScript* sound = SoundManagerScript::Instance()) sound->SE = clips;
    }

    // Starts the stage with `members`, each a plain figure the tests set.
    void begin(const std::vector<battle_stage::Member>& members = battle_stage::fourFighters()) {
        setParty(members);
        startStage();
        for (const battle_stage::Member& m : members) plain(member(m.id).chara);
    }
    // An enemy far from the party, of plain figures and plenty of HP.
    Enemy& foe(float x = 30.0f) {
        Enemy& enemy = spawn(0, x);
        plain(*enemy.chara);
        enemy.chara->HP = 1000;
        enemy.chara->MAX_HP = 1000;
        return enemy;
    }
    // No evasion, defence, resistance or criticals.
    static void plain(Character& sheet) {
        sheet.evation_rate = 0.0f;
        sheet.magic_evation_rate = 0.0f;
        sheet.evasion_rate_100 = 0.0f;
        sheet.hit_rate_100 = 0.0f;
        sheet.attack_defence = 0;
        sheet.magic_defence = 0;
        sheet.anti_level = {};
        sheet.critical_rate = 0.0f;
        sheet.critical_rate_resist = 0.0f;
        sheet.critical_damage = 2.0f;
        sheet.status_level = {};
        sheet.status_time = {};
        sheet.HP = 500;
        sheet.MAX_HP = 500;
    }

    static std::shared_ptr<Character> shareOf(Player& p) { return {std::shared_ptr<Character>(), &p.chara}; }
    static std::shared_ptr<Character> shareOf(Enemy& e) { return e.chara; }

    // A shot of `row` (a weapon, or a spell when `magic`) for the sheet, set
    // up far above the field and then given a sure hit of `damage`, one
    // contact, no status and no push.
    AttackShot& shotOf(std::shared_ptr<Character> sheet, int mode, bool magic, int row, int damage = 10) {
        engine::GameObject* copy = game.game().instantiate(shot_template(), {0.0f, 80.0f, 0.0f}, 0.0f);
        AttackShot& shot = *copy->getComponent<AttackShot>();
        shot.AttackStart(std::move(sheet), mode, 1, 0.0f, magic, TO, row, 0.0f);
        shot.attack_power_min = damage;
        shot.attack_power_max = damage;
        shot.hit_rate = 1000.0f;
        shot.magic_hit_rate = 1000.0f;
        shot.attack_times = 0;
        shot.status_id = -1;
        shot.status_level = {};
        shot.status_time = {};
        shot.push_power = 0.0f;
        shot.attack_diffence_mod = 0.0f;
        shot.magic_diffence_mod = 0.0f;
        shot.evasion_rate_mod = 0.0f;
        return shot;
    }
    engine::TemplateRef shot_template() { return game.game().library().findTemplate("", "Shot"); }

    // Hands the shot a contact with `target`, its rolls scripted: percent
    // draws in `floats`, whole-number draws in `ints`, in the order drawn.
    void touch(AttackShot& shot, engine::Component& target, std::initializer_list<float> floats = {},
               std::initializer_list<int> ints = {}) {
        engine::Random& random = engine::Random::game();
        random.clearScript();
        random.scriptFloats(floats);
        random.scriptInts(ints);
        shot.onTriggerEnter(engine::Contact{&target.gameObject()});
        random.clearScript();
    }

    // The effect numbers played since `from` (an index into the sounds).
    std::vector<int> effectsSince(std::size_t from) {
        std::vector<int> clips;
        const auto& sounds = game.sounds();
        for (std::size_t i = from; i < sounds.size(); ++i) clips.push_back(sounds[i].clip.index);
        return clips;
    }
    static int clipOf(int effect) { return tables::cellInt(DataCommon::getSEData(effect)[1]); }
    int countShown(const std::string& text) {
        int n = 0;
        for (const std::string& t : floatingTexts()) n += t == text;
        return n;
    }
    bool shows(const std::string& text) { return countShown(text) > 0; }
};

}  // namespace hit_test
