/*
 * Turns one record of the content tables into a page of title, text, picture and numbered
 * label/value lines. At start the shared objects are found first, then the panel's children are
 * bound, then the page is cleared and filled, and each step relies on the one before. DataSet
 * chooses the branch by the page kind and loads the row, its class row and its job restriction
 * into members, which the fill functions then read. Weapons and spells share one set of members
 * and the function attackLines; the gear kinds share the other set. A fill function writes only
 * the lines it needs and leaves the rest as they were.
 */
#include "screens/DetailInfoScript.h"

#include <map>
#include <string>
#include <vector>

#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/FunctionScript.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Widgets.h"
#include "screens/EquipStock.h"
#include "tables/common/Cells.h"
#include "tables/enemies/DataEnemy.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataJob.h"
#include "tables/rules/DataMagic.h"
#include "tables/rules/DataStatus.h"
#include "tables/text/DataName.h"

namespace {

// Label groups handed to DataName::getLabel; an entry number means nothing without its group, so
// 41 in one group is not 41 in the other.
constexpr int kLabels = 2;
constexpr int kStatusLabels = 3;

enum PageKind { kEnemy = 1, kWeapon = 2, kMagic = 3 };  // 4 .. 7: the gear kinds of EquipStock

// The bestiary's reveal steps: defeats needed for each.
constexpr int kPictureDefeats = 1;
constexpr int kNameDefeats = 2;
constexpr int kRaceDefeats = 5;
constexpr int kHpMpDefeats = 10;
constexpr int kAllDefeats = 20;

// weaponDataSet puts this number in front of a forged weapon's hit value when it extends the
// special text.
constexpr int kSureHitStatus = 30;

// A row copy for a number that no row holds carries no text at all.
bool holdsRecord(const tables::TextRow& row) { return !row[0].empty(); }

// The forge level of `id` in `levels`, when it has one.
const int* forgeLevelOf(const std::map<int, int>& levels, int id) {
    // Null means that the item has no entry, which differs from an entry holding 0: a weapon at
    // level 0 gets "+0" in its title, one without an entry gets no mark. The pointer leads into
    // the map, so it must not outlive the entry.
    const auto found = levels.find(id);
    return found == levels.end() ? nullptr : &found->second;
}

// The text block: the description, then the extra note on its own line.
std::string descriptionBlock(const tables::TextRow& row) {
    // With no extra note in column 30 the line break is left out too.
    return row[30].empty() ? row[29] : row[29] + DataName::KAIGYOU + row[30];
}

}  // namespace

int DetailInfoScript::language() const { return DSYS ? DSYS->language_id : 0; }
// Without TO both kind and id read -1, and -1 is none of the PageKind values.
int DetailInfoScript::kind() const { return TO ? TO->detailinfo_kind : -1; }
int DetailInfoScript::recordId() const { return TO ? TO->detailinfo_id : -1; }
std::string DetailInfoScript::label(int group, int entry) const {
    return DataName::getLabel(language(), group, entry);
}

void DetailInfoScript::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    if (TO) TO->setTempPlayers(1);
    // The shared objects must be found by now, because bindPanel fetches the button captions
    // through label, which reads the language from DSYS. Clearing comes after binding, since the
    // lines have no widgets to write to before it.
    bindChildren(&gameObject(), {{"DetailInfoPanel", [&](engine::GameObject& panel) { bindPanel(panel); }}});
    DataClear();
    DataSet();
}

