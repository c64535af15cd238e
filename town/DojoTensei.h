#pragma once

#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class Character;
class DataObject;
class DataSave;
class DataSystem;
class Player;
class TempObject;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The rebirth dojo outside the town: a living party member at the level the
// dojo asks (30, one more for every rebirth, at most 999) pays 200 gold a
// level to be reborn at level 1, keeping a share of its stats as bonus stats
// for good and gaining rebirth points. The master's balloons say why a member
// cannot; a rebirth stores the records and the slot state at once and holds
// the panel for 0.1 s. On the root of "DojoTensei".
class DojoTensei : public engine::Component {
public:
    void start() override;
    void update(float dt) override;

    // Shows or hides the member panel.
    void openStatusInitPanel();
    // Captions the four party-slot buttons and clears the choice.
    void MemberOnOff();
    // Chooses the member in party slot `sort_id` (0..3) and, when it can be
    // reborn, opens (or, when open, closes) the confirmation.
    void playSet(int sort_id);
    // Shows or hides the confirmation.
    void openStatusInitPanel2();
    // Rebirths the chosen member.
    void playAction();
    void setComment(const std::string& comment);

    static void describe(engine::TypeBuilder<DojoTensei>& t);

private:
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;
    engine::Weak<DataSystem> DSYS;
    engine::GameObject* TopPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::Text* NextButtonText = nullptr;
    engine::GameObject* StatusInit = nullptr;
    engine::Text* StatusInitText = nullptr;
    engine::GameObject* StatusInitPanel = nullptr;
    engine::Text* StatusInitPanelText = nullptr;
    // StatusInit00 .. StatusInit03 by party slot; the first text shows the
    // member, level and fee (or the level asked), the second the rebirth record.
    std::array<engine::GameObject*, 4> StatusInitButtons{};
    std::array<engine::Text*, 4> StatusInitTexts{};
    std::array<engine::Text*, 4> StatusInitTexts1{};
    engine::GameObject* CloseButton = nullptr;
    engine::Text* CloseButtonText = nullptr;
    engine::GameObject* StatusInitPanel2 = nullptr;
    engine::Text* StatusInitPanel21Text = nullptr;
    engine::Text* StatusInitPanel22Text = nullptr;
    engine::Text* StatusInitPanel2Text = nullptr;
    engine::GameObject* YesButton = nullptr;
    engine::Text* YesButtonText = nullptr;
    engine::GameObject* NoButton = nullptr;
    engine::Text* NoButtonText = nullptr;
    int choice_id = -1;
    bool isPlay = false;
    float play_time = 0.0f;
    float play_time_base = 0.1f;
    int MIN_LEVEL = 30;

    int language() const;
    void bindStatusInitPanel(engine::GameObject& panel);
    void bindStatusInitPanel2(engine::GameObject& panel);
    void balloon(int entry);
    Player* member(int sort_id) const;
    // The level a member must have reached: 30 plus its rebirths, at most 999.
    int requiredLevel(const Character& c) const;
    // The balloon that refuses the member (level, rebirths, alive, gold), 0 when it may be reborn.
    int refusal(const Character& c) const;
    // The fee caption, or the level asked while the member is below it.
    std::string memberCaption(const Character& c) const;
    std::string recordCaption(const Character& c) const;
};

// The share of each stat that a rebirth at `level` keeps: 0.5 % below level
// 100, then 1 % more for every hundred levels, 10 % above 999.
float rebirthRate(int level);
// What a rebirth at `level` adds to a bonus stat for the base stat `stat`:
// the share raised to a whole number, worked in single precision.
int rebirthBonus(int level, int stat);
