// The status page write: the member's sheet, the slot's money and the jobs.

#include <string>

#include "battle/Character.h"
#include "battle/Player.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/FunctionScript.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "screens/EquipStock.h"
#include "screens/PartyMembers.h"
#include "screens/Status.h"
#include "tables/rules/DataJob.h"
#include "tables/rules/DataMagic.h"
#include "tables/text/DataName.h"

namespace {

// The DataName label group that holds the units and suffixes joined to the values below.
constexpr int kLabels = 2;

void write(const engine::Weak<engine::Text>& text, const std::string& value) { setText(text.get(), value); }

// A current value against its limit: 35 and 120 give "35/120". The limit is printed as passed,
// with no clamping when the value exceeds it.
std::string ofTotal(int value, int total) { return std::to_string(value) + "/" + std::to_string(total); }

// Keeps the base value and its bonus apart instead of adding them: 12 and 3 give "12+3". The plus
// sign is fixed, so a bonus of -2 reads "12+-2".
std::string stat(int value, int bonus) { return std::to_string(value) + "+" + std::to_string(bonus); }

// Only appends the sign. Nothing is multiplied by 100, so the value must already be in percent.
std::string percent(float value) { return floatText(value) + "%"; }

}  // namespace

// The member is looked up by id on each write instead of trusting the pointer from the last one.
// When the lookup fails, the old texts stay on the page but chara becomes null, which also stops
// writeJobList and setALLEquip from acting on a member who is gone.
void Status::setStatus() {
    player_id = TO ? TO->status_id : -1;
    Player* member = TO ? rosterMember(*TO, player_id) : nullptr;
    chara = member ? &member->chara : nullptr;
    if (!chara || !DO) return;
    // A reference, not a copy: the recompute further down changes the live member.
    Character& c = *chara;
    const DataObject& slot = *DO;
    const int lang = language();
    const std::string seconds = DataName::getLabel(lang, kLabels, 8);
    // Taken once and used for both the level after the job's name and the points that level
    // requires, so the two lines agree.
    const int job_level = c.getJobLevel(c.job_id);

    write(Name, c.chara_name);
    write(LEV, ofTotal(c.LEVEL, DataConst::max_level));
    write(HP, ofTotal(c.HP, c.MAX_HP));
    write(MP, ofTotal(c.MP, c.MAX_MP));
    // This and the birthday overwrite the captions that bindPanel wrote, so binding has to come
    // before the first page write.
    write(AGELabel, std::to_string(c.AGE) + DataName::getLabel(lang, kLabels, 140));
    write(BIRTHLabel, FunctionScript::twoSetZero(c.birth_month) + "/" +
                          FunctionScript::twoSetZero(c.birth_date) + DataName::getLabel(lang, kLabels, 141));
    // SEX serves directly as the entry number in label group 4.
    write(SEX, DataName::getLabel(lang, 4, c.SEX));
    write(JOB, DataJob::getJobData(lang, c.job_id)[2] + DataName::getLabel(lang, kLabels, 7) +
                   std::to_string(job_level));
    write(JOBP, ofTotal(c.getJobPoint(c.job_id), Character::checkJobLevelPoint(job_level)));
    write(EXP, ofTotal(c.EXP, FunctionScript::getStatusLevelUpCheck(c.LEVEL)));
    write(STR, stat(c.STR, c.STR_B));
    write(VIT, stat(c.VIT, c.VIT_B));
    write(DEX, stat(c.DEX, c.DEX_B));
    write(AGI, stat(c.AGI, c.AGI_B));
    write(MAG, stat(c.MAG, c.MAG_B));
    write(INT, stat(c.INT, c.INT_B));
    write(FAI, stat(c.FAI, c.FAI_B));
    write(HLT, stat(c.HLT, c.HLT_B));
    write(LUC, stat(c.LUC, c.LUC_B));
    write(Total, std::to_string(c.TOTAL));

    // The stats above are the sheet's before this recompute; all below follow it.
    c.setStatus(DO.get());

    write(attack_power, std::to_string(c.attack_power));
    write(attack_defence, std::to_string(c.attack_defence));
    write(magic_power, std::to_string(c.magic_power));
    write(magic_defence, std::to_string(c.magic_defence));
    write(magic_heal, std::to_string(c.magic_heal));
    write(hit_rate, percent(c.hit_rate));
    write(evation_rate, percent(c.evation_rate));
    write(attack_speed_base,
          floatText(FunctionScript::changeFloatValueToPointOne(c.attack_speed_base)) + seconds);
    write(magic_speed_base,
          floatText(FunctionScript::changeFloatValueToPointOne(c.magic_speed_base)) + seconds);
    write(critical_rate, percent(c.critical_rate));
    write(critical_damage, floatText(c.critical_damage));
    write(critical_rate_res, percent(c.critical_rate_resist));
    write(move_speed, floatText(c.move_speed));
    write(ab_defence, "0");
    // The amount, a slash, then the interval with its unit: hp_rgn 5 with an hp_rgn_s of 3 reads
    // as 5 per 3 seconds. The MP line is built the same way.
    write(hp_rgn, std::to_string(c.hp_rgn) + "/" + floatText(c.hp_rgn_s) + seconds);
    write(mp_rgn, std::to_string(c.mp_rgn) + "/" + floatText(c.mp_rgn_s) + seconds);
    // The position in anti_level decides which text gets the value, so these indices must follow
    // the order of that array.
    write(anti_p, floatText(c.anti_level[0]));
    write(anti_f, floatText(c.anti_level[1]));
    write(anti_l, floatText(c.anti_level[2]));
    write(anti_i, floatText(c.anti_level[3]));
    write(anti_s, floatText(c.anti_level[4]));
    write(anti_d, floatText(c.anti_level[5]));
    // Column 2 of a table row is the text shown. An emptied slot holds id 0 and is looked up like
    // any other. Magic and item are written without a forge mark.
    write(weapon, equip_kind::weapon.row(lang, c.weapon)[2] + forgeMark(slot, equip_kind::weapon, c.weapon));
    write(magic, DataMagic::getMagicData(lang, c.magic)[2]);
    write(armor, equip_kind::armor.row(lang, c.armor)[2] + forgeMark(slot, equip_kind::armor, c.armor));
    write(item, equip_kind::item.row(lang, c.item)[2]);
    write(head, equip_kind::head.row(lang, c.head)[2] + forgeMark(slot, equip_kind::head, c.head));
    write(leg, equip_kind::leg.row(lang, c.leg)[2] + forgeMark(slot, equip_kind::leg, c.leg));
    write(mass, floatText(c.mass));
    // Gold and crystals belong to the slot, not to the member, so they stay the same when stepping
    // through the party.
    write(GOLD, std::to_string(slot.gold));
    write(CRY, std::to_string(slot.crystal));
    write(defeat_num, std::to_string(c.defeat_num));
    write(rechange_num, std::to_string(c.rechange_num));
    writeJobList();
}

