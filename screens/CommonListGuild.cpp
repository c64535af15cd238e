// The generic list's opened jobs with money and levels: the guild levels
// bought with gold (mode 9) and one member's job levels (mode 10). Both walk
// the opened jobs in job order.

#include <string>

#include "battle/Player.h"
#include "core/DataObject.h"
#include "core/FacilityScreen.h"
#include "core/FunctionScript.h"
#include "core/TempObject.h"
#include "screens/CommonScroll.h"
#include "screens/CommonScroll2.h"
#include "screens/PartyMembers.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataJob.h"
#include "tables/text/DataName.h"

namespace {

constexpr int kBuyingEffect = 16;

// A saved key that names no job has no row to show.
bool isJob(int job_no) { return job_no >= 0 && job_no < DataJob::kJobCount; }

bool isOpenedJob(const DataObject& DO, int job_no) {
    return isJob(job_no) && holdsKey(DO.open_job_list, job_no);
}

// The job skill as the rows show it: "[name]effect".
std::string jobSkill(int lang, int job_no) {
    const JobRecord skill = DataJob::getSkillData(lang, job_no);
    return "[" + skill[2] + "]" + skill[3];
}

std::string labelled(int lang, int group, int entry, const std::string& value) {
    return DataName::getLabel(lang, group, entry) + DataName::KUGIRI + value;
}

}  // namespace

void CommonScroll::guildlevelList() {
    removeAllItem();
    if (!DO) return;
    const int lang = language();
    const int top = FunctionScript::getGuildLevelMax(*DO);
    for (const auto& [job_no, opened] : DO->open_job_list) {
        if (!isJob(job_no)) continue;
        const JobRecord job = DataJob::getJobData(lang, job_no);
        const int level = valueOf(DO->guild_level_list, job_no);
        const int price = FunctionScript::getGuildLevelGold(level);
        clearRow();
        image1 = playerSprite(tables::cellInt(job[1]));
        item_text99 = job[2];
        item_text[0] = labelled(lang, 2, 65, std::to_string(level));
        item_text[1] = labelled(lang, 2, 71, std::to_string(FunctionScript::getMaxJobLevel(*DO, job_no)));
        item_text[2] = labelled(lang, 2, 66, std::to_string(price));
        item_text[8] = DataName::getLabel(lang, 3, 54) + jobSkill(lang, job_no);
        const int caption = level > top ? 69 : DO->gold < price ? 70 : 67;
        dispItem(job_no, DataName::getLabel(lang, 2, caption), true);
    }
}

void CommonScroll::jobLevelList() {
    removeAllItem();
    chara = nullptr;
    if (!DO || !TO) return;
    // No member (-1), or an id the roster has no live, named member for: no rows.
    Player* member = rosterMember(*TO, TO->status_id);
    if (!member || member->chara.chara_name.empty()) return;
    chara = &member->chara;
    const int lang = language();
    for (const auto& [job_no, opened] : DO->open_job_list) {
        if (!isJob(job_no)) continue;
        const JobRecord job = DataJob::getJobData(lang, job_no);
        const int level = chara->getJobLevel(job_no);
        const int points = chara->getJobPoint(job_no);
        const int next = Character::checkJobLevelPoint(level);
        const JobRecord skill = DataJob::getSkillData(lang, job_no);
        clearRow();
        image1 = playerSprite(tables::cellInt(job[1]));
        item_text[0] = job[2] + DataName::getLabel(lang, 2, 7) + std::to_string(level) + DataName::SLASH +
                       std::to_string(FunctionScript::getMaxJobLevel(*DO, job_no)) +
                       (points >= next ? DataName::getLabel(lang, 2, 73) : "");
        item_text[1] = labelled(lang, 3, 71, job[13]);
        item_text[2] = labelled(lang, 2, 81, std::to_string(points));
        item_text[3] = labelled(lang, 2, 82, std::to_string(next));
        item_text[8] = jobSkill(lang, job_no) + skill[4];
        dispItem(job_no, "", false);
    }
}

void CommonScroll2::guildlevelUp(int job_id) {
    onePress([&] {
        if (!DO || !isOpenedJob(*DO, job_id)) return;
        const int level = valueOf(DO->guild_level_list, job_id);
        const int price = FunctionScript::getGuildLevelGold(level);
        if (DO->gold < price) return;
        // The level that may still be bought is the top itself, so the
        // highest one reached is the top plus one.
        if (holdsKey(DO->guild_level_list, job_id) && level > FunctionScript::getGuildLevelMax(*DO)) return;
        openCommit();
        DO->gold -= price;
        DO->guild_level_list[job_id] = level + 1;
        finishAction(kBuyingEffect, nullptr);
    });
}
