/*
 * Carries out an arrival at a spot of the map and then waits for the way back to town. start loads
 * the spot's table row into TO->area_data_record, and the later steps read their columns from that
 * row. checkClear decides isAreaClear, which tells areaAction whether to stock the shop and
 * dataSet whether to count the arrival. The count has to come last, because the spot's texts and
 * the stock rule tell a first arrival from a later one by whether area_clear_list already has the
 * spot.
 */
#include "adventure/AreaChipScript.h"

#include <array>
#include <map>

#include "adventure/AdventureShared.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FunctionScript.h"
#include "core/SceneCotrol.h"
#include "core/ScreenWidgets.h"
#include "core/SpriteBanks.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataJob.h"
#include "tables/rules/DataRune.h"
#include "tables/stages/DataStage.h"
#include "tables/text/DataName.h"

namespace {

constexpr int kLabels = 2;
constexpr int kSpotComments = 14;
constexpr int kRestock = 5;

// Columns 14 to 18 of a spot's row and the shop stock each fills.
constexpr std::array<std::pair<std::size_t, std::map<int, int> SlotState::*>, 5> kStockColumns = {{
    {14, &SlotState::sell_weapon_list},
    {15, &SlotState::sell_head_list},
    {16, &SlotState::sell_armor_list},
    {17, &SlotState::sell_leg_list},
    {18, &SlotState::sell_item_list},
}};

}  // namespace

int AreaChipScript::language() const { return languageOf(DSYS.get()); }

// Only the presence of an entry matters, not its count. Without slot state nothing reads as
// cleared.
bool AreaChipScript::cleared(int area_no) const { return DO && DO->area_clear_list.contains(area_no); }

void AreaChipScript::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    if (TO) TO->setTempPlayers(1);
    DS = g.find<DataSave>();
    if (TO) TO->area_data_record = DataStage::getAreaData(language(), TO->area_no);
    playTitledMusic("Area");
    // The children are bound before the arrival runs, because its steps write to AreaName and
    // BottomPanelText. This also gives the screen its labels when DO or TO is absent and the
    // arrival itself is skipped.
    bindChildren();
    isAreaClear = false;
    if (!DO || !TO) return;
    areaAction();
    dataSet();
}

// For a text "a;b;c" a first arrival shows "a", and later ones draw an index from range(1, 3), so
// "b" or "c". The lookup relies on range leaving out its upper end. A text with a single piece
// shows that piece every time.
std::string AreaChipScript::spotPiece(int comment_no) const {
    const std::vector<std::string> pieces =
        tables::splitCell(DataName::getComment(language(), kSpotComments, comment_no), DataName::SP_VALUE);
    const int count = static_cast<int>(pieces.size());
    if (!TO || !cleared(TO->area_no) || count < 2) return pieces.front();
    return pieces[static_cast<std::size_t>(engine::Random::game().range(1, count))];
}

void AreaChipScript::bindChildren() {
    const int lang = language();
    const tables::TextRow row = TO ? TO->area_data_record : tables::TextRow{};
    engine::GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        engine::GameObject* child = self.child(i);
        const std::string& name = child->name();
        if (name == "TopPanel") {
            TopPanel = child;
            Title = bindPanelTitle(child, row[2]);
            YYYYMMDD = childText(child, "YYYYMMDD");
            if (DO && TO) {
                // DataClearAdd runs before the date is formatted, so the label shows the state it
                // leaves behind.
                FunctionScript::DataClearAdd(*DO, *TO);
                setText(YYYYMMDD, FunctionScript::getDateString(*DO, lang));
            }
        } else if (name == "CenterPanel") {
            CenterPanel = child;
            AreaName = childText(child, "AreaName");
            setText(AreaName, spotPiece(tables::cellInt(row[11])));
        } else if (name == "BottomPanel") {
            BottomPanel = child;
            BottomPanelText = childText(child, "Comment");
            // This replaces the whole remark, while the arrival's later announcements are appended
            // below it.
            setComment(fairyRemark(DO.get(), spotPiece(tables::cellInt(row[10]))));
        } else if (name == "NextButton") {
            NextButton = child;
            setTextIn(child, DataName::getLabel(lang, kLabels, 11));
        } else if (name == "TownButton") {
            TownButton = child;
            setTextIn(child, DataName::getLabel(lang, kLabels, 122));
        } else if (name == "StageIcon") {
            StageIcon = child->getComponent<engine::Image>();
        }
    }
}

// DO and TO are used unchecked from here on, as start comes this far only with both. A gate spot
// whose condition is not met still opens its job and rune, but returns before the shop is stocked.
// openRune follows checkClear, so its line lands under the gate's remark instead of being replaced
// by it.
void AreaChipScript::areaAction() {
    openJOB();
    checkClear();
    openRune();
    if (!isAreaClear) return;
    if (!cleared(TO->area_no)) {
        addWeaponArmor();
    } else {
        newWeaponArmor();
    }
}

void AreaChipScript::openJOB() {
    const int job = tables::cellInt(TO->area_data_record[6]);
    // A negative cell means the spot opens no job. A job already in the list is passed over
    // silently, so it is announced once.
    if (job < 0 || DO->open_job_list.contains(job)) return;
    DO->open_job_list[job] = 1;
    const int lang = language();
    addComment(DataName::getLabel(lang, kLabels, 61) + DataJob::getJobData(lang, job)[2] +
               DataName::getLabel(lang, kLabels, 62));
}

