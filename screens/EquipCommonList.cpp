/*
 * Draws the frame around an equipment list: tab captions, the party's HP and MP, and a line naming
 * what the chosen member wears. On start it binds the panel's children by name and then fills the
 * texts once through dataSet and equipSet. Both read the game state afresh at each call, so they
 * can be repeated after a change. A failed save is reported on the same line that equipSet writes,
 * so the next equipSet call replaces the message.
 */
#include "screens/EquipCommonList.h"

#include <algorithm>
#include <array>
#include <string>

#include "battle/Player.h"
#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/FunctionScript.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "screens/EquipStock.h"
#include "screens/PartyMembers.h"
#include "tables/rules/DataMagic.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"

namespace {

// Points of one item in a proficiency map; 0 without an entry.
int pointsFor(const std::map<int, int>& points, int id) {
    const auto found = points.find(id);
    return found == points.end() ? 0 : found->second;
}

}  // namespace

int EquipCommonList::language() const { return DSYS ? DSYS->language_id : 0; }

void EquipCommonList::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    // dataSet and equipSet look their members up in TO's roster, so this call has to come before
    // them.
    if (TO) TO->setTempPlayers(1);

    const int lang = language();
    // Pairs a button's name with the field for its caption and the label entry. The field is a
    // pointer to member, so the static table belongs to no single component and is applied to this
    // one in the loop below.
    struct Tab {
        const char* name;
        engine::Weak<engine::Text> EquipCommonList::*caption;
        int entry;  // of label group 3
    };
    static const Tab kTabs[] = {
        {"WeaponButton", &EquipCommonList::weaponLabel, 30},
        {"MagicButton", &EquipCommonList::magicLabel, 31},
        {"ArmorButton", &EquipCommonList::armorLabel, 32},
        {"ItemButton", &EquipCommonList::itemLabel, 33},
        {"HeadButton", &EquipCommonList::headLabel, 42},
        {"LegButton", &EquipCommonList::legLabel, 43},
    };
    static const std::array<engine::Weak<engine::Text> EquipCommonList::*, 4> kLines = {
        &EquipCommonList::DataComment1, &EquipCommonList::DataComment2, &EquipCommonList::DataComment3,
        &EquipCommonList::DataComment4};

    engine::GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        engine::GameObject* panel = self.child(i);
        if (panel->name() != "InfoPanel") continue;
        InfoPanel = panel->getComponent<engine::Image>();
        for (std::size_t k = 0; k < panel->childCount(); ++k) {
            engine::GameObject* child = panel->child(k);
            const std::string& name = child->name();
            for (const Tab& tab : kTabs) {
                if (name != tab.name) continue;
                this->*tab.caption = textIn(child);
                setText(textIn(child), DataName::getLabel(lang, 3, tab.entry));
            }
            for (std::size_t line = 0; line < kLines.size(); ++line) {
                // The children count from 1 and the array from 0: index 0 binds "DataComment1".
                if (name != "DataComment" + std::to_string(line + 1)) continue;
                this->*kLines[line] = textOn(child);
                setText(textOn(child), "");
            }
            if (name == "CloseButton") {
                CloseButton = child->getComponent<engine::Button>();
                CloseButtonText = textIn(child);
                setText(textIn(child), DataName::getLabel(lang, 2, 19));
            } else if (name == "ItemName") {
                ItemName = textOn(child);
            }
        }
    }
    // Filling waits until the walk is over, because dataSet writes all four lines and the order of
    // the children is not fixed. Without the first line the party is not drawn here at all.
    if (DataComment1) dataSet();
    if (ItemName) equipSet();
}

void EquipCommonList::dataSet() {
    const std::array<engine::Text*, 4> lines = {DataComment1.get(), DataComment2.get(), DataComment3.get(),
                                                DataComment4.get()};
    // The lines are emptied before the checks below, so a missing object or a smaller party leaves
    // no old text behind.
    for (engine::Text* line : lines) setText(line, "");
    if (!DO || !TO) return;
    const int lang = language();
    const std::vector<int>& party = DO->Party_List;
    // Counts the lines written, not the slots visited. A party of 3, -1, 5 whose two members are
    // both found puts member 3 on the first line and member 5 on the second, without a gap.
    std::size_t written = 0;
    for (const int id : party) {
        if (id < 0) continue;
        const Player* member = rosterMember(*TO, id);
        if (!member || member->chara.chara_name.empty()) continue;
        const Character& c = member->chara;
        // The character's own player_id must be in the party as well; the slot number that found
        // the roster entry is not enough.
        if (std::find(party.begin(), party.end(), c.player_id) == party.end()) continue;
        // There are only four lines, and a fifth member would index past the end of the array.
        if (written == lines.size()) break;
        setText(lines[written++], c.chara_name + DataName::KAIGYOU + DataName::getLabel(lang, 3, 0) + ":" +
                                      std::to_string(c.HP) + "/" + std::to_string(c.MAX_HP) +
                                      DataName::KAIGYOU + DataName::getLabel(lang, 3, 1) + ":" +
                                      std::to_string(c.MP) + "/" + std::to_string(c.MAX_MP));
    }
}

void EquipCommonList::equipSet() {
    if (!ItemName || !TO) return;
    const int lang = language();
    const std::string head = DataName::getLabel(lang, 2, 187);
    // This text is written first and stays if the member or DO is missing, or if none of the flags
    // below is set.
    ItemName->text = head + std::to_string(TO->status_id);
    const Player* member = rosterMember(*TO, TO->status_id);
    if (!member || !DO) return;
    const Character& c = member->chara;
    const TempObject& to = *TO;
    // The flags are tested in a fixed order and the first one set decides, so with weapon_up and
    // magic_up both set the weapon is named. Only the weapon and spell branches add a proficiency,
    // and only the weapon branch adds a forge mark.
    if (to.weapon_up) {
        const float proficiency = weaponProficiency(*DO, c, c.weapon);
        ItemName->text = head + equip_kind::weapon.row(lang, c.weapon)[2] +
                         forgeMark(*DO, equip_kind::weapon, c.weapon) + "/" + proficiencyText(proficiency) +
                         "%";
    } else if (to.head_up) {
        ItemName->text = head + equip_kind::head.row(lang, c.head)[2];
    } else if (to.armor_up) {
        ItemName->text = head + equip_kind::armor.row(lang, c.armor)[2];
    } else if (to.leg_up) {
        ItemName->text = head + equip_kind::leg.row(lang, c.leg)[2];
    } else if (to.item_up) {
        ItemName->text = head + equip_kind::item.row(lang, c.item)[2];
    } else if (to.magic_up) {
        // A spell with no entry in magic_point counts as 0 points, so the line still gets a
        // percentage.
        const float proficiency = FunctionScript::getMagicJukuLevel(pointsFor(c.magic_point, c.magic), *DO);
        ItemName->text =
            head + DataMagic::getMagicData(lang, c.magic)[2] + "/" + proficiencyText(proficiency) + "%";
    }
}

void EquipCommonList::showSaveFailed() { setText(ItemName.get(), StoreTexts::saveFailed(language())); }

void EquipCommonList::describe(engine::TypeBuilder<EquipCommonList>& t) {
    t.method("dataSet", &EquipCommonList::dataSet).method("equipSet", &EquipCommonList::equipSet);
}
