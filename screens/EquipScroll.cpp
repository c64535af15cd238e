/*
 * Builds the rows of the equipment lists for one party member. On start a list finds the shared
 * objects and calls its own dispList with the current status_id. Weapons and gear share
 * dispStockList, which takes its columns, labels and member pointers from an EquipKind, while
 * spells have a loop of their own. Both begin with beginList, which removes the old rows and sets
 * chara, and both hand each finished EquipRow to dispItem, which copies the row template, fills it
 * and attaches the list's row script.
 */
#include "screens/EquipScroll.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/FunctionScript.h"
#include "core/ScreenWidgets.h"
#include "core/SpriteBanks.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "screens/EquipScroll2.h"
#include "screens/EquipStock.h"
#include "screens/PartyMembers.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataJob.h"
#include "tables/rules/DataMagic.h"
#include "tables/text/DataName.h"

namespace {

constexpr int kLabels = 2;
constexpr int kStatusLabels = 3;

// caption ":" value, as every line of a row reads.
std::string line(int language, int group, int entry, const std::string& value) {
    return DataName::getLabel(language, group, entry) + ":" + value;
}

}  // namespace

int EquipScroll::language() const { return DSYS ? DSYS->language_id : 0; }

void EquipScroll::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    // The roster has to be in place before dispList looks a member up in it; buildsRoster lets a
    // list leave out this step.
    if (TO && buildsRoster()) TO->setTempPlayers(1);
    CO = g.find<CharacterObject>();
    CS = CharacterSave{};
    if (TO) dispList(TO->status_id);
}

// Fills a copy of the template by the names of its children. A child with another name is left as
// it is, and a part that the template lacks is simply not shown. Returns null when no copy could
// be made.
engine::GameObject* EquipScroll::dispItem(const EquipRow& row) {
    engine::GameObject* copy = game().instantiate(rowTemplate, gameObject());
    if (!copy) return nullptr;
    // Rows are named by their id, so each can be found by path.
    copy->setName("Row" + row.item_key);
    for (std::size_t i = 0; i < copy->childCount(); ++i) {
        engine::GameObject* child = copy->child(i);
        const std::string& name = child->name();
        if (name == "Key") {
            setText(textOn(child), row.item_key);
        } else if (name == "Image") {
            if (auto* image = child->getComponent<engine::Image>()) image->sprite = row.item_image1;
        } else if (name == "Text99") {
            setText(textOn(child), row.item_text99);
        } else if (name == "Button0") {
            setTextIn(child, row.button_text0);
            // The button's caption is set even when the button is hidden.
            setShown(child, row.isButton);
        } else if (name == "DetailButton") {
            setTextIn(child, DataName::getLabel(language(), kLabels, 77));
        } else if (name.size() == 5 && name.starts_with("Text") && name[4] >= '0' && name[4] <= '5') {
            // The digit in the name is the index: "Text3" takes item_text[3]. The length test and
            // the range 0 to 5 keep other names from giving an index outside the texts.
            setText(textOn(child), row.item_text[static_cast<std::size_t>(name[4] - '0')]);
        }
    }
    // The script is attached last, when the row already has its name, key and texts.
    addRowScript(*copy);
    return copy;
}

void EquipScroll::removeAllItem() { game().destroyChildren(gameObject()); }

engine::Sprite EquipScroll::commonPicture(int index) const {
    return commonImage ? engine::spriteAt(commonImage->CommonSpriteArray1, index) : engine::Sprite{};
}

engine::Sprite EquipScroll::attackPicture(int index) const {
    engine::Sprite picture =
        attackImage ? engine::spriteAt(attackImage->AttackSpriteArray1, index) : engine::Sprite{};
    // An index outside the attack bank falls back to the first common picture, which is itself an
    // empty sprite when that bank is not set.
    return picture.valid() ? picture : commonPicture(0);
}

