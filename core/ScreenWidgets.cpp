#include "core/ScreenWidgets.h"

#include "core/SoundManagerScript.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Game.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCommon.h"

void playTitledMusic(std::string_view sound_title) {
    SoundManagerScript* sound = SoundManagerScript::Instance();
    if (!sound) return;
    // A title with no row gives the empty copy, which is no music (not music 0).
    const SoundRecord row = DataCommon::getSoundDataTitle(sound_title);
    if (row[1].empty()) return;
    sound->PlayBGM(tables::cellInt(row[1]));
}

void playEffectRow(int se_no) {
    if (SoundManagerScript* sound = SoundManagerScript::Instance()) {
        sound->PlaySE(tables::cellInt(DataCommon::getSEData(se_no)[1]));
    }
}

void playMusicNumber(int sound_no) {
    const SoundRecord row = DataCommon::getSoundData(sound_no);
    if (row[1].empty()) return;
    if (SoundManagerScript* sound = SoundManagerScript::Instance()) sound->PlayBGM(tables::cellInt(row[1]));
}

void callFirstComponent(engine::Game& game, const char* type_name, const char* method) {
    const engine::ComponentType* type = game.registry().find(type_name);
    if (!type) return;
    const auto found = type->methods.find(method);
    if (found == type->methods.end()) return;
    engine::Component* target = nullptr;
    game.walkActive([&](engine::GameObject& object) {
        for (std::size_t i = 0; i < object.componentCount() && !target; ++i) {
            engine::Component* c = object.component(i);
            if (c->alive() && c->enabled() && c->typeName() == type_name) target = c;
        }
        return target != nullptr;
    });
    if (target) found->second.invoke(*target, engine::BindingArg{});
}
