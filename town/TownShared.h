#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "battle/Character.h"
#include "core/DataObject.h"
#include "engine/scene/Weak.h"

class Player;
class TempObject;

namespace engine {
class Game;
}

// Rules the town hub, the gate screen and the facilities share.

// Area 0, the training ground, counts as cleared only with a count above 0:
// every slot holds its key from the start.
bool trainingGroundCleared(const DataObject& DO);
// The story check of the town and the gate: once the training ground is
// cleared, a story at step 2 or below moves to step 3. True when it moved
// (the caller saves).
bool raiseStoryAfterTraining(DataObject& DO);

// The live, named member in party slot `sort_id` (0..3), or null: for an
// empty slot, a slot out of range, a roster id out of range, no live member
// or a free (unnamed) record.
Player* namedPartyMember(const DataObject& DO, TempObject& TO, int sort_id);

// Redraws the party summary panel of the scene, when it holds one.
void redrawPartyPanel(engine::Game& game);

// What a service is about to change, kept so that a save that fails can put
// it back: the slot state and the listed members (their sheets, and their
// records in the roster, which a save puts there before it is stored).
class ServiceUndo {
public:
    explicit ServiceUndo(DataObject* DO, std::initializer_list<Player*> members = {});
    void restore();

private:
    struct Member {
        engine::Weak<Player> player;
        Character chara;
        bool isDefeat = false;
        std::string job_code;
    };
    engine::Weak<DataObject> DO_;
    SlotState state_;
    std::vector<Member> members_;
};