void DetailInfoScript::bindPanel(engine::GameObject& panel) {
    DetailInfoPanel = &panel;
    // Builds the action that runs when the walk meets a button. The widget fields are captured by
    // reference because they are members that the action fills in later; the caption is captured
    // by value because the string passed in is a temporary that is gone by then.
    const auto button = [](engine::Weak<engine::Button>& field, engine::Weak<engine::Text>& caption,
                           const std::string& text) {
        return [&field, &caption, text](engine::GameObject& child) {
            field = child.getComponent<engine::Button>();
            caption = textIn(&child);
            setText(caption.get(), text);
        };
    };
    std::vector<ChildBinding> bindings = {
        {"Title00", [&](engine::GameObject& c) { Title00 = textOn(&c); }},
        {"Image00", [&](engine::GameObject& c) { Image00 = c.getComponent<engine::Image>(); }},
        {"Text00", [&](engine::GameObject& c) { Text00 = textOn(&c); }},
        {"PreButton", button(PreButton, PreButtonText, label(kLabels, 38))},
        {"NextButton", button(NextButton, NextButtonText, label(kLabels, 39))},
        {"CloseButton", button(CloseButton, CloseButtonText, label(kLabels, 19))},
    };
    // The names of the lines, "Item00" .. "Data21", outlive the walk.
    std::vector<std::string> names;
    // Two names for each line, 44 in all. They are all built before the first binding is given
    // one, so a growing vector cannot move a string that is already in use.
    names.reserve(2 * kLines);
    for (std::size_t line = 0; line < kLines; ++line) {
        const std::string number = (line < 10 ? "0" : "") + std::to_string(line);
        names.push_back("Item" + number);
        names.push_back("Data" + number);
    }
    for (std::size_t line = 0; line < kLines; ++line) {
        bindings.push_back(
            {names[2 * line], [this, line](engine::GameObject& c) { Item[line] = textOn(&c); }});
        bindings.push_back(
            {names[2 * line + 1], [this, line](engine::GameObject& c) { Data[line] = textOn(&c); }});
    }
    bindChildren(&panel, bindings);
}

void DetailInfoScript::DataClear() {
    setText(Title00.get(), "");
    setText(Text00.get(), "");
    for (std::size_t line = 0; line < kLines; ++line) setLine(line, "", "");
}

void DetailInfoScript::setHatena() {
    setText(Text00.get(), DataName::HATENA6);
    // Only the value side is masked. A line whose label has not been set shows question marks with
    // nothing beside them.
    for (const engine::Weak<engine::Text>& value : Data) setText(value.get(), DataName::HATENA6);
}

void DetailInfoScript::setLine(std::size_t line, const std::string& label_text, const std::string& value) {
    setText(Item[line].get(), label_text);
    setText(Data[line].get(), value);
}

void DetailInfoScript::showPicture(const std::vector<engine::Sprite>& bank, int index) {
    const engine::Sprite picture = engine::spriteAt(bank, index);
    if (Image00 && picture.valid()) Image00->sprite = picture;
}

void DetailInfoScript::DataSet() {
    const int lang = language();
    const int id = recordId();
    const int page = kind();
    if (page == kWeapon || page == kMagic) {
        const bool is_magic = page == kMagic;
        weaponData = is_magic ? DataMagic::getMagicData(lang, id) : DataWeapon::getWeaponData(lang, id);
        // The class row and the restriction are looked up before the record itself is checked, so
        // for an id that no row holds these lookups still run; the return below then keeps their
        // results off the page.
        const int class_no = tables::cellInt(weaponData[17]);
        weaponClassData = is_magic ? DataMagic::getMagicClassData(lang, class_no)
                                   : DataWeapon::getWeaponClassData(lang, class_no);
        weapon_job = is_magic ? DataMagic::getMagicJob(id) : DataWeapon::getWeaponJob(id);
        if (!holdsRecord(weaponData)) return;
        if (is_magic) {
            magicDataSet();
        } else {
            weaponDataSet(id);
        }
    } else if (const EquipKind* gear = equipKindOfDetail(page)) {
        armorData = gear->row(lang, id);
        // The column that holds the class number differs between gear kinds, so it is taken from
        // the kind's description instead of being fixed as it is for weapons and spells.
        armorClassData =
            gear->classRow(lang, tables::cellInt(armorData[static_cast<std::size_t>(gear->class_column)]));
        armor_job = gear->restriction(id);
        if (holdsRecord(armorData)) armorDataSet(id);
    } else if (page == kEnemy) {
        enemyDataSet();
    }
}

