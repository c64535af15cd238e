#pragma once

#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class DataObject;
class DataSave;
class DataSystem;
class Player;
class TempObject;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The playhouse: a living party member above level 1 pays 30 gold times its
// level for each level it plays away, 1, 2, 5, 10 or 100 levels a press. The
// owner's balloons say why a play is refused; a play stores the records and
// the slot state at once and holds the panel for 0.1 s. On the root of
// "Playhouse".
class Dojo : public engine::Component {
public:
    void start() override;
    void update(float dt) override;

    // Shows or hides the member panel; opening it resets the multiplier.
    void openStatusInitPanel();
    // Captions the four party-slot buttons at the current multiplier.
    void MemberOnOff();
    // The multiplier goes 1 -> 2 -> 5 -> 10 -> 100 -> 1.
    void changeBai();
    // Plays for the member in party slot `sort_id` (0..3).
    void playAction(int sort_id);
    void setComment(const std::string& comment);

    static void describe(engine::TypeBuilder<Dojo>& t);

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
    // StatusInit00 .. StatusInit03 and their captions, by party slot.
    std::array<engine::GameObject*, 4> StatusInitButtons{};
    std::array<engine::Text*, 4> StatusInitTexts{};
    engine::GameObject* CloseButton = nullptr;
    engine::Text* CloseButtonText = nullptr;
    engine::GameObject* BaiButton = nullptr;
    engine::Text* BaiButtonText = nullptr;
    bool isPlay = false;
    float play_time = 0.0f;
    float play_time_base = 0.1f;
    int bai_num = 1;

    int language() const;
    void bindStatusInitPanel(engine::GameObject& panel);
    void setBai(int bai);
    void balloon(int entry);
    Player* member(int sort_id) const;
};
