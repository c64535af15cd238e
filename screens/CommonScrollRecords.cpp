// The generic list's records: the cleared areas (mode 0) and the bestiary (mode 1).

#include <cstddef>
#include <string>

#include "core/DataObject.h"
#include "core/FacilityScreen.h"
#include "screens/CommonScroll.h"
#include "tables/common/Cells.h"
#include "tables/enemies/DataEnemy.h"
#include "tables/stages/DataStage.h"
#include "tables/text/DataName.h"

namespace {

// Clears by difficulty, "3/1" for three at difficulty 0 and one at 1; a
// difficulty never cleared leaves no gap. Empty on map 0 and before the
// first clear at difficulty 0.
std::string clearsByDifficulty(const DataObject& DO, int map_no, int area_no) {
    // The difficulty 0 list decides for the whole text: an area found only in a higher list still
    // gives an empty one.
    if (map_no == 0 || !holdsKey(DO.area_clear_list0, area_no)) return "";
    std::string text = std::to_string(valueOf(DO.area_clear_list0, area_no));
    // Starts at 1 because difficulty 0 is already written. With 3 clears at 0, none at 1 and 2 at
    // 2 the text is "3/2", so a position does not tell the difficulty.
    for (std::size_t level = 1; level < kClearsByLevel.size(); ++level) {
        const std::map<int, int>& clears = DO.*kClearsByLevel[level];
        if (holdsKey(clears, area_no)) text += DataName::SLASH + std::to_string(valueOf(clears, area_no));
    }
    return text;
}

}  // namespace

void CommonScroll::areaList() {
    removeAllItem();
    if (!DO) return;
    const int lang = language();
    const auto label = [lang](int group, int n) { return DataName::getLabel(lang, group, n) + DataName::KUGIRI; };
    for (const auto& stored : DataStage::area_data) {
        const int area_no = tables::cellInt(stored[0]);
        const int map_no = tables::cellInt(stored[1]);
        const AreaRecord area = DataStage::getAreaData(lang, area_no);
        const int stages = tables::cellInt(area[3]);
        const int clears = valueOf(DO->area_clear_list, area_no);
        // Runs for each area, listed or not, so nothing from the area before carries over into
        // this row.
        setHantena();
        image1 = areaSprite(tables::cellInt(area[7]));
        item_text[0] = area[2];
        item_text[1] = label(2, 35) + std::to_string(clears);
        item_text[2] = label(2, 28) + std::to_string(stages) + DataName::getLabel(lang, 2, 6);
        item_text[3] = label(2, 97) + std::to_string(valueOf(DO->soro_area_clear_list, area_no));
        item_text[6] = label(2, 133) + std::to_string(valueOf(DO->area_defeat_list, area_no));
        item_text[7] = label(2, 162) + clearsByDifficulty(*DO, map_no, area_no);
        // The test comes after the fields are filled, and a row that fails it is simply never
        // handed to dispItem. Three stages with 0 clears, or 0 stages with 2 clears, are both left
        // out unless debug play is on.
        if ((stages >= 1 && clears > 0) || DO->isDebug) dispItem(area_no, "", false);
    }
}

void CommonScroll::enemyList() {
    removeAllItem();
    if (!DO) return;
    const int lang = language();
    const auto label = [lang](int group, int n) { return DataName::getLabel(lang, group, n) + DataName::KUGIRI; };
    const std::string details = DataName::getLabel(lang, 2, 77);
    const bool debug = DO->isDebug;
    for (const auto& stored : DataEnemy::enemy_data) {
        const int enemy_no = tables::cellInt(stored[0]);
        // Every enemy is listed; only the page shown is filled.
        if (!nextRowShown()) {
            dispItem(enemy_no, details, false);
            continue;
        }
        const EnemyRecord enemy = DataEnemy::getEnemyData(lang, enemy_no);
        const int defeats = valueOf(DO->enemy_defeat_list, enemy_no);
        const int captures = valueOf(DO->enemy_get_list, enemy_no);
        const int max_level = valueOf(DO->enemy_max_level_list, enemy_no);
        const std::string level_note = max_level > 0 ? DataName::getLabel(lang, 2, 163) + std::to_string(max_level) : "";
        // One capture, or debug play, opens all the details at once, whatever the number of
        // defeats.
        const bool known = debug || captures > 0;
        setHantena();
        image1 = enemySprite(tables::cellInt(enemy[1]));
        item_text99 = DataName::getLabel(lang, 2, 15) + std::to_string(enemy_no);
        // The hidden form is written first and the tests below replace it piece by piece, so a
        // threshold not yet reached needs no branch of its own.
        item_text[0] = DataName::HATENA6;
        item_text[1] = label(3, 49) + DataName::HATENA6;
        item_text[2] = label(3, 0) + DataName::HATENA6;
        item_text[6] = label(2, 47) + DataName::HATENA6 + level_note;
        item_text[7] = label(3, 50) + std::to_string(defeats);
        if (known) item_text[3] = label(3, 69) + std::to_string(captures);
        // The name needs 2 defeats, the class 5, slot 2 needs 10 and the total 20. With 5 defeats
        // and no capture the name and class are shown, while slot 2 and the total stay hidden.
        if (known || defeats > 1) item_text[0] = enemy[3];
        if (known || defeats > 4) {
            item_text[1] = label(3, 49) + DataEnemy::getEnemyClassData(lang, tables::cellInt(enemy[8]))[2];
        }
        if (known || defeats > 9) item_text[2] = label(3, 0) + enemy[4];
        if (known || defeats > 19) {
            // The level note is added in both the hidden and the open form, so it does not depend
            // on the defeats.
            item_text[6] = label(2, 47) + std::to_string(DataEnemy::getEnemyTotal(lang, enemy_no)) + level_note;
        }
        // A single defeat counts as met: the row then shows a count of 1, though the name is still
        // hidden without a capture.
        const bool met = defeats > 0 || debug;
        // Called a second time, after the fields are filled, so that its values replace what was
        // written above for an enemy not yet met.
        if (!met) setHantena();
        dispItem(enemy_no, details, met);
    }
}
