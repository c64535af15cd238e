#pragma once

#include <string>
#include <vector>

#include "core/CharacterSave.h"
#include "core/DataConst.h"
#include "engine/scene/Component.h"

// The roster of the current slot: ten records indexed by roster id, roster
// id 0 the hero; a record with an empty name is a free slot. Comes with the
// title scene and lives until the return to the title.
class CharacterObject : public engine::Component {
public:
    int save_max = DataConst::max_player_num;
    std::vector<CharacterSave> chara_saves = std::vector<CharacterSave>(DataConst::max_player_num);

    // Fills the roster with new records and keeps the object across loads.
    void start() override;

    // Puts the record at its roster id; an id outside 0..9 changes nothing.
    void setCharacterSave(CharacterSave chara_save);
    // The record at roster id `number`; an id outside 0..9 gives a new record.
    CharacterSave& getCharacterSave(int number);
    int getCharacterNum() const;
    int getPlayerCreateID() const;
    // A recruit in the first free slot; its roster id, or -1 with every slot named.
    int setCharacterMin(const std::string& new_name);
    void Destroy();

private:
    CharacterSave spare_;  // handed out for an id outside the roster
};
