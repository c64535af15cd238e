#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class DataObject;
class DataSave;
class DataSystem;
class TempObject;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The weapon store: the keeper's greeting and five category panels with a
// buy and a sell button each, which open the store list over the screen
// (scene data binds them to the switcher with the list status). The screen
// changes nothing itself; the list's rows trade. On the root of "WeaponStore".
class WeaponStore : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;
    engine::Weak<DataSystem> DSYS;
    engine::GameObject* TopPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::Text* NextButtonText = nullptr;
    int comment_id = 6;
    engine::Text* WeaponPanelText = nullptr;
    engine::Text* HeadPanelText = nullptr;
    engine::Text* ArmorPanelText = nullptr;
    engine::Text* LegPanelText = nullptr;
    engine::Text* ItemPanelText = nullptr;
    engine::Text* BuyWeaponText = nullptr;
    engine::Text* BuyHeadText = nullptr;
    engine::Text* BuyArmorText = nullptr;
    engine::Text* BuyLegText = nullptr;
    engine::Text* BuyItemText = nullptr;
    engine::Text* SellWeaponText = nullptr;
    engine::Text* SellHeadText = nullptr;
    engine::Text* SellArmorText = nullptr;
    engine::Text* SellLegText = nullptr;
    engine::Text* SellItemText = nullptr;

    void start() override;

    void setComment(const std::string& comment);
    // The keeper says that the trade just made could not be stored.
    void saveFailed();

    static void describe(engine::TypeBuilder<WeaponStore>& t);

private:
    void bindScreen();
};
