#include "model/dates.h"

#include "util/error.h"

#include <gtest/gtest.h>

using namespace brevant;
using namespace brevant::model;

TEST(Dates, DrawTexts) {
    EXPECT_EQ(DateToDrawText({2021, 1, 5}), "5-Jan-21");
    EXPECT_EQ(DateToDrawText({1999, 12, 31}), "31-Dec-99");
    EXPECT_EQ(DateToDrawText({}), "");
    EXPECT_EQ(DrawTextToDate("5-Jan-21"), (TDate{2021, 1, 5}));
    EXPECT_EQ(DrawTextToDate("  05-JAN-21 "), (TDate{2021, 1, 5}));
    EXPECT_EQ(DrawTextToDate("4-Feb-92"), (TDate{1992, 2, 4})); // the public archive starts in 1992
    EXPECT_EQ(DrawTextToDate("1-Jan-98"), (TDate{1998, 1, 1}));
    EXPECT_TRUE(DrawTextToDate("").IsEmpty());
    for (const char* bad : {"5-Foo-21", "31-Feb-21", "x-Jan-21", "Jan", "5-Jan-2x"})
        EXPECT_THROW(DrawTextToDate(bad), Error) << bad;
}

TEST(Dates, TwoDigitYearWindow) {
    // [current − 79, current + 20]
    struct Case {
        int yy, current, expected;
    } cases[] = {{92, 2026, 1992}, {21, 2026, 2021}, {46, 2026, 2046}, {47, 2026, 1947},
                 {97, 2026, 1997}, {0, 2026, 2000},  {99, 2080, 2099}, {1, 2090, 2101}};
    for (const auto& c : cases)
        EXPECT_EQ(ExpandTwoDigitYear(c.yy, c.current), c.expected) << c.yy << " in " << c.current;
}

TEST(Dates, IntegersAndArithmetic) {
    EXPECT_EQ(DateToInt({2021, 1, 5}), 20210105);
    EXPECT_EQ(IntToDate(20210105), (TDate{2021, 1, 5}));
    EXPECT_EQ(AddDays({2020, 2, 28}, 2), (TDate{2020, 3, 1}));
    EXPECT_EQ(AddDays({1999, 12, 31}, 1), (TDate{2000, 1, 1}));
    EXPECT_FALSE(IsValidDate({2021, 2, 29}));
}
