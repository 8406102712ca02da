/*
 * Checks the methods built on the sum of a combination: plain sums, sums within a range, and the
 * change of the sum from one draw to the next. The change methods look at the newest draw of the
 * window, find earlier draws whose sum equals it or lies near it, and count what followed them.
 * Most tests build a tiny archive with chosen sums, compute the table over it, then ask the same
 * method to filter combinations.
 */
#include "stats/families/sum_stats.h"

#include "stats/stat_table.h"
#include "stats_test_support.h"

#include <gtest/gtest.h>

using namespace brevant;
using namespace brevant::stats;
using brevant::test::Comb;
using brevant::test::StatsFixture;
using brevant::test::W;

namespace {

// Combinations with a given sum.
const auto Sum15 = Comb(1, 2, 3, 4, 5);
const auto Sum16 = Comb(1, 2, 3, 4, 6);
const auto Sum50 = Comb(2, 5, 10, 15, 18);
const auto Sum60 = Comb(5, 10, 12, 15, 18);
const auto Sum90 = Comb(5, 10, 20, 25, 30);
const auto Sum95 = Comb(5, 15, 20, 25, 30);
const auto Sum100 = Comb(10, 15, 20, 25, 30);
const auto Sum101 = Comb(10, 15, 20, 25, 31);
const auto Sum117 = Comb(15, 20, 25, 27, 30);
const auto Sum118 = Comb(15, 20, 25, 28, 30);

// One "text xcount" string per row in table order, so a comparison checks the order of the rows as
// well as their counts.
std::vector<std::string> Texts(TCustomStat& stat, const TStatDrawArray& t) {
    std::vector<std::string> out;
    for (const auto& r : t)
        out.push_back(stat.ValueToText(r) + " x" + std::to_string(r.Count));
    return out;
}

std::vector<std::string> Window(StatsFixture& f, const char* code) {
    auto stat = f.Stat(code);
    return Texts(*stat, ComputeWindow(*stat, 0, f.High(), false));
}

} // namespace

TEST(SumStats, PlainSums) {
    StatsFixture f;
    struct Case {
        const char* code;
        model::TCombRec comb;
        int value;
    };
    // S2T3 counts pairs whose sum is also in the combination: 3+8=11 and 11+20=31 give 2, while 1
    // to 5 give 4 through 1+2, 1+3, 1+4 and 2+3. The range methods give 1 inside and 0 outside,
    // with the bound included: the sum 64 is inside for SUM1 (64-136) but outside for SUM2
    // (78-122).
    const Case cases[] = {
        {"SUMS", Comb(3, 11, 20, 27, 35), 96}, {"SUME", Comb(2, 7, 10, 15, 22), 34},
        {"SUMP", Comb(1, 2, 3, 4, 5), 11},     {"S2T3", Comb(3, 8, 11, 20, 31), 2},
        {"S2T3", Comb(1, 2, 3, 4, 5), 4},      {"S2T3", Comb(1, 3, 7, 20, 39), 0},
        {"SUM1", Comb(10, 11, 12, 13, 14), 0}, {"SUM1", Comb(10, 11, 12, 13, 18), 1},
        {"SUM2", Comb(10, 11, 12, 13, 18), 0}, {"SUM3", Comb(35, 36, 37, 38, 39), 0},
    };
    for (const auto& c : cases) {
        auto stat = f.As<TCustomGraphStat>(c.code);
        EXPECT_EQ(stat->CombValue(c.comb, 0, false, 0), c.value) << c.code;
        const auto t = test::CombTable(*stat, c.comb);
        ASSERT_EQ(t.Count(), 1);
        EXPECT_EQ(t[0].Key, W(c.value)) << c.code;
    }
    auto sum1 = f.Stat("SUM1");
    EXPECT_EQ(sum1->ValueToText(test::CombTable(*sum1, Comb(10, 11, 12, 13, 14))[0]), "Остальные");
    EXPECT_EQ(sum1->ValueToText(test::CombTable(*sum1, Comb(10, 11, 12, 13, 18))[0]), "64-136");
    // The key holds just the flag 1, so a table made by SUM1 can be shown by the other range
    // methods, and each puts its own range into the text.
    EXPECT_EQ(f.Stat("SUM2")->ValueToText(test::CombTable(*sum1, Sum100)[0]), "78-122");
    EXPECT_EQ(f.Stat("SUM3")->ValueToText(test::CombTable(*sum1, Sum100)[0]), "71-129");
}

