/*
 * Checks the job, skill and party skill tables together with the functions that read them. The
 * table tests compare each Japanese row with its narrower English twin, whose cells sit at other
 * positions. The lookup tests then show which slots the English text replaces and which stay as
 * they are. The last two tests cover the packed list of opened jobs and the matching of
 * restriction codes against job numbers.
 */
#include "tables/rules/DataJob.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/tables/rules/RowExpect.h"
#include "tests/tables/rules/TableCheck.h"

namespace {

using rules_test::isEmptyRow;
using tables::splitCell;

TEST(DataJobTest, TablesHaveTheirShapeAndContent) {
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataJob::job_data, 14));
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataJob::job_data_E, 8));
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataJob::skill_data, 5));
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataJob::skill_data_E, 4));
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataJob::party_skill_data, 5));
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataJob::party_skill_data_E, 4));
    EXPECT_EQ(rules_test::fingerprint(DataJob::job_data), 0xd44e35fb7ace4eb2ull);
    EXPECT_EQ(rules_test::fingerprint(DataJob::job_data_E), 0xc040b5f135858460ull);
    EXPECT_EQ(rules_test::fingerprint(DataJob::skill_data), 0x8c04e4afb9ec382dull);
    EXPECT_EQ(rules_test::fingerprint(DataJob::skill_data_E), 0xf1cfcceba8cd1aebull);
    EXPECT_EQ(rules_test::fingerprint(DataJob::party_skill_data), 0x821b829a661b7ad9ull);
    EXPECT_EQ(rules_test::fingerprint(DataJob::party_skill_data_E), 0xcc6097e36867aea7ull);
}

TEST(DataJobTest, EveryJobHasItsCodeGrowthAndResistanceLists) {
    // In job number order, so the index is the job number. The loop below reads this list up to
    // kJobCount, so a new job needs its code added here too.
    const char* const codes[] = {"Ad", "Ft", "Mg", "Pr", "Fm", "Ma", "Ht", "Th", "Sh",
                                 "Pm", "Ar", "Li", "Mo", "Sm", "On", "Sl", "Nn"};
    for (int job_no = 0; job_no < DataJob::kJobCount; ++job_no) {
        const auto& row = DataJob::job_data[job_no];
        // The code sits in cell 6 of the Japanese row but in cell 2 of the twin, so the two tables
        // cannot be compared index by index.
        EXPECT_STREQ(row[6], codes[job_no]);
        EXPECT_STREQ(DataJob::job_data_E[job_no][2], codes[job_no]);
        EXPECT_EQ(splitCell(row[4], ',').size(), 9u) << job_no;
        EXPECT_EQ(splitCell(row[5], ',').size(), 7u) << job_no;
        EXPECT_STREQ(DataJob::skill_data[job_no][1], row[0]);
        // The twin lacks one cell before the value text, which moves from cell 4 to cell 3. The
        // party skill tables below shift the same way.
        EXPECT_STREQ(DataJob::skill_data_E[job_no][3], DataJob::skill_data[job_no][4]);
        EXPECT_EQ(splitCell(DataJob::party_skill_data[job_no][4], ',').size(), 4u) << job_no;
        EXPECT_EQ(splitCell(DataJob::party_skill_data_E[job_no][3], ',').size(), 4u) << job_no;
    }
}

TEST(DataJobTest, JobLookUpLaysOnlyTheEnglishTextCells) {
    const JobRecord farmer = DataJob::getJobData(1, 4);
    // The name, the description and the party text are English here, while the place name in slot
    // 11 stays Japanese in the English row as well.
    rules_test::expectRow(farmer, {"4", "1", "Farmer", "1", "0,0,0,0,0,0,0,2,1", "2,-2,-2,-2,-2,-2,0", "Fm", "FM", "1.2",
                                   "0.1", "Farming. Healthy and poison resistant.", "デニス村", "",
                                   "Enemy appearance reduction"});
    const JobRecord ninja = DataJob::getJobData(0, 16);
    EXPECT_EQ(ninja[2], "ニンジャ");
    EXPECT_EQ(ninja[7], "忍");
    EXPECT_EQ(ninja[3], "70");
    EXPECT_EQ(ninja[9], "0.5");
    EXPECT_EQ(DataJob::getJobData(2, 13)[10], "充実させた気を刃先にのせて切る刀の達人。\n熟練になると遥か先の敵すら倒すという。");
    EXPECT_EQ(DataJob::getJobData(1, 7)[12], "盗賊の人数により宝箱ドロップ率が1%-3%上がる");
    // Job numbers run from 0 to 16, so 17 is the first one past the end.
    EXPECT_TRUE(isEmptyRow(DataJob::getJobData(1, 17)));
    EXPECT_TRUE(isEmptyRow(DataJob::getJobData(0, -1)));
    EXPECT_EQ(DataJob::getJobCode(0, 10), "Ar");
    EXPECT_EQ(DataJob::getJobCode(1, 10), "Ar");
    EXPECT_EQ(DataJob::getJobCode(1, 17), "");
}