// Area 207 waits for a clear of 311, area 502 for a clear of 506, and area 212 for hero level 100.
// At level 99 area 212 keeps the texts from bindChildren and leaves isAreaClear false, so the
// visit is not counted and the next one is still a first arrival. Any other area counts at once.
void AreaChipScript::checkClear() {
    const int lang = language();
    const auto gate = [&](const std::string& centre, const std::string& remark) {
        isAreaClear = true;
        setText(AreaName, centre);
        setComment(fairyRemark(DO.get(), remark));
    };
    switch (TO->area_no) {
        case 207:
            isAreaClear = false;
            if (cleared(311))
                gate(DataName::getComment(lang, kSpotComments, 26),
                     DataName::getComment(lang, kSpotComments, 27));
            break;
        case 502:
            isAreaClear = false;
            if (cleared(506))
                gate(DataName::getComment(lang, kSpotComments, 42),
                     DataName::getComment(lang, kSpotComments, 43));
            break;
        case 212:
            isAreaClear = false;
            if (heroLevel(TO.get(), game()) >= 100) {
                gate(DataName::getRandomComment(lang, kSpotComments, 117),
                     DataName::getRandomComment(lang, kSpotComments, 120));
            }
            break;
        default:
            isAreaClear = true;
            break;
    }
}

void AreaChipScript::openRune() {
    const int rune = tables::cellInt(TO->area_data_record[13]);
    if (rune < 0) return;
    // try_emplace adds a missing rune at level 1. An entry at 0 or below is raised to 1 and
    // announced like a new one, while one at level 3 stays at 3 without a word.
    const auto [entry, added] = DO->rune_level_list.try_emplace(rune, 1);
    if (!added && entry->second > 0) return;
    entry->second = 1;
    const int lang = language();
    addComment(DataName::getLabel(lang, kLabels, 84) + DataRune::getRuneData(lang, rune)[2] +
               DataName::getLabel(lang, kLabels, 85));
}

// Take a cell "3,7" and a shop holding two of id 3. With only_missing false, id 3 goes to 7 and id
// 7 starts at 5. With it true, id 3 stays at 2 and only id 7 is added. An id whose stock is 0
// still has an entry and so does not count as missing. The result is true when some stock was
// added, which decides whether the announcement appears.
bool AreaChipScript::stockShop(bool only_missing) {
    bool stocked = false;
    for (const auto& [column, shop] : kStockColumns) {
        const std::string& ids = TO->area_data_record[column];
        if (ids.empty() || tables::cellInt(ids) == -1) continue;
        std::map<int, int>& stock = DO.get()->*shop;
        for (const std::string& piece : tables::splitCell(ids, ',')) {
            const int id = tables::cellInt(piece);
            // A piece that names no item (blank, malformed, negative or the empty slot 0) adds nothing.
            if (id < 1) continue;
            const auto [entry, added] = stock.try_emplace(id, kRestock);
            if (!added && !only_missing) entry->second += kRestock;
            stocked = stocked || added || !only_missing;
        }
    }
    return stocked;
}

void AreaChipScript::addWeaponArmor() {
    if (stockShop(false)) addComment(DataName::getLabel(language(), kLabels, 109));
}

void AreaChipScript::newWeaponArmor() {
    if (stockShop(true)) addComment(DataName::getLabel(language(), kLabels, 109));
}

void AreaChipScript::dataSet() {
    // A missing entry starts at 0, so the first counted arrival leaves 1 and cleared() is true
    // from then on. Doing this before the stock step would make a first arrival look like a later
    // one.
    if (isAreaClear) DO->area_clear_list[TO->area_no] += 1;
    if (StageIcon && areaImage)
        StageIcon->sprite =
            engine::spriteAt(areaImage->AreaSpriteArray1, tables::cellInt(TO->area_data_record[7]));
}

void AreaChipScript::addComment(const std::string& comment) {
    if (BottomPanelText) BottomPanelText->text += DataName::KAIGYOU + comment;
}

void AreaChipScript::setComment(const std::string& comment) { setText(BottomPanelText, comment); }

// The save comes first, and a failed one keeps the screen open with a remark. leaving_ is still
// false then, so the player can try again. Once the save succeeds, leaving_ blocks a second call
// while the scene changes.
void AreaChipScript::toTownScene() {
    if (!TO || leaving_) return;
    if (!saveRosterRecords(TO.get(), DS.get())) {
        setComment(fairySaveFailed(DO.get(), language()));
        return;
    }
    leaving_ = true;
    TO->setMapNo(0);
    if (SceneCotrol* scene_control = game().find<SceneCotrol>()) scene_control->ToNextScene("Town");
}

void AreaChipScript::describe(engine::TypeBuilder<AreaChipScript>& t) {
    t.field("areaImage", &AreaChipScript::areaImage)
        .method("toTownScene", &AreaChipScript::toTownScene)
        .method("addComment", &AreaChipScript::addComment)
        .method("setComment", &AreaChipScript::setComment);
}