TEST(SumStats, SumsOverAnEmptyWindowShowEveryValue) {
    StatsFixture f;
    auto stat = f.Stat("SUMS");
    // A last index of -1 makes the window empty. The rows still cover the whole range, 185 - 15 +
    // 1 = 171, with zero counts.
    const auto t = ComputeWindow(*stat, 0, -1, false);
    ASSERT_EQ(t.Count(), 171);
    EXPECT_EQ(stat->ValueToText(t[0]), "15");
    EXPECT_EQ(stat->ValueToText(t[170]), "185");
    EXPECT_EQ(SummarizeTable(t).MaxCount, 0);
    EXPECT_EQ(Window(f, "SUMT"), (std::vector<std::string>{"= x0", "+ x0", "- x0"}));
    EXPECT_EQ(Window(f, "SUM1"), (std::vector<std::string>{"Остальные x0", "64-136 x0"}));
}

TEST(SumStats, RangeSelection) {
    StatsFixture f;
    auto stat = f.Stat("SUM1");
    // Sums 64 and 60: the first is exactly the lower bound of SUM1, the second lies below it.
    const auto inside = Comb(10, 11, 12, 13, 18), outside = Comb(10, 11, 12, 13, 14);
    struct Case {
        std::vector<int> selected;
        bool inside, outside;
    };
    const Case cases[] = {
        {{1}, true, false},
        {{0}, false, true},
        {{0, 1}, true, false}, // both selected keeps the inside ones only
        {{}, false, false},    // nothing selected selects nothing
    };
    for (const auto& c : cases) {
        // Filled row by row, because the Selection helper takes an initializer list and the
        // selected values here are in a vector.
        TStatDrawArray sel;
        for (int v : c.selected) {
            TStatValueRec r;
            r.Key = W(v);
            AddValue(sel, r, false);
        }
        EXPECT_EQ(stat->MatchesSelection(inside, sel, false, false, 0), c.inside);
        EXPECT_EQ(stat->MatchesSelection(outside, sel, false, false, 0), c.outside);
    }
}

TEST(SumStats, ExactChangeAfterTheNewestSum) {
    // Newest sum 100. Only draw 2 follows a draw with sum 100.
    StatsFixture f({Sum100, Sum95, Sum101, Sum90, Sum100});
    auto stat = f.Stat("SUMC");
    const auto t = ComputeWindow(*stat, 0, f.High(), false);
    ASSERT_EQ(t.Count(), 1);
    // The key is the pair of the earlier sum and the sum that followed it.
    EXPECT_EQ(t[0].Key, TStatKey::Ints(100, 95));
    EXPECT_EQ(stat->ValueToText(t[0]), "- 05 : 100 - 5 = 95");
    // Depth counts from the newest draw, itself included, back to the hit: draws 5, 4, 3 and 2
    // make 4.
    EXPECT_EQ(t[0].Depth, 4);
    EXPECT_EQ(t[0].LastDrawNo, 2);
    TStatValueRec up;
    // The text is worked out from the two sums in the key alone, so values that never occurred in
    // the archive can be shown too.
    up.Key = TStatKey::Ints(100, 107);
    EXPECT_EQ(stat->ValueToText(up), "+07 : 100 + 7 = 107");
    up.Key = TStatKey::Ints(100, 100);
    EXPECT_EQ(stat->ValueToText(up), "+00 : 100 + 0 = 100");

    // The filter keeps combinations whose sum is a following sum of a selected value.
    const auto sel = test::Selection({TStatKey::Ints(100, 95)});
    stat->LoadDraws(-1, f.High(), false);
    // 1+4+20+30+40 is 95, the following sum in the selected key; the sum 100 is merely its first
    // half and does not match.
    EXPECT_TRUE(stat->MatchesSelection(Comb(1, 4, 20, 30, 40), sel, false, false, f.High()));
    EXPECT_FALSE(stat->MatchesSelection(Sum100, sel, false, false, f.High()));

    // The chart value is the change from the draw before.
    auto graph = f.As<TCustomGraphStat>("SUMC");
    // The first argument is an index, so 1 means draw 2: 95 - 100 = -5. The next draw gives 101 -
    // 95 = 6.
    EXPECT_EQ(graph->DrawValue(1, 1, false), -5);
    EXPECT_EQ(graph->DrawValue(2, 2, false), 6);
    EXPECT_EQ(graph->DrawValue(0, 0, false), 0); // no draw before the first
}

