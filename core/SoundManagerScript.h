#pragma once

#include <array>
#include <vector>

#include "engine/scene/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Weak.h"

class DataSystem;

// The one sound player: music on a looping source, effects and voices on two
// pools of 16 sources, all on its own kept object. Every frame it applies the
// mute switch and the volumes of the system settings and runs the repeat
// timer. A second player that a later scene brings removes itself.
class SoundManagerScript : public engine::Component {
public:
    static constexpr int kPoolSize = 16;

    static inline engine::Weak<SoundManagerScript> instance;
    engine::Weak<DataSystem> DSYS;
    engine::AudioSource* BGMsource = nullptr;
    std::array<engine::AudioSource*, kPoolSize> SEsources{};
    std::array<engine::AudioSource*, kPoolSize> VoiceSources{};
    std::vector<engine::AudioClip> BGM;
    std::vector<engine::AudioClip> SE;
    std::vector<engine::AudioClip> Voice;
    float repeatTime = 0.0f;
    float repeatTimeBase = 0.0f;
    int repeat_se_index = 0;
    int repeat_num = 0;
    bool isRepetFirest = false;

    // The player in use, or null (logged) when no scene holds one.
    static SoundManagerScript* Instance();

    void awake() override;
    void update(float dt) override;

    void setDSYS();
    void PlayBGM(int index);
    void StopBGM();
    void PlaySE(int index);
    void StopSE();
    void PlayVoice(int index);
    void StopVoice();
    // Plays effect `indexParm` `repeat_numParm` times, the first in the next
    // frame, each further one once more than the interval has passed.
    void RepeatSE(int indexParm, float repeatTimeBaseParm, int repeat_numParm);

    static void describe(engine::TypeBuilder<SoundManagerScript>& t);

private:
    void applySettings();
};
