#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class DataObject;
class DataSave;
class DataSystem;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The old dwarf's smithy: the four enhancement entries (each once its town
// investment is bought) and rune carving open the generic list; crystals
// sell for 10 gold each and coins change into 10 crystals each, in steps of
// 1, 10 and 100, each step saved at once. On the root of "Smith".
class Smith : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<DataSave> DS;
    engine::Weak<DataSystem> DSYS;
    engine::GameObject* TopPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::Text* NextButtonText = nullptr;
    engine::Text* GreaveRuneText = nullptr;
    engine::Text* SelectRuneText = nullptr;
    engine::Text* SellCrysyalText = nullptr;
    engine::GameObject* WeaponUp = nullptr;
    engine::Text* WeaponUpText = nullptr;
    engine::GameObject* ArmorUp = nullptr;
    engine::Text* ArmorUpText = nullptr;
    engine::GameObject* HeadUp = nullptr;
    engine::Text* HeadUpText = nullptr;
    engine::GameObject* LegUp = nullptr;
    engine::Text* LegUpText = nullptr;
    engine::GameObject* ChangeCoin = nullptr;
    engine::Text* ChangeCoinText = nullptr;
    engine::GameObject* CrystalPanel = nullptr;
    engine::GameObject* Change01 = nullptr;
    engine::Text* Change01Text = nullptr;
    engine::GameObject* Change02 = nullptr;
    engine::Text* Change02Text = nullptr;
    engine::GameObject* Change03 = nullptr;
    engine::Text* Change03Text = nullptr;
    engine::GameObject* Change99 = nullptr;
    engine::Text* Change99Text = nullptr;
    engine::Text* CrystalLabel = nullptr;
    engine::Text* Crystal = nullptr;
    engine::Text* GoldLabel = nullptr;
    engine::Text* Gold = nullptr;
    engine::GameObject* CoinPanel = nullptr;
    engine::GameObject* ChangeCoin01 = nullptr;
    engine::Text* ChangeCoin01Text = nullptr;
    engine::GameObject* ChangeCoin02 = nullptr;
    engine::Text* ChangeCoin02Text = nullptr;
    engine::GameObject* ChangeCoin03 = nullptr;
    engine::Text* ChangeCoin03Text = nullptr;
    engine::GameObject* ChangeCoin99 = nullptr;
    engine::Text* ChangeCoin99Text = nullptr;
    engine::Text* CoinCrystalLabel = nullptr;
    engine::Text* CoinCrystal = nullptr;
    engine::Text* CoinLabel = nullptr;
    engine::Text* Coin = nullptr;

    void start() override;

    // Opens the rune list when the slot holds a carved rune; otherwise the smith says why not.
    void greaveRune();
    void selectRune();
    // The enhancement entries: the generic list in modes 17 to 20.
    void weaponUp();
    void armorUp();
    void headUp();
    void legUp();
    void sellCrysyal();
    // One sale step of 1, 10 or 100 crystals; -1 closes the panel.
    void actinSellCrystal(int change_crystal);
    void changeCoin();
    // One exchange step of 1, 10 or 100 coins; -1 closes the panel.
    void actinChangeCoin(int change_coin);
    // The panels' refreshes: amounts shown, step buttons beyond the amount
    // hidden. They hide and never show until the screen is entered anew.
    void setCrystalPanel();
    void setChangeCoinPanel();
    void setComment(const std::string& comment);

    static void describe(engine::TypeBuilder<Smith>& t);

private:
    int language() const;
    void bindScreen();
    void bindCrystalPanel(engine::GameObject& panel);
    void bindCoinPanel(engine::GameObject& panel);
    void smithSays(int entry);
    void openList(int entry, int list_mode);
};
