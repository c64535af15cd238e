/*
 * Turns what the outing left in TempObject into lasting gains in DataObject and reports them on
 * the panels. The clear rewards come first, then the defeat records, the job and the treasure;
 * remarks are appended along the way, so the order of calls is also the order of the text. Money
 * sums are formed in 64 bits and capped before they are narrowed to int. The steps use DO and TO
 * without checking them, so start must have found both before it calls them.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "adventure/AdventureShared.h"
#include "adventure/GameStageClear.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/FunctionScript.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataHead.h"
#include "tables/equipment/DataItems.h"
#include "tables/equipment/DataLeg.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataJob.h"
#include "tables/rules/DataMagic.h"
#include "tables/rules/DataRune.h"
#include "tables/text/DataName.h"

// How the result screen settles an outing: crystals, clear counts, the
// Thieves' gold and the area's rune on a clear; on every outing the defeat
// and slime records, the Slimer job and the treasure list with its banking.

namespace {

constexpr int kLabels = 2;
constexpr int kResultComments = 17;
constexpr int kThief = 7;
// Compared with stage_set, not with a job number; sharing the value 7 with kThief links nothing.
constexpr int kSlimeTraining = 7;
constexpr int kSlimer = 15;
constexpr int kSlimesForTheSlimer = 100;
// Items counted 0 to 15 go to the first column and the rest to the second, which has no limit of
// its own.
constexpr int kFirstColumnLines = 16;
constexpr int kRuneKind = 7;

// A clear of `area`: a new area counts 1, a counted one grows while at most
// the cap, so the largest count stored is one above it.
void countClearIn(std::map<int, int>& clears, int area) {
    const auto [entry, added] = clears.try_emplace(area, 1);
    if (!added && entry->second <= DataConst::max_area_clear) entry->second += 1;
}

// The comparison happens before the cast, so a sum beyond the int range is cut to the cap instead
// of wrapping. There is no lower bound; callers that need one apply it themselves.
int cappedSum(long long value, long long cap) { return static_cast<int>(std::min(value, cap)); }

// The name of a collected piece of treasure of item kind `kind` (1 to 7).
std::string treasureName(int language_id, int kind, int id) {
    // Each table keeps the name in column 2. Kind 7 has no case of its own and falls to the
    // default, as would a number outside the range.
    switch (kind) {
        case 1:
            return DataWeapon::getWeaponData(language_id, id)[2];
        case 2:
            return DataArmor::getArmorData(language_id, id)[2];
        case 3:
            return DataItems::getItemData(language_id, id)[2];
        case 4:
            return DataHead::getHeadData(language_id, id)[2];
        case 5:
            return DataLeg::getLegData(language_id, id)[2];
        case 6:
            return DataMagic::getMagicData(language_id, id)[2];
        default:
            return DataRune::getRuneData(language_id, id)[2];
    }
}

}  // namespace

// Half the base times the stages, rounded up, plus the level gives x; the bounds are then half of
// x and 1.2 times x, both rounded up. Base 10, 4 stages and level 5 give 20 + 5 = 25, hence 13 and
// 31, so the reward is 13 to 30.
CrystalBounds crystalRewardBounds(int base, int stages, int level) {
    const long long product = 1LL * base * stages;
    const float c = std::ceil(0.5f * static_cast<float>(product));
    const float x = c + static_cast<float>(level);
    // Each product is rounded to a float before its ceiling: 1.2f x 25 gives 31, not 30.
    const float low = std::ceil(0.5f * x);
    const float high_product = 1.2f * x;
    const float high = std::ceil(high_product);
    return {static_cast<int>(low), static_cast<int>(high)};
}

// The gold remark is added before the rune remark, so it stands above it on the panel.
void GameStageClear::setAreaClear() {
    payCrystals();
    countClear();
    payThievesGold();
    openRune();
}

void GameStageClear::payCrystals() {
    const int base = tables::cellInt(TO->area_data_record[12]);
    // A base below 1 means the area pays no crystals, and the panel that bindChildren showed is
    // taken away.
    if (base < 1) {
        setShown(CrystalPanelTitle, false);
        return;
    }
    const CrystalBounds bounds =
        crystalRewardBounds(base, tables::cellInt(TO->area_data_record[3]), TO->game_level);
    const int reward = engine::Random::game().range(bounds.low, bounds.high);
    setText(CrystalGetText, std::to_string(reward));
    DO->crystal = cappedSum(0LL + DO->crystal + reward, DataConst::max_crystal);
}

void GameStageClear::countClear() {
    const int area = TO->area_no;
    countClearIn(DO->area_clear_list, area);
    const int level = TO->game_level;
    // The table holds pointers to DataObject's count maps, indexed by level. A level outside it is
    // counted in the overall list only; a solo clear at a listed level raises three counts.
    if (level >= 0 && level < static_cast<int>(kClearsByLevel.size()))
        countClearIn(DO.get()->*kClearsByLevel[static_cast<std::size_t>(level)], area);
    if (TO->isSolo) countClearIn(DO->soro_area_clear_list, area);
}

// Area 0 pays nothing, nor does a party without job 7.
void GameStageClear::payThievesGold() {
    if (TO->area_no == 0 || !TO->party_jobs_list.contains(kThief)) return;
    const long long thieves = TO->getPartyCharaFromJobJukuNum(kThief);
    const long long stages = tables::cellInt(TO->area_data_record[3]);
    // The product is held between 0 and max_gold before it becomes the draw's bound. A value of 12
    // over 5 stages gives 60, so the draw runs from 0 to 59.
    const int bound = cappedSum(std::max(thieves * stages, 0LL), DataConst::max_gold);
    const int gold = engine::Random::game().range(0, bound);
    DO->gold = cappedSum(0LL + DO->gold + gold, DataConst::max_gold);
    if (gold < 1) return;
    const int lang = language();
    // The break here and the one addComment puts in leave an empty line above the remark.
    addComment(DataName::KAIGYOU + DataName::getComment(lang, kResultComments, 5) + std::to_string(gold) +
               DataName::getComment(lang, kResultComments, 6));
}

void GameStageClear::openRune() {
    const int rune = tables::cellInt(TO->area_data_record[13]);
    // A negative cell means the area has no rune to open.
    if (rune < 0) return;
    const auto [entry, added] = DO->rune_level_list.try_emplace(rune, 1);
    // A rune that already has a level is left alone, so clearing the area again never resets it to
    // 1; an entry of 0 is still opened.
    if (!added && entry->second != 0) return;
    entry->second = 1;
    const int lang = language();
    addComment(DataName::getLabel(lang, kLabels, 84) + DataRune::getRuneData(lang, rune)[2] +
               DataName::getLabel(lang, kLabels, 85));
}

void GameStageClear::recordDefeats() {
    const int kills = TO->temp_defeat_num;
    // An outing without kills creates no entry, so it cannot become the area's first record.
    if (kills < 1) return;
    const int lang = language();
    const bool slime = stage_set == kSlimeTraining;
    const auto [best, first] = DO->area_defeat_list.try_emplace(TO->area_no, kills);
    if (!first) {
        // Only a strictly higher count is a record. With a best of 40, 55 kills are stored and
        // marked as new, while 40 or 30 are shown with the old record in brackets.
        if (best->second < kills) {
            best->second = kills;
            setText(DefeatNumText, std::to_string(kills) + DataName::getLabel(lang, kLabels, 135));
        } else {
            // In slime training the record shown is the one kept across such areas, not this
            // area's own best.
            const int record = slime ? DO->max_slime_defeat : best->second;
            setText(DefeatNumText, std::to_string(kills) + "(" + DataName::getLabel(lang, kLabels, 151) +
                                       std::to_string(record) + ")");
        }
    }
    if (!slime) return;
    // The slime record's remark replaces everything said before it.
    const bool new_record = DO->max_slime_defeat < kills;
    if (new_record) DO->max_slime_defeat = kills;
    setComment(fairyRemark(DO.get(), DataName::getRandomComment(lang, kResultComments, new_record ? 9 : 10)));
}

void GameStageClear::openJob() {
    // Tests the best slime count so far, not this outing's, so a short session can open the job if
    // an earlier record reached 100.
    if (stage_set != kSlimeTraining || DO->max_slime_defeat < kSlimesForTheSlimer) return;
    if (DO->open_job_list.contains(kSlimer)) return;
    DO->open_job_list[kSlimer] = 1;
    const int lang = language();
    addComment(DataName::getLabel(lang, kLabels, 84) + DataJob::getJobData(lang, kSlimer)[2] +
               DataName::getLabel(lang, kLabels, 186));
}

// Lists and banks in the same pass, so it must run once per outing; a second call with the lists
// still filled would bank the treasure again.
void GameStageClear::setItemList() {
    item_count = 0;
    setText(ItemGetText1, "");
    setText(ItemGetText2, "");
    const int lang = language();
    const auto list = [&](const auto& collected, int kind) {
        for (const auto& [id, count] : collected) {
            if (count < 1) continue;
            std::string line = treasureName(lang, kind, id);
            if (kind == kRuneKind) line += DataName::getLabel(lang, kLabels, 88);
            line += " * " + std::to_string(count) + DataName::KAIGYOU;
            // item_count runs on across the kinds, so the columns fill without gaps and the 17th
            // entry opens the second one.
            engine::Text* column = item_count < kFirstColumnLines ? ItemGetText1 : ItemGetText2;
            if (column) column->text += line;
            item_count += 1;
            FunctionScript::getItemAction(*DO, kind, id, count);
        }
    };
    // The number passed with each list selects both the name table and the banking action, so the
    // two must stay matched.
    list(TO->temp_weapon_list, 1);
    list(TO->temp_armor_list, 2);
    list(TO->temp_item_list, 3);
    list(TO->temp_head_list, 4);
    list(TO->temp_leg_list, 5);
    list(TO->temp_magic_list, 6);
    list(TO->temp_rune_list, kRuneKind);
}
