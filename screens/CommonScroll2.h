#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/CharacterSave.h"
#include "core/DataSave.h"
#include "core/ServiceUndo.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class Character;
class DataObject;
class DataSystem;
class Player;
class TempObject;
struct EnhanceKind;

// The handlers of one row of the generic list, on the root of each row.
// Every press reads the row's key again from its "Key" text, runs the action
// of the open mode and rebuilds the list on the same page (unless the
// action closed the list). Holds no state between presses.
class CommonScroll2 : public engine::Component {
public:
    engine::Weak<DataSystem> DSYS;
    engine::Weak<DataObject> DO;
    engine::Weak<DataSave> DS;  // found when an action first saves
    engine::Weak<TempObject> TO;
    // A blank record; the actions that change one member fill it from the
    // member's sheet and store it.
    CharacterSave CS;
    // The member an action works on.
    Character* chara = nullptr;

    void start() override;
    // A fresh set of handlers for a copied row: they keep nothing of their own.
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<CommonScroll2>(); }

    // The row's main button: the detail page (modes 1 to 7), the sound test
    // (13), the map jump (23); other modes only rebuild.
    void choiceAction();
    // The rune mode's "+" and "-": nothing in other modes.
    void b1Action();
    void b2Action();
    // The row itself: the detail page in modes 2 to 7.
    void b3Action();

    // Opens the detail page of `key_id` with the list's mode as its kind, or
    // closes it when it is open.
    void detailUp(int key_id);
    // Rebuilds the open list on its page.
    void dispRenew();
    // Plays music `sound_no` of the sound table, unless it is already playing.
    void soundTest(int sound_no);
    // Closes the list and flies to world map `map_no`.
    void moveAirCraft(int map_no);

    // The spending actions, each with the row's key. A refused one changes,
    // plays and stores nothing; the row's caption or its hidden button told
    // the player beforehand.
    void guildlevelUp(int job_id);    // 9
    void runeLevelUp(int rune_no);    // 11, Max UP
    void runePlus(int rune_no);       // 11, one step of "+"
    void runeMinus(int rune_no);      // 11, one step of "-"
    void innRest(int room_no);        // 12
    void opeSet(int ope_no);          // 14
    void investSet(int invest_id);    // 16
    void weaponUp(int weapon_id);     // 17
    void armorUp(int armor_id);       // 18
    void headUp(int head_id);         // 19
    void legUp(int leg_id);           // 20
    void investAreaSet(int area_id);  // 21

    // What a spending action does once it has changed the slot state: the
    // effect of its kind (a row of the effect table; below 0 none; inside a
    // press it plays once the press's commit is stored), the frame's header, the party panel of the screen beneath when it has one,
    // then the slot state and, when given, the member's record are stored.
    // True when every save went through. The caller runs it inside one
    // batch. The rune steps leave the party panel alone.
    bool finishAction(int se_row, const Character* member, bool redraw_panel = true);

    static void describe(engine::TypeBuilder<CommonScroll2>& t);

private:
    // The one commit of the press being handled. The first step of a press
    // that changes anything opens it (keeping what the press may change);
    // it is committed once, when the press ends. A commit that fails puts
    // the slot state and the kept members back, plays none of the steps'
    // effects and says so in the header.
    struct PressCommit {
        PressCommit(DataObject* DO, std::span<Player* const> members, DataSave& DS)
            : undo(DO, members), batch(DS.batch()) {}
        ServiceUndo undo;
        DataSave::Batch batch;
        std::vector<int> sounds;  // the steps' effects, in their order
    };
    // Runs `steps` as one press; a press inside another joins it.
    // False when the press's commit failed (and was put back).
    template <typename Steps>
    bool onePress(Steps&& steps);
    // Called by a step that passed its checks, before it changes anything.
    void openCommit(std::span<Player* const> members = {});
    bool endPress();
    void showSaveFailure();
    // The spending steps shared by the four enhancement lists.
    void enhance(int item_id, const EnhanceKind& kind);

    std::optional<PressCommit> press_commit_;
    bool in_press_ = false;

    int mode() const;
    DataSave* saves();
    // The row's key, read from its "Key" text; none when the row is gone or
    // hidden, or the text is not a whole number.
    std::optional<int> readKey() const;
    bool takesPress() const;
};

template <typename Steps>
bool CommonScroll2::onePress(Steps&& steps) {
    if (in_press_) {
        steps();
        return true;
    }
    in_press_ = true;
    steps();
    in_press_ = false;
    return endPress();
}