// Builds the whole list anew and replaces the old text, so a repeated page write does not pile up
// entries. It relies on chara as setStatus has just set it.
void Status::writeJobList() {
    if (!JobList || !chara || !DO) return;
    const Character& c = *chara;
    const int lang = language();
    std::string list;
    for (const auto& [job, opened] : DO->open_job_list) {
        const int points = c.getJobPoint(job);
        // Points alone decide whether a job is listed; one with none is left out even though it
        // stands in open_job_list.
        if (points < 1) continue;
        const int level = c.getJobLevel(job);
        const int needed = Character::checkJobLevelPoint(level);
        const JobRecord skill = DataJob::getSkillData(lang, job);
        list += DataJob::getJobData(lang, job)[2] + DataName::getLabel(lang, kLabels, 7) +
                std::to_string(level) + "(" + ofTotal(points, needed) + ")";
        // The extra label appears once the points reach the requirement: 40 of 40 gets it, 39 of
        // 40 does not.
        if (points >= needed) list += DataName::getLabel(lang, kLabels, 73);
        // The skill goes on a line of its own below the job, and the closing KAIGYOU separates it
        // from the next job.
        list += DataName::KAIGYOU + DataName::Yajirushi_R + "[" + skill[2] + "]" + skill[3] + skill[4] +
                DataName::KAIGYOU;
    }
    JobList->text = list;
}
