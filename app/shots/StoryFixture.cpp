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
};

constexpr std::array<Hero, 4> kParty = {{
    {"アルス", "Arus", 0, 48, 19},
    {"ミーナ", "Mina", 3, 45, 17},
    {"ガロ", "Garo", 1, 47, 31},
    {"セシル", "Cecil", 5, 44, 22},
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
    // Deep in the story: past the training ground, two grades up, a few
    // investments, a wipe-out or two, a filling Valhalla gauge.
    state->game_point = 3;
    state->count_class = 2;
    state->count_list = {{0, 0}, {1, 1}, {2, 1}};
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
        if (hero.job_id == 0) {
            record.job_level_Keys = {0};
            record.job_level_Vals = {25};
        }
        store->setText(*DataSave::charaKey(0, id), record.toJson());
    }
    const engine::StoreResult flushed = store->flush();
    if (!flushed) error = "the story slot was not stored: " + flushed.error;
    return flushed.ok;
}
