// The generic list's outward lists: the online ranking (mode 22) and the
// world maps the airship flies to (mode 23).

#include <string>
#include <vector>

#include "core/DataObject.h"
#include "core/TempObject.h"
#include "online/CloudReplies.h"
#include "screens/CommonScroll.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataJob.h"
#include "tables/rules/DataMap.h"
#include "tables/stages/DataStage.h"
#include "tables/text/DataName.h"

namespace {

constexpr int kAlwaysOfferedMap = 12;
constexpr int kFirstNamesShown = 4;

std::string joined(const std::vector<std::string>& names, std::size_t from, std::size_t to) {
    std::string text;
    // The range is half open and is also cut at the end of the names, so a start past the end
    // gives an empty text instead of reading out of bounds.
    for (std::size_t i = from; i < to && i < names.size(); ++i) {
        if (i > from) text += DataName::SLASH;
        text += names[i];
    }
    return text;
}

}  // namespace

void CommonScroll::rankList() {
    removeAllItem();
    // The emptiness test guards the read of rank_data[0] below.
    if (!TO || TO->rank_data.empty()) return;
    const int lang = language();
    const auto label = [lang](int group, int n) { return DataName::getLabel(lang, group, n) + DataName::KUGIRI; };
    // A missing DataObject only counts as debug off; the ranking itself does not need it.
    const bool debug = DO && DO->isDebug;
    // Damaged rows are left out by the reader and count for no page.
    for (const RankingRow& row : readRankingRows(TO->rank_data[0])) {
        // Dropped before nextRowShown is asked, so a row without a positive rank takes no place on
        // a page.
        if (row.rank <= 0 && !debug) continue;
        if (!nextRowShown()) {
            dispItem(row.rank, "", false);
            continue;
        }
        // Clears the shared fields, since some slots and the image are not always set below and
        // could keep the previous row's content.
        clearRow();
        // The job row is read only for a job the table holds.
        if (row.job >= 0 && row.job < DataJob::kJobCount) {
            const JobRecord job = DataJob::getJobData(lang, row.job);
            // An empty picture cell leaves the image as clearRow left it.
            if (!job[1].empty()) image1 = playerSprite(tables::cellInt(job[1]));
        }
        item_text[2] = row.name;
        item_text[3] = "Lv." + std::to_string(row.level);
        item_text[4] = label(2, 169) + std::to_string(row.rank);
        item_text[6] = label(2, 167) + std::to_string(row.points);
        item_text[7] = label(3, 73) + std::to_string(row.slime);
        dispItem(row.rank, "", false);
    }
}

void CommonScroll::airCraftList() {
    removeAllItem();
    if (!DO) return;
    const int lang = language();
    const std::string start_caption = DataName::getLabel(lang, 2, 58);
    for (const auto& stored : DataMap::map_data) {
        const int map_no = tables::cellInt(stored[0]);
        const MapRecord map = DataMap::getMapData(lang, map_no);
        std::vector<std::string> names;
        // Collects the names of the map's cleared areas; numbers of zero or below are skipped
        // before the area table is read.
        for (const int area_no : DataStage::getMapClearStageNo(DO->area_clear_list, map_no)) {
            if (area_no <= 0) continue;
            const AreaRecord area = DataStage::getAreaData(lang, area_no);
            // Links to other maps and villages are no destination of their own.
            if (area[4] == "2" || area[4] == "4") continue;
            names.push_back(area[2]);
        }
        // A map with no names left is not offered, except map 12, which then appears with both
        // name texts empty.
        if (names.empty() && map_no != kAlwaysOfferedMap) continue;
        if (map_no <= 0 && !DO->isDebug) continue;
        clearRow();
        item_text[0] = map[1];
        // Six names are split as four here and two in slot 8; with four or fewer, slot 8 stays
        // empty.
        item_text[5] = joined(names, 0, kFirstNamesShown);
        item_text[8] = joined(names, kFirstNamesShown, names.size());
        dispItem(map_no, start_caption, true);
    }
}
