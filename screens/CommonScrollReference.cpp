// The generic list's reference lists: the opened jobs (mode 8), the sound
// test (13) and the status help (15).

#include <string>

#include "core/DataObject.h"
#include "screens/CommonScroll.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCommon.h"
#include "tables/rules/DataJob.h"
#include "tables/text/DataName.h"

namespace {

constexpr int kStatusHelp = 2;
constexpr int kMusicIcon = 3;

}  // namespace

void CommonScroll::jobList() {
    removeAllItem();
    // The old rows are gone before this check, so without DO the list ends up empty rather than
    // stale.
    if (!DO) return;
    const int lang = language();
    for (const auto& [job_no, opened] : DO->open_job_list) {
        // A saved key that names no job has no row to show.
        if (job_no < 0 || job_no >= DataJob::kJobCount) continue;
        // One job number finds three records. The job record gives the picture and its own texts,
        // while the skill and party skill records each fill one labelled line, with column 2 in
        // square brackets ahead of column 3.
        const JobRecord job = DataJob::getJobData(lang, job_no);
        const JobRecord skill = DataJob::getSkillData(lang, job_no);
        const JobRecord party_skill = DataJob::getPartySkillData(lang, job_no);
        clearRow();
        image1 = playerSprite(tables::cellInt(job[1]));
        item_text99 = job[2];
        item_text[2] = DataName::getLabel(lang, 3, 54) + "[" + skill[2] + "]" + skill[3];
        item_text[3] = DataName::getLabel(lang, 3, 71) + DataName::KUGIRI + job[13];
        item_text[4] = job[10];
        item_text[8] = DataName::getLabel(lang, 3, 48) + "[" + party_skill[2] + "]" + party_skill[3];
        dispItem(job_no, "", false);
    }
}

void CommonScroll::statusList() {
    removeAllItem();
    const int lang = language();
    const std::string select = DataName::getLabel(lang, 2, 123);
    for (const auto& stored : DataCommon::common_data) {
        // The stored rows serve only to find which entries belong to this list; the text itself
        // comes from getCommonData, which is given the language.
        if (tables::cellInt(stored[0]) != kStatusHelp) continue;
        const int entry = tables::cellInt(stored[1]);
        const CommonRecord help = DataCommon::getCommonData(lang, kStatusHelp, entry);
        clearRow();
        item_text[4] = help[3];
        item_text[5] = help[4];
        item_text[8] = help[5];
        dispItem(entry, select, false);
    }
}

void CommonScroll::soundList() {
    removeAllItem();
    const int lang = language();
    const std::string listen = DataName::getLabel(lang, 2, 110);
    for (const auto& stored : DataCommon::sound_data) {
        // Rows without a 1 in column 4 are skipped, whatever their titles hold.
        if (tables::cellInt(stored[4]) != 1) continue;
        clearRow();
        image1 = commonSprite(kMusicIcon);
        // There are no English titles: English shows the title tags.
        item_text[4] = lang == 1 ? stored[2] : stored[3];
        // The row's key is column 1, not its position in the list, so skipped rows do not shift
        // the keys of those after them.
        dispItem(tables::cellInt(stored[1]), listen, true);
    }
}
