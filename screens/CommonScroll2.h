#pragma once

#include <memory>
#include <optional>

#include "core/CharacterSave.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class Character;
class DataObject;
class DataSave;
class DataSystem;
class TempObject;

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

    // What a spending action does once it has changed the slot state: the
    // effect of its kind (a row of the effect table; below 0 none), the
    // frame's header, the party panel of the screen beneath when it has one,
    // then the slot state and, when given, the member's record are stored.
    // True when every save went through. The caller runs it inside one batch.
    bool finishAction(int se_row, const Character* member);

    static void describe(engine::TypeBuilder<CommonScroll2>& t);

private:
    int mode() const;
    DataSave* saves();
    // The row's key, read from its "Key" text; none when the row is gone or
    // hidden, or the text is not a whole number.
    std::optional<int> readKey() const;
    bool takesPress() const;
};
