/*
 * Checks the magic tables, the lookups over them and the rules for learning and setting a magic.
 * The table tests read the raw rows, first for shape, then for the incantation texts, then for
 * numbers that point into other tables. The lookup test shows which slots change with the
 * language. The rule tests feed small case lists to the functions, using setterWith to describe
 * who wants to set the magic.
 */
#include "tables/rules/DataMagic.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tables/rules/DataStatus.h"
#include "tests/tables/rules/RowExpect.h"
#include "tests/tables/rules/TableCheck.h"

namespace {

using rules_test::isEmptyRow;
using tables::cellInt;
using tables::splitCell;

TEST(DataMagicTest, TablesHaveTheirShapeAndContent) {
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataMagic::magic_class_data, 6));
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataMagic::magic_class_data_E, 6));
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataMagic::magic_data, 31));
    EXPECT_TRUE(rules_test::numberedRowsOfWidth(DataMagic::magic_data_E, 4));
    // Fingerprints are taken of the Japanese tables; the twins are tied to them by the shared
    // cells compared below.
    EXPECT_EQ(rules_test::fingerprint(DataMagic::magic_class_data), 0x32da44e3570406e2ull);
    EXPECT_EQ(rules_test::fingerprint(DataMagic::magic_data), 0x08d83339d211a399ull);
    for (std::size_t i = 0; i < std::size(DataMagic::magic_data); ++i) {
        const auto& row = DataMagic::magic_data[i];
        EXPECT_STREQ(DataMagic::magic_data_E[i][1], row[1]) << i;
        // Cells 19 and 20 hold the same value in every row, so a row that differs here has most
        // likely slipped by a cell.
        EXPECT_STREQ(row[19], "0") << i;
        EXPECT_STREQ(row[20], "-1") << i;
    }
    for (std::size_t i = 0; i < std::size(DataMagic::magic_class_data); ++i) {
        EXPECT_STREQ(DataMagic::magic_class_data_E[i][3], DataMagic::magic_class_data[i][3]) << i;
        EXPECT_STREQ(DataMagic::magic_class_data_E[i][5], DataMagic::magic_class_data[i][5]) << i;
    }
}

// A spoken line ends with the spell's call: its name without the star mark.
std::string callOf(std::string name, const std::string& mark) {
    const std::string star = "★";
    // The star is several bytes long in UTF-8, so its whole size is erased and not one character.
    // Some names have a blank after the star: "★ Tackle" with the mark "!" becomes "Tackle!".
    if (name.rfind(star, 0) == 0) name.erase(0, star.size());
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    return name + mark;
}

bool endsWith(const std::string& text, const std::string& tail) {
    // The size is compared first because the subtraction is unsigned and would wrap round for a
    // text shorter than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(DataMagicTest, EveryIncantationEndsWithItsCallAndOnlyStarSkillsHaveNotes) {
    std::set<int> noted;
    for (std::size_t i = 0; i < std::size(DataMagic::magic_data); ++i) {
        const auto& row = DataMagic::magic_data[i];
        const auto& twin = DataMagic::magic_data_E[i];
        // The Japanese call ends with the full-width mark and the English one with the plain mark,
        // so each language passes its own.
        EXPECT_TRUE(endsWith(row[29], callOf(row[2], "！"))) << i << ": " << row[29];
        EXPECT_TRUE(endsWith(twin[3], callOf(twin[2], "!"))) << i << ": " << twin[3];
        // Strictly longer, so an incantation made of nothing but the call fails.
        EXPECT_GT(std::string(row[29]).size(), callOf(row[2], "！").size()) << i;
        EXPECT_GT(std::string(twin[3]).size(), callOf(twin[2], "!").size()) << i;
        if (*row[30] != '\0') noted.insert(static_cast<int>(i));
    }
    // The whole set is compared, so a note that appears on another row fails just as a lost one
    // does.
    EXPECT_EQ(noted, (std::set<int>{35, 36, 37, 40}));
}

