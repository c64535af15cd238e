/*
 * Checks the small readers that turn the text cells of an attack row into numbers: damage range,
 * status groups, learning pair, follow-up and sound, plus the selling price. Each test passes
 * literal cells, so none depends on the real tables. The stream operators at the top serve only
 * the messages of failed comparisons.
 */
#include "tables/equipment/AttackRecord.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tables/equipment/Prices.h"

namespace tables {

// Readable failure messages.
std::ostream& operator<<(std::ostream& out, const DamageRange& range) {
    return out << range.minimum << ".." << range.maximum;
}
// These operators have to live in namespace tables, because the test library finds them through
// the namespace of the argument's type. In an unnamed namespace it would miss them and print raw
// bytes.
std::ostream& operator<<(std::ostream& out, const StatusGroup& group) {
    return out << group.status_id << "," << group.level;
}
std::ostream& operator<<(std::ostream& out, const LearningPair& pair) {
    return out << pair.job_id << "," << pair.job_level;
}

}  // namespace tables

namespace {

using tables::DamageRange;
using tables::StatusGroup;

struct RangeCase {
    int power;
    float spread;
    DamageRange expected;
};

TEST(AttackRecordTest, DamageRangeIsWorkedInSinglePrecision) {
    // The expected limits fit rounding down at the low end and up at the high end. Power 1 with
    // spread 0.1 spans 0.9 to 1.1: the low end would become 0 and is raised to 1, the high end
    // becomes 2. A power of 0 or less gives 0 to 0.
    const RangeCase cases[] = {
        {1, 0.1f, {1, 2}},    // every hit draws 1
        {10, 0.1f, {9, 11}},  // double precision would floor 8.99999998 to 8
        {40, 0.6f, {15, 64}}, // (1 - 0.6f) * 40 is just below 16
        {7, 1.0f, {1, 14}},   // full spread: at least 1, at most twice the power
        {100, 0.0f, {100, 100}},
        {0, 0.5f, {0, 0}},
        {-5, 0.5f, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tables::damageRange(c.power, c.spread), c.expected) << c.power << " / " << c.spread;
    }
}

struct GroupCase {
    const char* cell;
    std::vector<StatusGroup> expected;
};

TEST(AttackRecordTest, StatusGroupsSkipNoneAndReadTwoValues) {
    const GroupCase cases[] = {
        {"-1,0", {}},
        {"0,2", {{0, 2}}},
        {"23,30,50", {{23, 30}}},  // a third value is never read
        {"23,10/35,30", {{23, 10}, {35, 30}}},
        {"-1,0/4,10", {{4, 10}}},
        {" 0 , 15 ", {{0, 15}}},
    };
    for (const auto& c : cases) EXPECT_EQ(tables::statusGroups(c.cell), c.expected) << c.cell;
    // A shot carries the status of the last group read.
    EXPECT_EQ(tables::statusGroups("23,10/36,30").back().status_id, 36);
}

TEST(AttackRecordTest, LearningPairReadsJobAndLevel) {
    EXPECT_EQ(tables::learningPair("8,0"), (tables::LearningPair{8, 0}));
    EXPECT_EQ(tables::learningPair("99,0"), (tables::LearningPair{99, 0}));
    EXPECT_EQ(tables::learningPair("3,25"), (tables::LearningPair{3, 25}));
    // A cell without a comma leaves the job level at 0.
    EXPECT_EQ(tables::learningPair("0"), (tables::LearningPair{0, 0}));
}

TEST(AttackRecordTest, FollowUpReadsEightValuesAndEmptyIsNone) {
    EXPECT_FALSE(tables::followUp("").has_value());

    const auto summon = tables::followUp("6,1,0.5,1,21,1.0,0,80");
    // Has to stop the test on failure, since reading through an empty optional below is undefined.
    ASSERT_TRUE(summon.has_value());
    EXPECT_EQ(summon->explosion_no, 6);
    EXPECT_EQ(summon->explosion_huge, 1);
    EXPECT_FLOAT_EQ(summon->explosion_time, 0.5f);
    EXPECT_EQ(summon->explosion_power, 1);
    EXPECT_EQ(summon->next_attack, 21);
    EXPECT_FLOAT_EQ(summon->next_attack_time_base, 1.0f);
    EXPECT_EQ(summon->summon_mode, 0);
    EXPECT_EQ(summon->enemy_no, 80);

    const auto blast = tables::followUp("2,0,0.5,0,-1,0,-1,-1");
    ASSERT_TRUE(blast.has_value());
    // Here -1 comes through as an ordinary value; only an empty cell makes the whole follow-up
    // absent.
    EXPECT_EQ(blast->next_attack, -1);
    EXPECT_EQ(blast->summon_mode, -1);
    EXPECT_EQ(blast->enemy_no, -1);
}

TEST(AttackRecordTest, SoundFallsBackToTheClassDefault) {
    // Cell 20 of the row, cell 5 of its class row.
    const auto sound = [](const char* own, const char* class_default) {
        AttackRecord row{};
        // Only the cell under test is filled. An own value of -1 hands over to the class row, and
        // a -1 there is returned unchanged.
        row[20] = std::string(own);
        WeaponClassRecord class_row{};
        class_row[5] = std::string(class_default);
        return tables::soundEffectNumber(row, class_row);
    };
    EXPECT_EQ(sound("-1", "21"), 21);
    EXPECT_EQ(sound("7", "21"), 7);
    EXPECT_EQ(sound("-1", "-1"), -1);  // a class that plays nothing
}

TEST(AttackRecordTest, SellingPaysHalfTheRemainderDropped) {
    EXPECT_EQ(tables::sellPrice(5), 2);
    EXPECT_EQ(tables::sellPrice(0), 0);
    EXPECT_EQ(tables::sellPrice(98000), 49000);
}

}  // namespace
