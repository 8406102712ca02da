// The fixed-point columns of a statistics row keep their number of decimals for values far
// below their last digit, as a long window or a large archive makes them.

#include "stats/stat_table.h"

#include <gtest/gtest.h>

using namespace brevant::stats;

TEST(StatRowFixed, TinyValuesKeepTheirDecimals) {
    TStatValueRec rec;
    rec.Count = 1;
    rec.Depth = 1;
    rec.LastDrawNo = 100;
    TStatRowContext ctx;
    ctx.DrawCount = 1;
    ctx.Summary.Total = 1;
    ctx.Summary.MaxDepth = 200000; // depth 1 is 0.0005 %
    ctx.Cdl.Level = 0.0001L;       // weight 0.0001
    ctx.Cdl.Deviation = 0;
    const auto t = StatRowTexts("1", rec, -1, ctx);
    EXPECT_EQ(t[scDepthPercent], "0.00");
    EXPECT_EQ(t[scWeight], "0.00");
    EXPECT_EQ(t[scCountPercent], "100.00000");
    ctx.Summary.MaxDepth = 3;
    ctx.Cdl.Level = -1;
    const auto u = StatRowTexts("1", rec, -1, ctx);
    EXPECT_EQ(u[scDepthPercent], "33.33");
    EXPECT_EQ(u[scWeight], "-1.00");
}
