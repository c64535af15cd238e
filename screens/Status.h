#pragma once

#include <string>

#include "core/CharacterSave.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class Character;
class CharacterObject;
class DataObject;
class DataSave;
class DataSystem;
class Player;
class SceneCotrol;
class TempObject;
struct EquipKind;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The status overlay "Status": the whole sheet of the roster member in
// TempObject::status_id, the slot's gold and crystals, a job panel, arrows to
// the neighbouring party slots and the two whole-equipment actions. Opened
// and closed only through SceneCotrol::ToStatus and deleteStatus (the member
// cards call ToStatus); while open it writes the page again a little over
// once a second of scaled time, so changes made in a list above it show.
//
// Files: Status.cpp (set-up, refresh, stepping, job panel), StatusPage.cpp
// (the page write), StatusEquip.cpp (best equipment and removing all).
class Status : public engine::Component {
public:
    engine::Weak<DataSystem> DSYS;
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<CharacterObject> CO;
    engine::Weak<DataSave> DS;
    CharacterSave CS;            // the record a changed member is stored through
    Character* chara = nullptr;  // the member shown, taken again at each page write
    int player_id = -1;
    int sort_id = 0;  // the member's party slot; the party's length when in none
    float base_update_time = 1.0f;
    float update_time = 0.0f;
    engine::Weak<engine::GameObject> StatusPanel;
    engine::Weak<engine::GameObject> JobPanel;

    // The page's values, each the text of the child of "StatusPanel" of the
    // same name; the captions beside them are the children named value +
    // "Label", written once when the scene starts.
    engine::Weak<engine::Text> Name, HP, MP, AGE, BIRTH, SEX, JOB, JOBP, LEV, EXP, DEFEAT, defeat_num,
        rechange_num;
    engine::Weak<engine::Text> STR, VIT, DEX, AGI, MAG, INT, FAI, HLT, LUC, Total;
    engine::Weak<engine::Text> attack_power, attack_defence, magic_power, magic_defence, magic_heal, hit_rate,
        evation_rate, attack_speed_base, magic_speed_base, critical_rate, critical_damage, critical_rate_res,
        move_speed, mass;
    engine::Weak<engine::Text> weapon, magic, armor, item, head, leg;
    engine::Weak<engine::Text> GOLD, CRY, ab_defence, hp_rgn, mp_rgn;
    engine::Weak<engine::Text> anti_p, anti_f, anti_l, anti_i, anti_s, anti_d;
    // Captions the page write fills: the age and the birthday stand in them.
    engine::Weak<engine::Text> AGELabel, BIRTHLabel;
    // The captions of the buttons.
    engine::Weak<engine::Text> weaponLabel, magicLabel, armorLabel, itemLabel, headLabel, legLabel;
    engine::Weak<engine::Text> EquipAllButtonText, EquipDelAllButtonText, PreButtonText, NextButtonText,
        JobButtonText, JobLevelButtonText, CloseButtonText, JobCloseButtonText;
    engine::Weak<engine::Text> JobList;
    // Ours: hidden until a save of the page's actions fails.
    engine::Weak<engine::Text> SaveError;

    void start() override;
    void update(float dt) override;

    // The page write. A status_id that names no live member writes nothing.
    void setStatus();
    // A page write while the overlay's open flag is set.
    void updateItems();
    void setSortID();
    // The member of the next / previous party slot of `check_sort_id`; -1
    // past the list's ends or for an empty slot.
    int checkNextSortID(int check_sort_id) const;
    int checkPreSortID(int check_sort_id) const;
    // Close the screen and open it again for the neighbour, when there is one.
    void toPreStatus();
    void toNextStatus();
    void openJobPanel();

    // 1 takes off the five pieces, 0 puts on the best stocked ones (then
    // effect 24 once stored), any other mode changes nothing; every mode then
    // stores the member's record and the slot state in one commit, and a
    // commit that fails puts the member and the stock back.
    void setALLEquip(int mode);
    // The five slots: mode 1 takes the piece off (true), mode 0 puts on the
    // best usable stocked piece (true when one was put on), other modes do
    // nothing (false). The magic slot is never touched.
    bool setBestWeapon(int mode);
    bool setBestHead(int mode);
    bool setBestArmor(int mode);
    bool setBestLeg(int mode);
    bool setBestItem(int mode);

    static void describe(engine::TypeBuilder<Status>& t);

private:
    int language() const;
    SceneCotrol* sceneControl();
    void bindPanel(engine::GameObject& panel);
    void bindJobPanel(engine::GameObject& panel);
    void writeJobList();
    void step(int neighbour);
    // The best-choice pass of one slot, by the rules of its kind.
    bool setBest(const EquipKind& kind, int mode);
    int equipmentScore(const EquipKind& kind, int id) const;
    bool usable(const EquipKind& kind, int id) const;
    void showSaveResult(bool saved);
};
