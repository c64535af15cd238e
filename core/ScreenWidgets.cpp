#include "core/ScreenWidgets.h"

#include "core/SoundManagerScript.h"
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