TEST(DataJobTest, SkillLookUpsKeepTheirValueTextsAsWritten) {
    rules_test::expectRow(DataJob::getSkillData(1, 16), {"16", "16", "Knifehand strike", "Bare-hand strike citical damage UP", "%"});
    EXPECT_EQ(DataJob::getSkillData(0, 0)[2], "好奇");
    const JobRecord slimer = DataJob::getPartySkillData(1, 15);
    EXPECT_EQ(slimer[4], "0.1%, 0.2%, 0.5%, 1%");
    // Two Slimers alive: the second value text, leading blank kept.
    EXPECT_EQ(splitCell(slimer[4], ',')[1], " 0.2%");
    // The value texts differ by language in content and not just in wording, so a caller must
    // split the text of the language it shows.
    EXPECT_EQ(splitCell(DataJob::getPartySkillData(0, 15)[4], ',')[1], "+2");
    EXPECT_EQ(DataJob::getPartySkillData(1, 0)[2], "Observe");
    EXPECT_TRUE(isEmptyRow(DataJob::getSkillData(1, 17)));
    EXPECT_TRUE(isEmptyRow(DataJob::getPartySkillData(1, -1)));
}

// Holds the one member getJobList reads, which lets the test call it without a full save slot. The
// keys are job numbers.
struct SlotState {
    std::map<int, int> open_job_list;
};

TEST(DataJobTest, JobListPacksTheOpenedJobsInJobOrder) {
    const auto first = DataJob::getJobList(0, SlotState{{{0, 1}, {1, 1}, {2, 1}, {3, 1}}});
    // Compares addresses, not text: the list points at the rows of job_data themselves, and the
    // places after the last opened job are null.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(first[i], DataJob::job_data[i]) << i;
    for (int i = 4; i < DataJob::kJobCount; ++i) EXPECT_EQ(first[i], nullptr) << i;

    // Jobs 40 and -1 do not exist and are dropped. Job 3 counts although its value is 0, because
    // being in the map is what matters. That leaves 3 and 16, packed into places 0 and 1. Language
    // 1 still gets rows of the Japanese table.
    const auto gaps = DataJob::getJobList(1, SlotState{{{16, 1}, {3, 0}, {40, 1}, {-1, 1}}});
    EXPECT_EQ(gaps[0], DataJob::job_data[3]);
    EXPECT_EQ(gaps[1], DataJob::job_data[16]);
    EXPECT_EQ(gaps[2], nullptr);
}

TEST(DataJobTest, RestrictionsAdmitJobsByCode) {
    struct AdmitCase {
        const char* jobs_code;
        int job_no;
        bool admitted;
    };
    // A restriction is a run of two-letter codes: AdFt admits job 0 (Ad) and job 1 (Ft) but not
    // job 2 (Mg). A code that belongs to no job, such as En or Sg, admits none of the jobs tried
    // here, and a job number outside the table is refused even when the restriction is valid.
    const AdmitCase cases[] = {
        {"AdFt", 0, true}, {"AdFt", 1, true}, {"AdFt", 2, false}, {"ALL", 16, true}, {"ALL", 0, true},
        {"-", 0, false},   {"En", 0, false},  {"Sg", 8, false},   {"MgLi", 11, true}, {"", 0, false},
        {"AdFt", 17, false}, {"AdFt", -1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataJob::isJobAdmitted(c.jobs_code, c.job_no), c.admitted) << c.jobs_code << " / " << c.job_no;
    }
}

}  // namespace