void DetailInfoScript::enemyDataSet() {
    if (!DO) return;
    const int lang = language();
    const int id = recordId();
    const tables::TextRow row = DataEnemy::getEnemyData(lang, id);
    if (!holdsRecord(row)) return;
    const int defeats = valueOf(DO->enemy_defeat_list, id);
    const int captures = valueOf(DO->enemy_get_list, id);
    // A step is open once the defeats reach its number, so the steps add up: 5 defeats open
    // picture, name and race, while HP and MP still wait for 10. One capture or the debug switch
    // opens every step at any count.
    const auto reached = [&](int needed) { return captures >= 1 || defeats >= needed || DO->isDebug; };
    // Everything is masked first and the open steps then write over the mask. Run after them, this
    // call would hide what they had just shown.
    setHatena();

    if (reached(kPictureDefeats) && enemyImage)
        showPicture(enemyImage->PlayerSpriteArray1, tables::cellInt(row[1]));
    if (reached(kNameDefeats)) {
        setText(Title00.get(), row[3]);
        setText(Text00.get(), row[29]);
    }
    if (reached(kRaceDefeats)) {
        setLine(0, label(kStatusLabels, 49), DataEnemy::getEnemyClassData(lang, tables::cellInt(row[8]))[2]);
        setLine(17, label(kStatusLabels, 6), row[19]);
    }
    if (reached(kHpMpDefeats)) {
        setLine(1, label(kStatusLabels, 0), row[4]);
        setLine(2, label(kStatusLabels, 1), row[5]);
    }
    if (reached(kAllDefeats)) {
        // STR .. LUC: labels 3/8 .. 3/16 over columns 10 .. 18.
        for (int stat = 0; stat < 9; ++stat)
            setLine(static_cast<std::size_t>(3 + stat), label(kStatusLabels, 8 + stat), row[10 + stat]);
        setLine(12, label(kLabels, 47), std::to_string(DataEnemy::getEnemyTotal(lang, id)));
        setLine(13, label(kStatusLabels, 5), row[9]);
        setLine(14, "", "");
        setLine(15, "", "");
        setLine(16, label(kStatusLabels, 64), row[27]);
        setLine(20, label(kStatusLabels, 65), FunctionScript::getAntiStatus(lang, row[25]));
        setLine(21, label(kStatusLabels, 59), FunctionScript::getSpecial(lang, row[26]));
    }
    // The two counters stand outside the steps, so they replace the mask at any count, including
    // 0.
    setLine(18, label(kStatusLabels, 50), std::to_string(defeats));
    setLine(19, label(kStatusLabels, 69), std::to_string(captures));
}

void DetailInfoScript::weaponDataSet(int weapon_id) {
    // Without an entry the level counts as 0 for the bonus sums below, while the null pointer
    // keeps the title free of a mark.
    const int* level = DO ? forgeLevelOf(DO->weapon_level_list, weapon_id) : nullptr;
    const int L = level ? *level : 0;
    const std::string title_mark = level ? "+" + std::to_string(L) : std::string();
    // From level 1 on, the forge adds an entry to the special text: "/30," followed by the value
    // of weaponLevelHit100 for that level. The slash sets it apart from the row's own text,
    // because getSpecial receives both as one string.
    const std::string sure_hit = level && L >= 1 ? "/" + std::to_string(kSureHitStatus) + "," +
                                                       std::to_string(FunctionScript::weaponLevelHit100(L))
                                                 : std::string();
    const tables::TextRow& row = weaponData;
    setText(Title00.get(), row[2] + title_mark);
    if (attackImage) showPicture(attackImage->AttackSpriteArray1, tables::cellInt(row[1]));
    setText(Text00.get(), descriptionBlock(row));
    // Each bonus is worked out from the level and the base value of its own column, 3 for the
    // physical attack and 5 for the magic one.
    attackLines(row, false, FunctionScript::weaponLevelUpPlus(L, tables::cellInt(row[3])),
                FunctionScript::weaponLevelUpPlus(L, tables::cellInt(row[5])));
    setLine(13, label(kLabels, 41), row[19] + "G");
    setLine(21, label(kStatusLabels, 59), FunctionScript::getSpecial(language(), row[14] + sure_hit));
}

void DetailInfoScript::magicDataSet() {
    const tables::TextRow& row = weaponData;
    setText(Title00.get(), row[2]);
    if (attackImage) showPicture(attackImage->AttackSpriteArray3, tables::cellInt(row[1]));
    setText(Text00.get(), descriptionBlock(row));
    // The zeros have no effect: for a spell attackLines prints the plain column and ignores the
    // bonuses.
    attackLines(row, true, 0, 0);
    // Column 14 holds a status number and a level, split at the comma. "12,3" gives column 2 of
    // status 12 followed by "LV3"; "12" alone ends in a bare "LV". A negative number leaves the
    // value empty.
    const std::vector<std::string> effect = tables::splitCell(row[14], ',');
    const int status = effect.empty() ? -1 : tables::cellInt(effect[0]);
    std::string attribute;
    if (status >= 0) {
        attribute =
            DataStatus::getStatusData(language(), status)[2] + "LV" + (effect.size() > 1 ? effect[1] : "");
    }
    setLine(10, label(kStatusLabels, 59), attribute);
}