TEST(SumStats, ChangeWithinTheMargin) {
    // Newest sum 100: draw 2 follows a sum of 117 (margin 17), draw 4 one of 118.
    StatsFixture f({Sum117, Sum60, Sum118, Sum50, Sum100});
    auto stat = f.Stat("SUMV");
    // Draw 2 gives 60 - 117 = -57. The change to draw 4, 50 - 118 = -68, is left out because 118
    // is 18 away from the newest sum, one more than the margin.
    EXPECT_EQ(Window(f, "SUMV"), (std::vector<std::string>{"- 57 x1"}));
    TStatValueRec r;
    r.Key = TStatKey::Ints(12);
    EXPECT_EQ(stat->ValueToText(r), "+12");
    r.Key = TStatKey::Ints(0);
    EXPECT_EQ(stat->ValueToText(r), "+00");
    // Filter: the combination's sum minus the newest sum.
    const auto sel = test::Selection({TStatKey::Ints(-57)});
    stat->LoadDraws(-1, f.High(), false);
    // 1+2+10+12+18 is 43, and 43 - 100 = -57. With 19 as the last number the change is -56 and no
    // longer equals the selected key.
    EXPECT_TRUE(stat->MatchesSelection(Comb(1, 2, 10, 12, 18), sel, false, false, f.High()));
    EXPECT_FALSE(stat->MatchesSelection(Comb(1, 2, 10, 12, 19), sel, false, false, f.High()));
}

TEST(SumStats, DirectionAfterTheNewestSum) {
    StatsFixture f({Sum100, Sum95, Sum100, Sum101, Sum100});
    // Draws 2 and 4 follow a sum of 100, one going down and one going up. Draws 3 and 5 follow 95
    // and 101, so their changes are not counted. All three directions have a row even when the
    // count is zero.
    EXPECT_EQ(Window(f, "SUMT"), (std::vector<std::string>{"= x0", "+ x1", "- x1"}));
    auto stat = f.As<TCustomGraphStat>("SUMT");
    // Here the chart value is just the sign of the change: +1 for 100 to 101 and -1 for 100 to 95.
    EXPECT_EQ(stat->DrawValue(3, 3, false), 1);
    EXPECT_EQ(stat->DrawValue(1, 1, false), -1);
    EXPECT_EQ(stat->DrawValue(0, 0, false), 0);
    const auto sel = test::Selection({TStatKey::Ints(0)});
    // The combination is compared with the newest sum, 100: an equal sum has direction 0, and 101
    // has direction 1.
    EXPECT_TRUE(stat->MatchesSelection(Sum100, sel, false, false, f.High()));
    EXPECT_FALSE(stat->MatchesSelection(Sum101, sel, false, false, f.High()));
    EXPECT_TRUE(stat->MatchesSelection(Sum101, test::Selection({TStatKey::Ints(1)}), false, false,
                                       f.High()));
}

// The first draw has no predecessor. Taking the all-zero record for it would count a change of
// +16 here, because the newest sum (15) lies within the margin of 0.
TEST(SumStats, FirstDrawNeverCounts) {
    StatsFixture f({Sum16, Sum15});
    EXPECT_EQ(Window(f, "SUMV"), (std::vector<std::string>{"- 01 x1"}));
    // Two equal sums give one hit, for draw 2. Draw 1 has nothing before it and adds none.
    StatsFixture zero({Sum100, Sum100});
    EXPECT_EQ(Window(zero, "SUMC"), (std::vector<std::string>{"+00 : 100 + 0 = 100 x1"}));
    EXPECT_EQ(Window(zero, "SUMT"), (std::vector<std::string>{"= x1", "+ x0", "- x0"}));
}

// The change methods follow the window's newest draw, not the archive's.
TEST(SumStats, WindowEndDecidesTheCondition) {
    StatsFixture f({Sum100, Sum95, Sum90, Sum100, Sum101});
    auto stat = f.Stat("SUMC");
    // Draw 5 also follows a sum of 100 but lies after the window, so it is not counted. Had the
    // archive's newest sum, 101, set the condition, the table would be empty, since no draw
    // follows a 101.
    const auto t = ComputeWindow(*stat, 0, 3, false); // newest of the window: sum 100
    ASSERT_EQ(t.Count(), 1);
    EXPECT_EQ(t[0].Key, TStatKey::Ints(100, 95));
    // The next time a sum of 100 was followed: draw 5 (sum 101).
    EXPECT_EQ(stat->FindNextDraw(t[0], 2, false, 3), -1);
    TStatValueRec r;
    r.Key = TStatKey::Ints(100, 101);
    // The search goes past the end of the window and returns the draw's number, not its index:
    // draw 5 is at index 4.
    EXPECT_EQ(stat->FindNextDraw(r, 2, false, 3), 5);
    EXPECT_EQ(stat->FindNextDraw(r, 99, false, 3), -1); // beyond the archive
}
