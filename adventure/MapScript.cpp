/*
 * Builds the world map when its scene opens. start finds the shared state, loads the current map's
 * row, binds the child widgets by name and shows the fairy's remark; DataSet then turns the area
 * table into buttons, with listed deciding row by row which areas appear, and a click goes through
 * toArea to the scene controller. The save comes after the listing because listed may change the
 * ghost ship's counter, and a failed save replaces the remark. Table cells are read by plain
 * index, so these numbers must follow the tables' column order.
 */
#include "adventure/MapScript.h"

#include <array>
#include <cstdio>

#include "adventure/AdventureShared.h"
#include "core/Colors.h"
#include "core/DataConst.h"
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
#include "tables/rules/DataMap.h"
#include "tables/stages/DataStage.h"
#include "tables/text/DataName.h"

namespace {

constexpr int kCloudRemark = 17;
constexpr int kParadeRemark = 8;
constexpr int kGhostShip = 606;
// Far above kGhostShipOdds: the bound in listed becomes 10 - 100 = -90, so the ship wins its later
// draws until the counter is reset.
constexpr int kGhostShipKept = 100;
constexpr int kGhostShipOdds = 10;

bool isValhalla(int area_no) { return area_no >= 111 && area_no <= 113; }

// "Stage000" ... "Stage019".
std::string slotName(int slot) {
    char name[16];
    std::snprintf(name, sizeof name, "Stage%03d", slot);
    return name;
}

}  // namespace

// The first cell is tested so that a blank row is not taken for kind 0.
bool isBattleArea(const tables::TextRow& row) { return !row[0].empty() && tables::cellInt(row[4]) == 0; }

int MapScript::language() const { return languageOf(DSYS.get()); }

// An entry in the list is enough; its count is not looked at.
bool MapScript::cleared(int area_no) const { return DO && DO->area_clear_list.contains(area_no); }

void MapScript::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    DS = g.find<DataSave>();
    map_data = DataMap::getMapData(language(), TO ? TO->getMapNo() : 0);
    if (TO) TO->isGAMESTAGE = false;
    g.setTimeScale(1.0f);
    playMusicNumber(tables::cellInt(map_data[6]));
    // Must precede setComment and DataSet, which write to the widgets bound here.
    bindChildren();
    setComment(openingRemark());
    DataSet();
    if (!DS || !DS->Save()) setComment(fairySaveFailed(DO.get(), language()));
    if (SceneCotrol* scene_control = g.find<SceneCotrol>()) scene_control->adShow(0);
}

void MapScript::bindChildren() {
    engine::GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        engine::GameObject* child = self.child(i);
        const std::string& name = child->name();
        if (name == "TopPanel") {
            TopPanel = child;
            Title = bindPanelTitle(child, map_data[1]);
            YYYYMMDD = childText(child, "YYYYMMDD");
            if (DO) setText(YYYYMMDD, FunctionScript::getDateString(*DO, language()));
        } else if (name == "BottomPanel") {
            BottomPanel = child;
            BottomPanelText = childText(child, "Comment");
        } else if (name.starts_with("MapBackGround")) {
            // MapBackGround1 gives layer 0 and MapBackGround3 layer 2. The length test turns down
            // a name such as MapBackGround12, whose last digit alone would fit.
            const int layer = name.back() - '1';
            if (name.size() == 14 && layer >= 0 && layer < 3)
                MapBackGrounds[static_cast<std::size_t>(layer)] = child->getComponent<engine::Image>();
        } else {
            for (int slot = 0; slot < kAreaSlots; ++slot) {
                if (name != slotName(slot)) continue;
                Stages[static_cast<std::size_t>(slot)] = child;
                StageTexts[static_cast<std::size_t>(slot)] = textIn(child);
                // Hidden first, since DataSet only shows the slots that receive an area and hides
                // none.
                setShown(child, false);
            }
        }
    }
}

// The first case that holds wins: a full Valhalla gauge, then a parade in a cleared battle area,
// then the remarks named by the map row.
std::string MapScript::openingRemark() const {
    const int lang = language();
    if (!DO || !TO) return fairyRemark(DO.get(), "");
    if (DO->valhara_out >= DataConst::valhara_out_num)
        return fairyRemark(DO.get(), DataName::getRandomComment(lang, comment_id, kCloudRemark));
    const int parade = TO->monst_parade_stage;
    if (parade >= 2 && cleared(parade)) {
        const tables::TextRow row = DataStage::getAreaData(lang, parade);
        if (isBattleArea(row))
            return fairyRemark(DO.get(), row[2] + DataName::getComment(lang, comment_id, kParadeRemark));
    }
    return fairyRemark(DO.get(), DataName::getRandomComment(lang, comment_id, tables::cellInt(map_data[5])));
}