TEST(DataMagicTest, CrossReferencesResolve) {
    for (const auto& row : DataMagic::magic_data) {
        const int class_no = cellInt(row[17]);
        EXPECT_TRUE(class_no >= 0 && class_no < 11) << row[0];
        // Every status payload names a status of the status table, or -1.
        const int status_no = cellInt(splitCell(row[14], ',')[0]);
        // The payload is a comma list whose first piece is the status number. With -1 there is no
        // status to look up.
        if (status_no != -1) {
            EXPECT_FALSE(isEmptyRow(DataStatus::getStatusData(0, status_no))) << row[0];
        }
        // A follow-up names a magic of this table, or -1.
        if (*row[24] != '\0') {
            const auto parts = splitCell(row[24], ',');
            // An assertion and not an expectation, because the next step reads piece 4 and a
            // shorter list would be read past its end.
            ASSERT_EQ(parts.size(), 8u) << row[0];
            const int next = cellInt(parts[4]);
            // Magic numbers run from 0 to 46. Fireball's list "5,0,0.5,0,-1,0,-1,-1" has -1 as
            // piece 4, so nothing follows it. The bound 47 has to grow with the table.
            EXPECT_TRUE(next == -1 || (next >= 0 && next < 47)) << row[0];
        }
    }
}

TEST(DataMagicTest, LookUpsLayEnglishNameAndIncantationOnly) {
    const AttackRecord fireball = DataMagic::getMagicData(1, 7);
    EXPECT_EQ(fireball[2], "Fireball");
    // The name and the incantation come from the twin, which keeps them in cells 2 and 3, while
    // the record has the incantation in slot 29.
    EXPECT_EQ(fireball[29], DataMagic::magic_data_E[7][3]);
    EXPECT_EQ(fireball[26], "0.2");
    EXPECT_EQ(fireball[24], "5,0,0.5,0,-1,0,-1,-1");
    EXPECT_EQ(fireball[30], "");
    for (std::size_t i = 31; i < tables::kRowSlots; ++i) EXPECT_TRUE(fireball[i].empty());

    const AttackRecord shock = DataMagic::getMagicData(1, 35);
    EXPECT_EQ(shock[2], "★Shock");
    EXPECT_EQ(shock[29], DataMagic::magic_data_E[35][3]);
    // The note has no cell in the four-cell twin, so it stays in Japanese for language 1.
    EXPECT_EQ(shock[30], DataMagic::magic_data[35][30]);

    const AttackRecord none = DataMagic::getMagicData(0, 0);
    EXPECT_EQ(none[4], "0");
    EXPECT_EQ(none[7], "0.0");
    EXPECT_EQ(DataMagic::getMagicData(2, 13)[2], "フェアリー");
    EXPECT_EQ(DataMagic::getMagicData(1, 40)[2], "★ Tackle");

    for (const int language_id : {0, 1}) {
        EXPECT_TRUE(isEmptyRow(DataMagic::getMagicData(language_id, 47)));
        EXPECT_TRUE(isEmptyRow(DataMagic::getMagicData(language_id, -1)));
        EXPECT_TRUE(isEmptyRow(DataMagic::getMagicClassData(language_id, 11)));
    }
    const AttackRecord skills = DataMagic::getMagicClassData(1, 10);
    EXPECT_EQ(skills[2], "★Job SKill");
    EXPECT_EQ(skills[3], "ALL");
    EXPECT_EQ(DataMagic::getMagicClassData(0, 8)[3], "");
}

TEST(DataMagicTest, RestrictionStatusAndLearningRules) {
    // Numbers on both sides of the table, 47 and -1, give an empty restriction.
    const std::map<int, std::string> jobs = {{15, "Pr"}, {8, "PrLi"}, {0, "ALL"}, {23, "En"},
                                             {13, "Sh"}, {3, "MgLi"}, {47, ""},   {-1, ""}};
    for (const auto& [magic_id, restriction] : jobs) EXPECT_EQ(DataMagic::getMagicJob(magic_id), restriction) << magic_id;

    // A magic without a status gives -1, but an unknown number such as 99 gives 0, which is also
    // the id of a real status. A caller that may hold an unknown number cannot tell the two apart
    // from the result.
    const std::map<int, int> statuses = {{8, 6}, {15, 18}, {13, -1}, {99, 0}, {0, -1}, {32, 29}};
    for (const auto& [magic_no, status] : statuses) {
        EXPECT_EQ(DataMagic::getMagicStatusClassFromMagic(magic_no), status) << magic_no;
    }

    struct GetCase {
        int job_id;
        int level;
        bool learned;
    };
    // The level has to match exactly. A magician (job 2) may set magic 7 from level 10 on, yet
    // level 11 answers false here, so the question is whether something is learned at this very
    // level and not whether anything has been learned so far.
    const GetCase cases[] = {{2, 12, true}, {2, 11, false}, {3, 15, true}, {8, 0, true},
                             {16, 15, true}, {99, 0, true}, {0, 2, false}, {-1, 0, false}};
    for (const auto& c : cases) EXPECT_EQ(DataMagic::checkMagicGet(c.job_id, c.level), c.learned) << c.job_id << "," << c.level;
}

