#pragma once

#include <array>
#include <string>
#include <string_view>

#include "tables/common/TextRow.h"

// The 17 jobs: name, job code, growth and resistance rows, HP and MP
// factors, the level needed to take the job, its texts, its personal skill
// and its party skill. A job's number is its row in every job table.
using JobRecord = tables::TextRow;

class DataJob {
public:
    static constexpr int kJobCount = 17;

    // Cells: number, sprite, name, level needed, growth (9 values), resistances
    // (7 values), code, one-character abbreviation, HP factor, MP factor,
    // description, where opened, note, special-skill text.
    static const char* const job_data[kJobCount][14];
    // Cells: number, English name, code, abbreviation, description, where
    // opened, note, special-skill text.
    static const char* const job_data_E[kJobCount][8];
    // Cells: number, number, skill name, effect, unit mark ("%" or "+").
    static const char* const skill_data[kJobCount][5];
    // Cells: number, English name, English effect, unit mark.
    static const char* const skill_data_E[kJobCount][4];
    // Cells: number, number, party-skill name, effect, value texts for 1..4 members.
    static const char* const party_skill_data[kJobCount][5];
    // Cells: number, English name, English effect, English value texts.
    static const char* const party_skill_data_E[kJobCount][4];

    // A row of `job_data` itself, as `getJobList` hands it out (14 cells).
    using JobRow = const char* const*;

    // The job `job_no`; English name, abbreviation, description and special
    // skill for language 1. Unknown jobs give a row with no text.
    static JobRecord getJobData(int language_id, int job_no);
    // The job's two-letter code; no text for an unknown job.
    static std::string getJobCode(int language_id, int job_no);
    static JobRecord getSkillData(int language_id, int job_no);
    static JobRecord getPartySkillData(int language_id, int job_no);

    // The table rows of the jobs opened in the slot, in job order, packed at
    // the front; the remaining entries are null. `DO` is the slot state, whose
    // `open_job_list` is keyed by job number. The language plays no part.
    template <typename SlotState>
    static std::array<JobRow, kJobCount> getJobList(int language_id, const SlotState& DO);

    // Whether a job-restriction string admits job `job_no`: "ALL", or a string
    // that holds the job's code. "-", "En", "Sg" and unknown jobs admit nothing.
    static bool isJobAdmitted(std::string_view jobs_code, int job_no);

    // A job-restriction string as shown to the player. `DSYS` is the system
    // settings; its `language_id` picks the language.
    template <typename SystemSettings>
    static std::string changeJobCode(const SystemSettings& DSYS, std::string_view jobs_code) {
        return changeJobCodeIn(DSYS.language_id, jobs_code);
    }
    // "ALL" gives the "all jobs" label; for language 0 every job code becomes
    // its one-character abbreviation; any other language keeps the string.
    static std::string changeJobCodeIn(int language_id, std::string_view jobs_code);

private:
    static std::array<JobRow, kJobCount> packOpenedRows(const std::array<bool, kJobCount>& opened);
};

template <typename SlotState>
std::array<DataJob::JobRow, DataJob::kJobCount> DataJob::getJobList(int /*language_id*/, const SlotState& DO) {
    std::array<bool, kJobCount> opened{};
    for (int job_no = 0; job_no < kJobCount; ++job_no) opened[job_no] = DO.open_job_list.count(job_no) > 0;
    return packOpenedRows(opened);
}
