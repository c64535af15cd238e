#include "core/ScreenWidgets.h"

#include "core/SoundManagerScript.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCommon.h"

void playTitledMusic(std::string_view sound_title) {
    if (SoundManagerScript* sound = SoundManagerScript::Instance()) {
        sound->PlayBGM(tables::cellInt(DataCommon::getSoundDataTitle(sound_title)[1]));
    }
}

void playEffectRow(int se_no) {
    if (SoundManagerScript* sound = SoundManagerScript::Instance()) {
        sound->PlaySE(tables::cellInt(DataCommon::getSEData(se_no)[1]));
    }
}
