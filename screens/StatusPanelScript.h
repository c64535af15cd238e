#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class Character;
class DataObject;
class Player;
class TempObject;

// The town member card of one party slot (`sort_id`, from the scene data):
// bound to the slot's member on its first binding (hidden while the slot is
// empty) and rebound by the party order editor's commit. Lives with its scene.
class StatusPanelScript : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    int player_id = -1;
    int sort_id = 0;
    Character* chara = nullptr;  // the bound member's sheet, while its fighter lives
    bool FIRST = true;

    void start() override;

    // Binds the card to its slot on the first call, then redraws it.
    void DataSet();
    // The town card keeps its attack panel hidden, whatever it is told.
    void setMode(bool isBATTLE);
    void RefreshSutatus();

    static void describe(engine::TypeBuilder<StatusPanelScript>& t);

private:
    engine::Weak<Player> member_;
};
