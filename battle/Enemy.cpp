#include "battle/Enemy.h"

#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/scene/Game.h"
#include "tables/common/Cells.h"
#include "tables/enemies/DataEnemy.h"
#include "tables/enemies/EnemyGrowth.h"

int difficultyLevel(int game_level, bool last_stage_boss) {
    struct Range {
        int min;
        int max;
    };
    static constexpr Range kLevels[] = {{0, 0},   {2, 3},   {4, 8},    {9, 18},
                                        {19, 40}, {41, 80}, {81, 160}, {161, 300}};
    if (game_level < 1 || game_level > 7) return 0;
    const Range range = kLevels[game_level];
    return last_stage_boss ? range.max : engine::Random::game().range(range.min, range.max);
}

void Enemy::startEnemy(int enemy_no, int enemy_level_parm) {
    engine::Game& world = game();
    const DataSystem* DSYS = world.find<DataSystem>();
    const DataObject* DO = world.find<DataObject>();
    const TempObject* TO = world.find<TempObject>();
    Character& sheet = *chara;
    sheet.language_id = DSYS ? DSYS->language_id : 0;
    sheet.fighter_object = &gameObject();
    enemy_data_record = DataEnemy::getEnemyData(sheet.language_id, enemy_no);
    const tables::TextRow& row = enemy_data_record;
    sheet.enemy_no = enemy_no;
    sheet.mode = 2;
    sheet.move_set = 0;
    sheet.move_type = tables::cellInt(row[24]);
    sheet.weapon = tables::cellInt(row[21]);
    sheet.magic = tables::cellInt(row[22]);
    sheet.player_id = tables::cellInt(row[0]);
    sheet.sprite_id = tables::cellInt(row[1]);
    sheet.sprite_size = tables::cellInt(row[2]);
    sheet.AGE = tables::cellInt(row[6]);
    sheet.SEX = tables::cellInt(row[7]);
    sheet.job_id = 0;
    sheet.race_id = tables::cellInt(row[8]);
    sheet.LEVEL = tables::cellInt(row[9]);

    if (TO) enemy_level += difficultyLevel(TO->game_level, isBoss && isLASTSTAGE);
    if (enemy_level_parm >= 1) enemy_level = enemy_level_parm;
    const tables::EnemyGrowth grown = tables::growEnemy(row, enemy_level);
    sheet.chara_name = grown.name;
    int* const attributes[] = {&sheet.STR, &sheet.VIT, &sheet.DEX, &sheet.AGI, &sheet.MAG,
                               &sheet.INT, &sheet.FAI, &sheet.HLT, &sheet.LUC};
    for (std::size_t k = 0; k < grown.attributes.size(); ++k) *attributes[k] = grown.attributes[k];

    sheet.setStatus(DO);
    sheet.MAX_HP = grown.max_hp;
    sheet.HP = sheet.MAX_HP;
    sheet.MAX_MP = grown.max_mp;
    sheet.MP = sheet.MAX_MP;
    sheet.isAttack = true;
    sheet.isMagic = true;
}
