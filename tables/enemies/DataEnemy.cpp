/*
 * Reads enemy and enemy class rows by number, with English text laid over them on request, and
 * sums an enemy's attributes from such a row.
 */
#include "tables/enemies/DataEnemy.h"

#include "tables/common/Cells.h"
#include "tables/rules/RuleRows.h"

EnemyRecord DataEnemy::getEnemyData(int language_id, int enemy_no) {
    // Each pair is a row slot and the twin cell laid over it.
    return tables::rules::lookUp(enemy_data, enemy_data_E, {{3, 2}, {29, 3}}, language_id, enemy_no);
}

EnemyClassRecord DataEnemy::getEnemyClassData(int language_id, int enemy_class_no) {
    return tables::rules::lookUp(enemy_class_data, enemy_class_data_E, {{2, 2}, {4, 4}}, language_id,
                                 enemy_class_no);
}

int DataEnemy::getEnemyTotal(int language_id, int enemy_no) {
    const EnemyRecord row = getEnemyData(language_id, enemy_no);
    long long total = 0;
    for (std::size_t slot = 10; slot <= 18; ++slot) total += tables::cellInt(row[slot]);
    return static_cast<int>(total);
}
