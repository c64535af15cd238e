#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SpriteArray.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Weak.h"

class DataObject;
class DataSave;
class DataSystem;

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The title screen: loads the system settings, plays the title music, offers
// the language and the three slots, and 1.7 s after a slot is chosen hands it
// to the scene switcher, which loads it and opens the prologue. One layer of
// the background is animated. A notice panel tells what start-up did about a
// damaged or unreachable save file and its slots, or that the language could
// not be stored, until the player presses it. A slot whose stored values do
// not read is marked damaged and never entered: its first press asks, and a
// second deletes it and starts it as a new game.
class Title : public engine::Component {
public:
    engine::Weak<DataSystem> DSYS;
    engine::Weak<DataObject> DO;
    engine::Weak<DataSave> DS;

    engine::SpriteArray BackgroundImage40;
    int run_id = 0;
    float run_time = 0.0f;
    float run_time_base = 0.1f;
    bool isRun = false;
    int save_id = 0;
    bool isStart = false;
    float start_time = 0.0f;
    float start_time_base = 1.7f;
    int del1_num = 0;
    int del2_num = 0;
    int del_base = 10;

    void start() override;
    void update(float dt) override;

    void gameStart(int save_id_parm);
    void setLanguage(int language_id_parm);
    void Run();
    // Takes no slot: nothing happens.
    void initChara(int save_id);
    void setLanguageLabel();
    void setLabel();
    void setDelButtonText();
    void setInit();
    // Hides the notice; a start-up notice stays closed for the rest of the run.
    void closeStoreNotice();

    static void describe(engine::TypeBuilder<Title>& t);

private:
    static constexpr int kSlots = 3;

    int language() const;
    void bindChildren();
    void setStoreNotice();
    void findDamagedSlots();
    std::string slotCaption(int slot) const;
    // A damaged slot's press: true once the player has confirmed and the slot is deleted.
    bool deleteFirst(int slot);

    engine::GameObject* BackGrounds = nullptr;
    engine::Image* BackGround1 = nullptr;
    engine::Image* BackGround2 = nullptr;
    engine::Image* BackGround3 = nullptr;
    engine::Image* BackGround4 = nullptr;
    engine::Image* BackGround5 = nullptr;
    engine::Text* TitleText = nullptr;
    engine::GameObject* Save1Button = nullptr;
    engine::GameObject* Save2Button = nullptr;
    engine::GameObject* Save3Button = nullptr;
    engine::GameObject* Lang1Button = nullptr;
    engine::GameObject* Lang2Button = nullptr;
    engine::Text* RightVerText = nullptr;
    engine::Text* VerText = nullptr;
    engine::GameObject* DelSave1Button = nullptr;
    engine::GameObject* DelSave2Button = nullptr;
    engine::GameObject* StoreNotice = nullptr;
    bool language_not_saved_ = false;
    bool damaged_[kSlots] = {false, false, false};
    int delete_asked_ = -1;  // the damaged slot whose deletion is asked, or -1
    bool delete_failed_ = false;
    // The slot is handed over once, however many frames the load takes.
    bool handed_over_ = false;
};