// Needs DO to be present; DataSet returns early without it. This is more than a test: for the
// ghost ship it draws a random number and may set the counter, so an extra call gives an extra
// chance.
bool MapScript::listed(const tables::TextRow& row) {
    const int area_no = tables::cellInt(row[0]);
    const int prerequisite = tables::cellInt(row[5]);
    // A prerequisite of -1 means none, and debug mode waives the others.
    if (prerequisite != -1 && !DO->isDebug && !cleared(prerequisite)) return false;
    // With the counter at 4 the bound is 6, and the ship appears when the draw from 0 to 5 gives
    // 0.
    if (area_no == kGhostShip) {
        // A bound of 0 or less always draws 0: every visit once the counter reaches 9.
        if (engine::Random::game().range(0, kGhostShipOdds - DO->stray_ship_out) > 0) return false;
        // Listed until its stage is entered, which sets the counter back to 0.
        DO->stray_ship_out = kGhostShipKept;
    }
    if (isValhalla(area_no)) {
        // Debug mode waives the gauge but not the level match below.
        if (DO->valhara_out < DataConst::valhara_out_num && !DO->isDebug) return false;
        const int level = heroLevel(TO.get(), game());
        // The thresholds are tried from the highest down, so one level selects exactly one of the
        // three areas.
        const int wanted = level >= DataConst::rare_enemy_no_3_level   ? 113
                           : level >= DataConst::rare_enemy_no_2_level ? 112
                                                                       : 111;
        if (area_no != wanted) return false;
    }
    // DataSet uses this cell as an index into Stages and StageTexts, so its range is checked here.
    const int slot = tables::cellInt(row[8]);
    return slot >= 0 && slot < kAreaSlots;
}

void MapScript::DataSet() {
    const std::array<const engine::SpriteArray*, 3> banks = {
        &MapBackGround1SpriteArray, &MapBackGround2SpriteArray, &MapBackGround3SpriteArray};
    for (std::size_t layer = 0; layer < MapBackGrounds.size(); ++layer) {
        if (engine::Image* image = MapBackGrounds[layer])
            image->sprite = engine::spriteAt(*banks[layer], tables::cellInt(map_data[layer + 2]));
    }
    if (!DO || !TO) return;
    const int lang = language();
    const int map_no = TO->getMapNo();
    for (const auto& table_row : DataStage::area_data) {
        if (tables::cellInt(table_row[1]) != map_no) continue;
        // The raw table row serves only to filter by map and give the area number; what is shown
        // comes from the row for the current language.
        const tables::TextRow row = DataStage::getAreaData(lang, tables::cellInt(table_row[0]));
        if (!listed(row)) continue;
        const int map_mode = tables::cellInt(row[4]);
        const std::string next_area = row[9];
        const int target = tables::cellInt(next_area);
        // The parade number is matched against the row's target, the same number toArea hands to
        // ToGameStage for this kind.
        const bool parade = map_mode == 0 && target == TO->monst_parade_stage && cleared(target);

        const auto slot = static_cast<std::size_t>(tables::cellInt(row[8]));
        engine::GameObject* stage_button = Stages[slot];
        if (!stage_button) continue;
        setShown(stage_button, true);
        if (engine::Button* button = stage_button->getComponent<engine::Button>()) {
            // Held weakly, so a click after this component is gone does nothing. The kind and
            // target are captured by value because they end with this pass of the loop.
            const engine::Weak<MapScript> self(this);
            button->addClickHandler([self, map_mode, next_area] {
                if (self) self->toArea(map_mode, next_area);
            });
        }
        if (engine::Image* icon = stage_button->getComponent<engine::Image>(); icon && areaImage)
            icon->sprite = engine::spriteAt(areaImage->AreaSpriteArray1, tables::cellInt(row[7]));
        if (engine::Text* label = StageTexts[slot]) {
            label->text = row[2];
            if (parade) label->color = Colors::Red;
        }
    }
}

void MapScript::toArea(int map_mode, const std::string& next_area) {
    SceneCotrol* scene_control = game().find<SceneCotrol>();
    if (!scene_control) return;
    // The target's meaning depends on the kind: a number for ToGameStage in 0, 1 and 6, a map
    // number in 2, a scene name in 3 and an area number in 4. Other kinds do nothing.
    switch (map_mode) {
        case 0:
        case 1:
        case 6:
            scene_control->ToGameStage(tables::cellInt(next_area));
            break;
        case 2:
            scene_control->ToMap(tables::cellInt(next_area));
            break;
        case 3:
            // A name the scene library lacks is refused there, with a log line.
            scene_control->ToNextScene(next_area);
            break;
        case 4:
            // Stored before the scene change, so the number is in place when the next scene
            // starts.
            if (TO) TO->area_no = tables::cellInt(next_area);
            scene_control->ToNextScene("AreaChip");
            break;
        default:
            break;
    }
}

void MapScript::setComment(const std::string& comment) { setText(BottomPanelText, comment); }

void MapScript::describe(engine::TypeBuilder<MapScript>& t) {
    t.field("areaImage", &MapScript::areaImage)
        .field("comment_id", &MapScript::comment_id)
        .field("MapBackGround1SpriteArray", &MapScript::MapBackGround1SpriteArray)
        .field("MapBackGround2SpriteArray", &MapScript::MapBackGround2SpriteArray)
        .field("MapBackGround3SpriteArray", &MapScript::MapBackGround3SpriteArray)
        .method("setComment", &MapScript::setComment);
}