Player* EquipScroll::beginList(int player_id) {
    // Reset first, so that a failed lookup cannot leave the previous member's character in place.
    // Afterwards chara points into the member that was found and is not owned here, and a non-null
    // result means that it is set.
    chara = nullptr;
    removeAllItem();
    Player* member = TO ? rosterMember(*TO, player_id) : nullptr;
    if (member) chara = &member->chara;
    return member;
}

void EquipScroll::dispStockList(const EquipKind& kind, int player_id) {
    // beginList runs before DO is tested, so the old rows are removed even when no new ones can be
    // built.
    if (!beginList(player_id) || !DO) return;
    const int lang = language();
    const std::map<int, int>& stock = DO.get()->*kind.stock;
    // The loop runs over a copy of the keys, so nothing called inside it can invalidate an
    // iterator of the stock. The entry itself must still be there, since at throws for a missing
    // key.
    std::vector<int> keys;
    keys.reserve(stock.size());
    for (const auto& entry : stock) keys.push_back(entry.first);

    for (const int id : keys) {
        const tables::TextRow row = kind.row(lang, id);
        const tables::TextRow class_row =
            kind.classRow(lang, tables::cellInt(row[static_cast<std::size_t>(kind.class_column)]));
        const std::string restriction = kind.restriction(id);
        // Items that this character may not use get no row, however many are in stock.
        if (!mayUse(*DO, kind, *chara, id)) continue;
        const int count = stock.at(id);
        // A negative count hides the row. A count of 0 keeps the row but hides its button, through
        // isButton below.
        if (count < 0) continue;

        const std::array<std::string, 2> values = {row[static_cast<std::size_t>(kind.value_columns[0])],
                                                   row[static_cast<std::size_t>(kind.value_columns[1])]};
        std::string name_mark;
        std::array<std::string, 2> value_marks;
        // Without a forge level all marks stay empty and the values appear bare. With one, the
        // bonus is worked out from the level and each value separately, then appended: a value of
        // 20 with a bonus of 4 reads "20+4", not the sum.
        if (const std::optional<int> level = forgeLevel(*DO, kind, id)) {
            name_mark = "+" + std::to_string(*level);
            for (std::size_t v = 0; v < values.size(); ++v) {
                value_marks[v] = "+" + std::to_string(FunctionScript::weaponLevelUpPlus(
                                           *level, tables::cellInt(values[v])));
            }
        }
        // kind.worn names the slot of the character that this list is about. The result decides
        // both the "[E]" mark and which of the two button captions is shown.
        const bool worn = id == chara->*kind.worn;
        const int picture = tables::cellInt(row[1]);
        EquipRow shown;
        shown.item_key = std::to_string(id);
        if (kind.wielded) {
            shown.item_image1 = attackPicture(picture);
        } else {
            shown.item_image1 = id == 0 ? attackPicture(3 * picture) : commonPicture(0);
        }
        shown.item_text[0] = row[2] + name_mark + (worn ? "[E]" : "");
        shown.item_text[1] = line(lang, kLabels, 43, class_row[2]);
        shown.item_text[2] = line(lang, kStatusLabels, kind.value_labels[0], values[0] + value_marks[0]);
        shown.item_text[3] = line(lang, kStatusLabels, kind.value_labels[1], values[1] + value_marks[1]);
        shown.item_text[4] = line(lang, kStatusLabels, 4, DataJob::changeJobCodeIn(lang, restriction));
        shown.item_text[5] = line(lang, kLabels, 9, std::to_string(count));
        // Only wielded kinds show a proficiency; for the others this text is not set.
        if (kind.wielded) shown.item_text99 = proficiencyText(weaponProficiency(*DO, *chara, id)) + "%";
        shown.button_text0 = DataName::getLabel(lang, kLabels, worn ? 1 : 0);
        shown.isButton = count != 0;
        dispItem(shown);
    }
}

// --- the lists ------------------------------------------------------------------

