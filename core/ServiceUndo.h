#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "battle/Character.h"
#include "core/DataObject.h"
#include "engine/scene/Weak.h"

class Player;

// What an action is about to change, kept so that a save that fails can put
// it back: the slot state and the listed members (their sheets, and their
// records in the roster, which a save puts there before it is stored). The
// facilities and the generic list's spending actions take one before they
// change anything.
class ServiceUndo {
public:
    explicit ServiceUndo(DataObject* DO, std::initializer_list<Player*> members = {});
    ServiceUndo(DataObject* DO, std::span<Player* const> members);
    void restore();

private:
    struct Member {
        engine::Weak<Player> player;
        Character chara;
        bool isDefeat = false;
        std::string job_code;
    };
    void keep(Player* member);

    engine::Weak<DataObject> DO_;
    SlotState state_;
    std::vector<Member> members_;
};
