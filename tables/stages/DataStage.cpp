#include "tables/stages/DataStage.h"

#include "engine/Random.h"
#include "tables/common/Cells.h"

#include <algorithm>

namespace {

constexpr int kNoRow = -1;
constexpr std::size_t kNameColumn = 2;
constexpr std::size_t kTwinNameColumn = 2;

template <std::size_t Width>
tables::TextRow copyRow(const char* const (&cells)[Width]) {
    tables::TextRow row{};
    for (std::size_t slot = 0; slot < Width; ++slot) row[slot] = cells[slot];
    return row;
}

int findArea(int area_no) {
    for (std::size_t i = 0; i < DataStage::kAreaRows; ++i) {
        if (tables::cellInt(DataStage::area_data[i][0]) == area_no) return static_cast<int>(i);
    }
    return kNoRow;
}

int findStage(int area_no, int stage_no) {
    for (std::size_t i = 0; i < DataStage::kStageRows; ++i) {
        const auto& cells = DataStage::stage_data[i];
        if (tables::cellInt(cells[1]) == area_no && tables::cellInt(cells[0]) == stage_no)
            return static_cast<int>(i);
    }
    return kNoRow;
}

}  // namespace

AreaRecord DataStage::getAreaData(int language_id, int area_no) {
    const int found = findArea(area_no);
    if (found == kNoRow) return AreaRecord{};
    AreaRecord row = copyRow(area_data[found]);
    if (language_id == 1) row[kNameColumn] = area_data_E[found][kTwinNameColumn];
    return row;
}

std::array<int, tables::kRowSlots> DataStage::getMapClearStageNo(const std::map<int, int>& area_clear_list,
                                                                 int map_no) {
    std::array<int, tables::kRowSlots> cleared{};
    std::size_t next = 0;
    for (const auto& cells : area_data) {
        if (tables::cellInt(cells[1]) != map_no) continue;
        const int area_no = tables::cellInt(cells[0]);
        if (!area_clear_list.contains(area_no)) continue;
        if (next == cleared.size()) break;
        cleared[next++] = area_no;
    }
    return cleared;
}

int DataStage::getMostAreaid() {
    const int drawn = engine::Random::game().range(0, static_cast<int>(kAreaRows));
    return tables::cellInt(area_data[drawn][0]);
}

int DataStage::getMaxAreaid() {
    int largest = -1;
    for (const auto& cells : area_data) largest = std::max(largest, tables::cellInt(cells[0]));
    return largest;
}

StageRecord DataStage::getStatgeData(int language_id, int area_no, int stage_no) {
    const int found = findStage(area_no, stage_no);
    if (found == kNoRow) return StageRecord{};
    StageRecord row = copyRow(stage_data[found]);
    if (language_id == 1) row[kNameColumn] = stage_data_E[found][kTwinNameColumn];
    return row;
}

int DataStage::getPreStatgeData(int area_no, int stage_no) {
    for (const auto& cells : stage_data) {
        if (tables::cellInt(cells[1]) == area_no && tables::cellInt(cells[7]) == stage_no) {
            return tables::cellInt(cells[0]);
        }
    }
    return 0;
}

std::span<const int> DataStage::getStageEnemyList(int row) {
    if (row < 0 || row >= static_cast<int>(kEnemyListRows)) return {};
    return stage_enemy_list[static_cast<std::size_t>(row)];
}
