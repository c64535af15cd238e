/*
 * Passes sound table rows on to the shared sound player, doing nothing when there is none, and
 * writes floats as the short decimal text the screens show.
 */
#include "core/ScreenWidgets.h"

#include <charconv>

#include "core/SoundManagerScript.h"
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
        sound->PlaySE(DataCommon::getSEClip(se_no));
    }
}

void playMusicNumber(int sound_no) { playMusicOf(DataCommon::getSoundData(sound_no)); }

std::string floatText(float value) {
    char digits[32];
    // Seven digits round off the float's binary tail: 2.64f is held as about 2.6400001 and comes
    // out as "2.64". Sign, point and exponent included, the result stays well under 32 characters.
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 7);
    return std::string(digits, written.ptr);
}