void DetailInfoScript::attackLines(const tables::TextRow& row, bool is_magic, int physical_bonus,
                                   int magic_bonus) {
    // A weapon's attack always carries its forge bonus, "+0" when unforged.
    const auto attack = [&](int column, int bonus) {
        // With 40 in the column, an unforged weapon reads "40+0" and a spell reads "40".
        return is_magic ? row[column] : row[column] + "+" + std::to_string(bonus);
    };
    setLine(0, label(kLabels, 43), weaponClassData[2]);
    setLine(1, label(kStatusLabels, 19), attack(3, physical_bonus));
    setLine(2, label(kStatusLabels, 21), attack(5, magic_bonus));
    setLine(3, label(kStatusLabels, 4), DataJob::changeJobCodeIn(language(), weapon_job));
    setLine(4, label(kStatusLabels, 41), row[6]);
    // Column 7 is printed for both kinds, but under a different label for spells.
    setLine(5, label(kStatusLabels, is_magic ? 68 : 25), row[7]);
    setLine(6, label(kStatusLabels, 58), row[8]);
    setLine(7, label(kStatusLabels, 23), row[11] + "%");
    setLine(8, label(kStatusLabels, 26), row[12] + "%");
    setLine(9, label(kStatusLabels, 27), row[13]);
    setLine(11, label(kStatusLabels, 60), row[15]);
    setLine(12, label(kStatusLabels, 61), row[16]);
    setLine(14, label(kStatusLabels, 62), row[21]);
    setLine(15, label(kStatusLabels, 63), row[22]);
    setLine(16, label(kStatusLabels, 64), row[26]);
}

void DetailInfoScript::armorDataSet(int armor_id) {
    const EquipKind* gear = equipKindOfDetail(kind());
    // Not every gear kind need have forge levels: the kind's forge member pointer is tested first,
    // because using a null one to reach into DO would be undefined behaviour.
    const int* level = gear && gear->forge && DO ? forgeLevelOf(DO.get()->*gear->forge, armor_id) : nullptr;
    const tables::TextRow& row = armorData;
    // Unlike the attack values on the weapon page, defence without a forge entry stays bare: 12
    // reads "12" and not "12+0".
    std::string title_mark, defence_mark, magic_defence_mark;
    if (level) {
        title_mark = "+" + std::to_string(*level);
        defence_mark =
            "+" + std::to_string(FunctionScript::weaponLevelUpPlus(*level, tables::cellInt(row[3])));
        magic_defence_mark =
            "+" + std::to_string(FunctionScript::weaponLevelUpPlus(*level, tables::cellInt(row[4])));
    }
    setText(Title00.get(), row[2] + title_mark);
    // Gear pictures are found in the attack bank at three times the row's picture number, so
    // number 4 means index 12.
    if (attackImage) showPicture(attackImage->AttackSpriteArray1, 3 * tables::cellInt(row[1]));
    setText(Text00.get(), row[15]);
    setLine(0, label(kLabels, 43), armorClassData[2]);
    setLine(1, label(kStatusLabels, 20), row[3] + defence_mark);
    setLine(2, label(kStatusLabels, 22), row[4] + magic_defence_mark);
    setLine(3, label(kStatusLabels, 4), DataJob::changeJobCodeIn(language(), armor_job));
    setLine(4, label(kStatusLabels, 46), row[5]);
    setLine(5, label(kStatusLabels, 24), row[9]);
    setLine(6, label(kLabels, 41), row[11] + "G");
    setLine(7, label(kStatusLabels, 62), row[13]);
    setLine(20, label(kStatusLabels, 65), FunctionScript::getAntiStatus(language(), row[8]));
}

void DetailInfoScript::describe(engine::TypeBuilder<DetailInfoScript>& t) {
    // Scene data fills the two image banks under these names. Either may be unset, which is why
    // the fill functions test them before showing a picture.
    t.field("attackImage", &DetailInfoScript::attackImage)
        .field("enemyImage", &DetailInfoScript::enemyImage)
        .method("DataClear", &DetailInfoScript::DataClear)
        .method("DataSet", &DetailInfoScript::DataSet)
        .method("setHatena", &DetailInfoScript::setHatena);
}
