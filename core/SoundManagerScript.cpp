/*
 * Plays music on one looping source, and effects and voices on two fixed pools of sources. awake
 * creates the sources and must run before anything can sound; each update then copies mute and
 * volumes from the system settings onto them and advances the repeated effect. Callers go through
 * Instance, which can return null, and name clips by their index in the three lists.
 */
#include "core/SoundManagerScript.h"

#include "core/DataSystem.h"
#include "engine/Log.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"

namespace {

// The first pool source that is free gets the clip; a full pool drops it.
void playOnPool(std::array<engine::AudioSource*, SoundManagerScript::kPoolSize>& pool,
                const std::vector<engine::AudioClip>& clips, int index) {
    // An index outside the list is ignored, so a number without a clip plays nothing.
    if (index < 0 || index >= static_cast<int>(clips.size())) return;
    for (engine::AudioSource* source : pool) {
        if (!source || source->isPlaying()) continue;
        source->clip = clips[static_cast<std::size_t>(index)];
        source->loop = false;
        source->play();
        return;
    }
}

void stopPool(std::array<engine::AudioSource*, SoundManagerScript::kPoolSize>& pool) {
    for (engine::AudioSource* source : pool) {
        if (source) source->clear();
    }
}

}  // namespace

SoundManagerScript* SoundManagerScript::Instance() {
    engine::Game* game = engine::Game::current();
    // The stored player counts only in the game that is running.
    if (instance && &instance->game() == game) return instance.get();
    // The player found is remembered for later calls; a miss is logged and not remembered, so the
    // next call searches again.
    SoundManagerScript* found = game ? game->find<SoundManagerScript>() : nullptr;
    if (!found) {
        engine::Log::write("SoundManager Instance Error");
        return nullptr;
    }
    instance = found;
    return found;
}

void SoundManagerScript::awake() {
    engine::Game& g = game();
    // The search counts this component too, so more than one means another player exists, active
    // or not. The newcomer then destroys its own object and returns before it adds sources.
    if (g.findAllIncludingInactive<SoundManagerScript>().size() > 1) {
        g.destroy(gameObject());
        return;
    }
    g.keep(gameObject());
    BGMsource = gameObject().addComponent<engine::AudioSource>();
    BGMsource->loop = true;
    for (auto& source : SEsources) source = gameObject().addComponent<engine::AudioSource>();
    for (auto& source : VoiceSources) source = gameObject().addComponent<engine::AudioSource>();
    setDSYS();
}

// Called again before music starts and on volume changes, since the settings object found earlier
// may be gone or replaced.
void SoundManagerScript::setDSYS() { DSYS = game().find<DataSystem>(); }

void SoundManagerScript::applySettings() {
    // Without settings (between a return to the title and the next title
    // screen) the sources keep what was last applied.
    if (!DSYS || !BGMsource) return;
    const bool mute = DSYS->Mute;
    BGMsource->mute = mute;
    // The pool sources need no null test of their own: awake creates them together with BGMsource,
    // which was tested above.
    for (engine::AudioSource* source : SEsources) source->mute = mute;
    for (engine::AudioSource* source : VoiceSources) source->mute = mute;
    BGMsource->volume = DSYS->BGM;
    for (engine::AudioSource* source : SEsources) source->volume = DSYS->SE;
    for (engine::AudioSource* source : VoiceSources) source->volume = DSYS->Voice;
}

void SoundManagerScript::update(float dt) {
    applySettings();
    if (repeat_num < 1) return;
    repeatTime += dt;
    // The flag lets the first play happen on the next update without waiting. With a base of 0.5
    // and a count of 3, the effect sounds at once and then twice more, each time after more than
    // 0.5 has built up; time beyond the base is dropped, not carried over.
    if (repeatTime > repeatTimeBase || isRepetFirest) {
        isRepetFirest = false;
        repeatTime = 0.0f;
        repeat_num -= 1;
        PlaySE(repeat_se_index);
    }
}

void SoundManagerScript::PlayBGM(int index) {
    setDSYS();
    if (!BGMsource || index < 0 || index >= static_cast<int>(BGM.size())) return;
    const engine::AudioClip& clip = BGM[static_cast<std::size_t>(index)];
    // Asking for the music the source already holds leaves it running instead of starting it over,
    // so screens that share a tune can each request it.
    if (BGMsource->holds(clip)) return;
    // The music starts at the volume the settings give now, not a frame later.
    applySettings();
    BGMsource->stop();
    BGMsource->clip = clip;
    BGMsource->loop = true;
    BGMsource->play();
}

void SoundManagerScript::StopBGM() {
    if (BGMsource) BGMsource->clear();
}

void SoundManagerScript::PlaySE(int index) { playOnPool(SEsources, SE, index); }

void SoundManagerScript::StopSE() { stopPool(SEsources); }

void SoundManagerScript::PlayVoice(int index) { playOnPool(VoiceSources, Voice, index); }

void SoundManagerScript::StopVoice() { stopPool(VoiceSources); }

// There is one repeat at a time: a new call replaces the one under way, and a count below 1 ends
// it without a further play.
void SoundManagerScript::RepeatSE(int indexParm, float repeatTimeBaseParm, int repeat_numParm) {
    repeatTime = 0.0f;
    repeatTimeBase = repeatTimeBaseParm;
    repeat_se_index = indexParm;
    repeat_num = repeat_numParm;
    isRepetFirest = true;
}

void SoundManagerScript::describe(engine::TypeBuilder<SoundManagerScript>& t) {
    // The clip lists are registered as fields, so they can be filled by name; their order fixes
    // the indexes that the play calls use.
    t.field("BGM", &SoundManagerScript::BGM)
        .field("SE", &SoundManagerScript::SE)
        .field("Voice", &SoundManagerScript::Voice)
        .method("PlayBGM", &SoundManagerScript::PlayBGM)
        .method("StopBGM", &SoundManagerScript::StopBGM)
        .method("PlaySE", &SoundManagerScript::PlaySE)
        .method("StopSE", &SoundManagerScript::StopSE)
        .method("PlayVoice", &SoundManagerScript::PlayVoice)
        .method("StopVoice", &SoundManagerScript::StopVoice);
}