// Builds a setter from plain maps and sets. The defaults describe someone with no proficiency, no
// opened summoner and no defeated enemies, so a case spells out just what it depends on.
MagicSetter setterWith(int job_id, std::map<int, int> levels, float proficiency = 0.0f, bool summoner_opened = false,
                       std::set<int> defeated = {}) {
    MagicSetter setter;
    setter.job_id = job_id;
    // The map is captured by value because the callback is used after this function has returned.
    // A job missing from it counts as level 0. The set of defeated enemies below is captured the
    // same way.
    setter.job_level = [levels](int job) {
        const auto found = levels.find(job);
        return found == levels.end() ? 0 : found->second;
    };
    setter.proficiency = proficiency;
    setter.summoner_opened = summoner_opened;
    setter.enemy_defeated = [defeated](int enemy_no) { return defeated.count(enemy_no) > 0; };
    return setter;
}

TEST(DataMagicTest, SetRuleForLibrariansSummonersAndOutsiders) {
    struct SetCase {
        const char* what;
        int magic_no;
        MagicSetter setter;
        bool allowed;
    };
    // The levels are pairs of job and level. For the librarian (job 11) with {2, 30} and {11, 5},
    // magic 3 passes because its learning level 3 is within the librarian's own 5. Magic 7,
    // learned at 10, fails although the magician level is 30. Magic 20 fails even with both levels
    // at 30, until a proficiency of 25 opens it. The fighter's pair 24.9 and 25 fixes that this
    // limit is inclusive.
    const SetCase cases[] = {
        {"librarian, learning level 3", 3, setterWith(11, {{2, 30}, {11, 5}}), true},
        {"librarian, learning level above its own level", 7, setterWith(11, {{2, 30}, {11, 5}}), false},
        {"librarian, learning level above 10", 20, setterWith(11, {{2, 30}, {11, 30}}), false},
        {"librarian, own restriction missing, proficiency 25", 20, setterWith(11, {{2, 30}, {11, 30}}, 25.0f), true},
        {"magician below the learning level", 7, setterWith(2, {{2, 9}}), false},
        {"magician at the learning level", 7, setterWith(2, {{2, 10}}), true},
        {"fighter with the level but no proficiency", 20, setterWith(1, {{2, 30}}, 24.9f), false},
        {"fighter with proficiency 25", 20, setterWith(1, {{2, 30}}, 25.0f), true},
        {"star skill never through proficiency", 35, setterWith(2, {{1, 10}}, 100.0f), false},
        {"star skill of the own job", 35, setterWith(1, {{1, 10}}), true},
        {"summon without an enemy", 13, setterWith(8, {}), true},
        {"summon of enemy 66 not yet defeated", 14, setterWith(8, {}, 0.0f, true, {}), false},
        {"summon of enemy 66 defeated", 14, setterWith(8, {}, 0.0f, true, {66}), true},
        {"summon with the summoner not opened", 14, setterWith(8, {}, 0.0f, false, {66}), false},
        {"enemy magic", 21, setterWith(2, {{2, 99}}, 0.0f), false},
        {"no magic, any job", 0, setterWith(11, {}), true},
        {"no magic, unknown job", 0, setterWith(40, {}), true},
        {"unknown magic", 47, setterWith(0, {}, 100.0f), false},
    };
    for (const auto& c : cases) EXPECT_EQ(DataMagic::canSetMagic(c.magic_no, c.setter), c.allowed) << c.what;
    // A setter without a level source counts every job level as 0.
    EXPECT_FALSE(DataMagic::canSetMagic(8, MagicSetter{3, {}, 0.0f, false, {}}));
}

}  // namespace
