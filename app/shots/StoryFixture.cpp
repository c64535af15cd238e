#include "app/shots/StoryFixture.h"

#include <array>

#include "core/CharacterSave.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "engine/data/KeyValueStore.h"
#include "engine/scene/Game.h"

namespace {

struct Hero {
    const char* name_ja;
    const char* name_en;
    int job_id;
    int level;
    int age;
    // What the hero wears and casts, by table id.
    int weapon, armor, head, leg, item, magic;
    // Points in the hero's own job and with the worn weapon and the set spell.
    int job_points, weapon_points, magic_points;
};

constexpr std::array<Hero, 4> kParty = {{
    {"アルス", "Arus", 0, 48, 19, 3, 14, 1, 10, 15, 1, 6260, 3456, 220},
    {"ミーナ", "Mina", 3, 45, 17, 6, 5, 0, 2, 2, 8, 1200, 800, 1250},
    {"ガロ", "Garo", 1, 47, 31, 4, 8, 2, 5, 20, 0, 300, 5120, 0},
    {"セシル", "Cecil", 5, 44, 22, 0, 11, 0, 6, 4, 17, 40, 9999, 60},
}};

}  // namespace

bool writeStorySlot(engine::Game& game, const std::string& language, std::string& error) {
    DataObject* state = game.find<DataObject>();
    DataSave* save = game.find<DataSave>();
    engine::KeyValueStore* store = game.service<engine::KeyValueStore>();
    if (!state || !save || !store) {
        error = "the story slot needs the title's slot state, save store and store";
        return false;
    }
    const bool japanese = language != "en";
    state->save_id = 0;
    state->Supporter_name = japanese ? "ティンク" : "Tink";
    state->gold = 1234567;
    state->crystal = 88;
    state->year = 3;
    state->month = 7;
    state->date = 12;
    state->login_num = 57;
    state->total_step = 98765;
    state->clear_stage = 42;
    state->max_level = 48;
    state->max_damage = 9876;
    state->defeat_num = 4321;
    state->guild_level = 5;
    state->last_go_to_area = 6;
    state->Party_List = {0, 1, 2, 3};
    // Deep in the story: past the training ground, three grades up (the music
    // book on the library's shelf), a few investments, a wipe-out or two, a
    // filling Valhalla gauge.
    state->game_point = 3;
    state->count_class = 3;
    state->count_list = {{0, 0}, {1, 1}, {2, 1}, {3, 1}};
    state->invest_list = {{0, 1}, {1, 1}, {4, 1}, {6, 1}, {8, 1}, {9, 1}};
    state->monst_out = 35;
    state->wipeout_num = 3;
    state->valhara_out = 5300;
    state->coin = 250;
    for (int area = 0; area <= 6; ++area) state->area_clear_list[area] = 1;
    // Well into the first world map: its meadow cleared at two difficulties and invested in.
    for (const int area : {101, 102, 103, 104, 105}) state->area_clear_list[area] = 3;
    state->area_clear_list0[101] = 3;
    state->area_clear_list1[101] = 1;
    state->area_invest_list[101] = 1;
    state->area_defeat_list[101] = 57;
    for (int weapon = 0; weapon < 8; ++weapon) state->have_weapon_list[weapon] = 1 + weapon % 3;
    // Spare equipment, some of it forged, some of it all worn.
    state->have_armor_list = {{0, 1}, {1, 1}, {6, 2}, {13, 1}, {14, 0}, {19, 1}};
    state->have_item_list = {{0, 1}, {1, 2}, {4, 1}, {15, 0}, {22, 1}};
    state->have_leg_list = {{0, 1}, {2, 1}, {3, 2}, {10, 1}};
    state->have_head_list = {{0, 1}, {1, 1}, {2, 1}};
    state->weapon_level_list[3] = 4;
    state->armor_level_list[6] = 3;
    state->armor_level_list[14] = 1;
    state->leg_level_list[3] = 2;
    state->open_job_list[5] = 1;
    // Registered in the cloud ranking under the hero's name.
    state->www_user_id = 4242;
    state->www_user_name = japanese ? "アルス" : "Arus";
    // Runes carved at the smith, some of them set: one at its top, one set in full.
    state->rune_level_list = {{0, 5}, {1, 12}, {4, 3}, {10, 1}, {25, 1}};
    state->rune_list = {{0, 3}, {1, 12}, {25, 1}};
    // The lists' records: the airship reached at South End, records by
    // difficulty, and the first sixty enemies met from once to often, some captured.
    state->area_clear_list[1106] = 0;
    for (const int job : {1, 2, 3, 4, 10}) state->open_job_list[job] = 1;
    state->area_clear_list0[103] = 2;
    state->area_clear_list2[103] = 1;
    state->soro_area_clear_list[103] = 1;
    state->area_defeat_list[103] = 31;
    for (int enemy = 0; enemy < 60; ++enemy) {
        const int defeats = enemy * 7 % 31;
        if (defeats == 0) continue;
        state->enemy_defeat_list[enemy] = defeats;
        state->enemy_max_level_list[enemy] = 3 + enemy % 20;
        if (enemy % 11 == 0) state->enemy_get_list[enemy] = 1;
    }
    store->setText(*DataSave::slotKey(0), save->SaveDataOut());

    for (int id = 0; id < static_cast<int>(kParty.size()); ++id) {
        const Hero& hero = kParty[id];
        CharacterSave record;
        record.player_id = id;
        record.player_create_id = id;
        record.chara_name = japanese ? hero.name_ja : hero.name_en;
        record.job_id = hero.job_id;
        record.LEVEL = hero.level;
        record.AGE = hero.age;
        record.birth_month = 1 + id * 3;
        record.birth_date = 5 + id;
        record.MAX_HP = 400 + 17 * hero.level;
        // The priest's patient: one member lies dead.
        record.HP = id == 2 ? 0 : record.MAX_HP;
        record.MAX_MP = 80 + 5 * hero.level;
        record.MP = record.MAX_MP;
        record.EXP = 1000 * hero.level;
        for (int* stat : {&record.STR, &record.VIT, &record.DEX, &record.AGI, &record.MAG, &record.INT,
                          &record.FAI, &record.HLT, &record.LUC}) {
            *stat = 10 + hero.level / 2;
        }
        // Records are stored with their maps as key and value lists.
        record.job_level_Keys = {0, hero.job_id};
        record.job_level_Vals = {10, 25};
        record.job_point_Keys = {0, hero.job_id};
        record.job_point_Vals = {30, hero.job_points};
        if (hero.job_id == 0) {
            record.job_level_Keys = {0};
            record.job_level_Vals = {25};
            record.job_point_Keys = {0};
            record.job_point_Vals = {hero.job_points};
        }
        record.weapon = hero.weapon;
        record.armor = hero.armor;
        record.head = hero.head;
        record.leg = hero.leg;
        record.item = hero.item;
        record.magic = hero.magic;
        record.weapon_point_Keys = {hero.weapon};
        record.weapon_point_Vals = {hero.weapon_points};
        record.magic_point_Keys = {hero.magic};
        record.magic_point_Vals = {hero.magic_points};
        record.defeat_num = id * 2;
        record.SEX = id % 2;
        store->setText(*DataSave::charaKey(0, id), record.toJson());
    }
    const engine::StoreResult flushed = store->flush();
    if (!flushed) error = "the story slot was not stored: " + flushed.error;
    return flushed.ok;
}
