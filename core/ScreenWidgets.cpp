#include "core/ScreenWidgets.h"

#include <charconv>

#include "core/SoundManagerScript.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Game.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCommon.h"

namespace {

// A sound row that is missing is the empty copy, which is no music (not music 0).
void playMusicOf(const SoundRecord& row) {
    if (row[1].empty()) return;
    if (SoundManagerScript* sound = SoundManagerScript::Instance()) sound->PlayBGM(tables::cellInt(row[1]));
}

}  // namespace

void playTitledMusic(std::string_view sound_title) {
    playMusicOf(DataCommon::getSoundDataTitle(sound_title));
}

void playEffectRow(int se_no) {
    if (SoundManagerScript* sound = SoundManagerScript::Instance()) {
        sound->PlaySE(tables::cellInt(DataCommon::getSEData(se_no)[1]));
    }
}

void playMusicNumber(int sound_no) { playMusicOf(DataCommon::getSoundData(sound_no)); }

std::string floatText(float value) {
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 7);
    return std::string(digits, written.ptr);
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