void ArmorScroll::dispList(int player_id) { dispStockList(equip_kind::armor, player_id); }
// The gear and weapon lists differ here only in the EquipKind they pass on.
void ItemScroll::dispList(int player_id) { dispStockList(equip_kind::item, player_id); }
void LegScroll::dispList(int player_id) { dispStockList(equip_kind::leg, player_id); }
void HeadScroll::dispList(int player_id) { dispStockList(equip_kind::head, player_id); }
void WeaponScroll::dispList(int player_id) { dispStockList(equip_kind::weapon, player_id); }

// Spells have no stock, so the loop walks the whole spell table and checkMagicEquip decides which
// ones get a row. The rows follow the order of the table.
void MagicScroll::dispList(int player_id) {
    if (!beginList(player_id) || !DO) return;
    const int lang = language();
    for (const auto& table_row : DataMagic::magic_data) {
        const int id = tables::cellInt(table_row[0]);
        if (!chara->checkMagicEquip(id)) continue;
        const tables::TextRow row = DataMagic::getMagicData(lang, id);
        const tables::TextRow class_row = DataMagic::getMagicClassData(lang, tables::cellInt(row[17]));
        const std::string restriction = DataMagic::getMagicJob(id);
        // The second number in column 23 is shown as the level: "3,12" gives 12, and a cell
        // without a second part gives 0.
        const std::vector<std::string> learning = tables::splitCell(table_row[23], ',');
        const std::string learn_level =
            learning.size() > 1 ? std::to_string(tables::cellInt(learning[1])) : "0";
        const auto points = chara->magic_point.find(id);
        // A spell with no points entry shows the text for 0 without asking for its level.
        const float proficiency = points == chara->magic_point.end()
                                      ? 0.0f
                                      : FunctionScript::getMagicJukuLevel(points->second, *DO);
        const int heal = tables::cellInt(row[6]);

        const bool set = id == chara->magic;
        int caption = 0;
        // Three captions are possible: 0 for a spell that is not set, 1 for the set one, and 96
        // for a set spell with a heal value of at least 1 outside the game stage. A missing TO
        // counts as outside.
        if (set) caption = heal >= 1 && !(TO && TO->isGAMESTAGE) ? 96 : 1;
        EquipRow shown;
        shown.item_key = std::to_string(id);
        shown.item_image1 = attackPicture(tables::cellInt(row[1]));
        shown.item_text[0] = row[2] + (set ? "[E]" : "");
        shown.item_text[1] = line(lang, kLabels, 43, class_row[2]);
        // One line serves two values: a heal value other than 0 is shown under its own label,
        // otherwise the magic attack from column 5 takes its place.
        shown.item_text[2] =
            heal != 0 ? line(lang, kStatusLabels, 41, row[6]) : line(lang, kStatusLabels, 21, row[5]);
        shown.item_text[3] = line(lang, kLabels, 48, row[10]);
        shown.item_text[4] = line(lang, kStatusLabels, 4, DataJob::changeJobCodeIn(lang, restriction));
        shown.item_text[5] = line(lang, kLabels, 72, learn_level);
        shown.item_text99 = proficiencyText(proficiency) + "%";
        shown.button_text0 = DataName::getLabel(lang, kLabels, caption);
        dispItem(shown);
    }
}

// --- row scripts ----------------------------------------------------------------

void ArmorScroll::addRowScript(engine::GameObject& row) { row.attach(std::make_unique<ArmorScroll2>()); }
// Each list gives its rows its own script type, and the row takes ownership of the new component.
void ItemScroll::addRowScript(engine::GameObject& row) { row.attach(std::make_unique<ItemScroll2>()); }
void LegScroll::addRowScript(engine::GameObject& row) { row.attach(std::make_unique<LegScroll2>()); }
void HeadScroll::addRowScript(engine::GameObject& row) { row.attach(std::make_unique<HeadScroll2>()); }
void WeaponScroll::addRowScript(engine::GameObject& row) { row.attach(std::make_unique<WeaponScroll2>()); }
void MagicScroll::addRowScript(engine::GameObject& row) { row.attach(std::make_unique<MagicScroll2>()); }
