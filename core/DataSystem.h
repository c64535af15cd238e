#pragma once

#include "core/DataConst.h"
#include "engine/scene/Component.h"

// The settings of the installation, shared by every slot: language, volumes,
// camera offset, sleep, what the battle shows and the advert pacing. Comes
// with the title scene; the store holds the first nine fields.
class DataSystem : public engine::Component {
public:
    int language_id = 0;
    float BGM = DataConst::INIT_BGM;
    float Voice = DataConst::INIT_VOICE;
    float SE = DataConst::INIT_SE;
    bool Mute = false;
    float battle_camera_y = 0.0f;
    bool AutoSleep = false;
    bool DeathCountDisplay = true;
    bool MissDisplay = true;
    bool ADSHOW = true;
    int ADINTERPERB = 2;
    int ADINTERPERI = 3;

    void start() override;
    void Destroy();
};
