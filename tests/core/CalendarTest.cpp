/*
 * Drives the game calendar through FunctionScript, which works directly on the slot state and the
 * temporary state that it is handed. The cases set a date there, advance it and read back the
 * date, the gold, the parade area and the returned birthday names. A month has 30 days and a year
 * 12 months, and entering a new month pays a salary set by the class grade. Because the objects
 * keep their values between calls, the loops set the fields they depend on again for each case.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/DataConst.h"
#include "core/FunctionScript.h"
#include "tables/stages/DataStage.h"

namespace {

using core_test::CoreTest;

struct Date {
    int year, month, date;
};

// A salary is paid for each month entered, not once a call: 360 days from 1/1 of year 1 enter
// twelve months and pay 1200. Zero or negative days leave the date and the gold alone.
TEST_F(CoreTest, DaysPassMonthsAndYearsPayingASalaryAtEachNewMonth) {
    struct Case {
        Date from;
        int days;
        Date to;
        int salaries;
    };
    const Case cases[] = {
        {{1, 5, 29}, 1, {1, 5, 30}, 0},  {{1, 5, 30}, 1, {1, 6, 1}, 1},  {{3, 12, 30}, 1, {4, 1, 1}, 1},
        {{1, 1, 1}, 360, {2, 1, 1}, 12}, {{1, 4, 10}, 0, {1, 4, 10}, 0}, {{1, 4, 10}, -3, {1, 4, 10}, 0},
    };
    DO->count_class = 7;  // grade 7 earns 100 a month
    for (const Case& c : cases) {
        DO->year = c.from.year;
        DO->month = c.from.month;
        DO->date = c.from.date;
        DO->gold = 0;
        EXPECT_EQ(FunctionScript::DateAddOnly(c.days, *DO, *TO), "");
        EXPECT_EQ(DO->year, c.to.year);
        EXPECT_EQ(DO->month, c.to.month);
        EXPECT_EQ(DO->date, c.to.date);
        EXPECT_EQ(DO->gold, 100 * c.salaries) << c.from.month << "/" << c.from.date << " + " << c.days;
    }
}

// A full salary of 100 would end 50 above the cap, so only the part that fits is added.
TEST_F(CoreTest, TheSalaryStopsAtTheGoldCap) {
    DO->count_class = 7;
    DO->gold = DataConst::max_gold - 50;
    FunctionScript::setSaraly(*DO);
    EXPECT_EQ(DO->gold, DataConst::max_gold);
}

// A parade starts when the draw is at most twice the counter: with 10, a draw of 20 starts one and
// 21 does not. Adding zero days still makes the draw, so such a call can change the parade area.
TEST_F(CoreTest, TheParadeChanceGrowsWithTheCounterAndIsDrawnEvenWithoutADay) {
    struct Case {
        int monst_out;
        int draw;
        bool parade;
    };
    const Case cases[] = {{0, 0, true},    {0, 1, false},  {10, 20, true},
                          {10, 21, false}, {50, 99, true}, {400, 99, true}};
    for (const Case& c : cases) {
        DO->monst_out = c.monst_out;
        // A mark that is neither -1 nor the result of an earlier case. If the call left the field
        // alone, 123 would remain and the cases without a parade would fail.
        TO->monst_parade_stage = 123;
        engine::Random::game().scriptInts({c.draw, 0});
        FunctionScript::DateAddOnly(0, *DO, *TO);
        // Drops scripted numbers that a case did not use, so they cannot become the next case's
        // draw.
        engine::Random::game().clearScript();
        EXPECT_EQ(TO->monst_parade_stage != -1, c.parade) << c.monst_out << " / " << c.draw;
    }
    // The parade area is a row of the area table.
    DO->monst_out = 60;
    FunctionScript::DateAddOnly(1, *DO, *TO);
    bool known = false;
    for (const auto& row : DataStage::area_data)
        known = known || std::to_string(TO->monst_parade_stage) == row[0];
    EXPECT_TRUE(known);
}

// Day 45 of month 1 becomes day 15 of month 2, and the month crossed pays its salary of 100. Day
// 31 stays as it is, and so does day 40 in year 2.
TEST_F(CoreTest, ARunningDayCountBecomesADateOnlyInTheFirstMonthOfYearOne) {
    DO->count_class = 7;
    struct Case {
        Date from;
        Date to;
        int gold;
    };
    const Case cases[] = {
        {{1, 1, 45}, {1, 2, 15}, 100},
        {{1, 1, 31}, {1, 1, 31}, 0},
        {{2, 1, 40}, {2, 1, 40}, 0},
    };
    for (const Case& c : cases) {
        DO->year = c.from.year;
        DO->month = c.from.month;
        DO->date = c.from.date;
        DO->gold = 0;
        FunctionScript::DataClearAdd(*DO, *TO);
        EXPECT_EQ(DO->month, c.to.month) << c.from.date;
        EXPECT_EQ(DO->date, c.to.date) << c.from.date;
        EXPECT_EQ(DO->gold, c.gold) << c.from.date;
    }
}

// From 5/30, one day ends on the shared birthday 6/1 and returns both names joined by a comma. Two
// days end on 6/2 and return nothing, although 6/1 was passed on the way.
TEST_F(CoreTest, OnlyTheLastDaysBirthdaysAreReported) {
    for (int id : {0, 2}) hire(id, id == 0 ? "Hero" : "Bard");
    TO->setTempPlayers(1);
    member(0)->chara.birth_month = 6;
    member(0)->chara.birth_date = 1;
    member(2)->chara.birth_month = 6;
    member(2)->chara.birth_date = 1;
    DO->month = 5;
    DO->date = 30;
    EXPECT_EQ(FunctionScript::DateAddOnly(1, *DO, *TO), "Hero,Bard");
    // The first call moved the date to 6/1, so it is put back before the second.
    DO->month = 5;
    DO->date = 30;
    EXPECT_EQ(FunctionScript::DateAddOnly(2, *DO, *TO), "");
    EXPECT_EQ(member(0)->chara.AGE, 18);
}

TEST_F(CoreTest, DateTextsHolidaysAndSeasons) {
    DO->year = 3;
    DO->month = 12;
    DO->date = 30;
    EXPECT_EQ(FunctionScript::getDateString(*DO, 0), "王国暦3年12月30日");
    EXPECT_EQ(FunctionScript::getDateString(*DO, 1), "K.C.30/12/3");
    // Format 0 is the Japanese form and format 1 puts the day first; a format of 2 gives an empty
    // text, not a default form.
    EXPECT_EQ(FunctionScript::getDateString(*DO, 2), "");
    DO->year = DO->month = DO->date = 1;
    EXPECT_EQ(FunctionScript::getDateString(*DO, 1), "K.C.1/1/1");

    struct Holiday {
        int month, date, index;
    };
    // The first day of a month gives the month minus one, so 12/1 is 11. The year's last day,
    // 12/30, has its own index 12, and ordinary days give -1.
    for (const Holiday h : {Holiday{1, 1, 0}, Holiday{2, 1, 1}, Holiday{12, 1, 11}, Holiday{12, 30, 12},
                            Holiday{12, 29, -1}, Holiday{6, 30, -1}}) {
        DO->month = h.month;
        DO->date = h.date;
        EXPECT_EQ(FunctionScript::getHoliday(*DO), h.index) << h.month << "/" << h.date;
    }
    // Months 0 and 13, outside the calendar, give season 3 like December to February.
    const int seasons[] = {3, 3, 3, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3};  // months 0..13
    for (int month = 0; month <= 13; ++month)
        EXPECT_EQ(FunctionScript::getSeasons(month), seasons[month]) << month;
}

}  // namespace
