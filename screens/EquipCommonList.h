#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class DataObject;
class DataSystem;
class TempObject;

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The frame of the six equipment list overlays: tabs between the lists, the
// party's HP and MP, the close button and the "EQUIP:" line naming what the
// member of TempObject::status_id has in the open list's slot. Binds the
// children of its "InfoPanel" when it starts and keeps no state of its own.
// Shared by every equipment list scene through the "EquipListFrame" template;
// the lists' row actions redraw its line after every change.
class EquipCommonList : public engine::Component {
public:
    engine::Weak<DataSystem> DSYS;
    engine::Weak<TempObject> TO;
    engine::Weak<DataObject> DO;
    engine::Weak<engine::Image> InfoPanel;
    engine::Weak<engine::Text> weaponLabel;
    engine::Weak<engine::Text> magicLabel;
    engine::Weak<engine::Text> armorLabel;
    engine::Weak<engine::Text> itemLabel;
    engine::Weak<engine::Text> headLabel;
    engine::Weak<engine::Text> legLabel;
    engine::Weak<engine::Button> CloseButton;
    engine::Weak<engine::Text> CloseButtonText;
    engine::Weak<engine::Text> DataComment1;
    engine::Weak<engine::Text> DataComment2;
    engine::Weak<engine::Text> DataComment3;
    engine::Weak<engine::Text> DataComment4;
    engine::Weak<engine::Text> ItemName;

    void start() override;

    // The party members' lines, from the top without gaps, in slot order.
    void dataSet();
    // The "EQUIP:" line for the open list. With no live member for
    // status_id (or an id outside 0..9) it stays at "EQUIP:" and the id.
    void equipSet();
    // A change that could not be stored: the line says so instead.
    void showSaveFailed();

    static void describe(engine::TypeBuilder<EquipCommonList>& t);

private:
    int language() const;
};
