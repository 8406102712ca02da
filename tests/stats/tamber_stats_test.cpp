/*
 * Checks the Tamber methods, which reduce five numbers to one by taking differences of neighbours
 * again and again. The number is first tested directly in its three modes, then through two
 * methods that chart it for a combination. The last tests cover the filter-only method, which
 * derives candidate numbers from the newest draw of the window and marks those that came up in the
 * draw after it.
 */
#include "stats/families/tamber_stats.h"

#include "stats/stat_table.h"
#include "stats_test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace brevant;
using namespace brevant::stats;
using brevant::test::Comb;
using brevant::test::StatsFixture;
using brevant::test::W;

namespace {

using Rows = std::vector<std::string>;

Rows Texts(TCustomStat& stat, const TStatDrawArray& t) {
    Rows out;
    for (const auto& r : t)
        out.push_back(stat.ValueToText(r) + " x" + std::to_string(r.Count));
    return out;
}

} // namespace

// Absolute differences are taken until two values a and b remain, and d is their difference. Mode
// 0 returns d. Mode 1 returns a + b when d is 0 or 1, so 1, 2 gives 3 and 1, 1 gives 2, while 0, 5
// stays 5. Mode 2 returns the same values here but also marks the result when d is 1; d = 0 leaves
// it unmarked.
TEST(TamberStats, CharacteristicNumberInThreeModes) {
    struct Case {
        model::TCombRec comb;
        int mode0, mode1, mode2;
        bool marked; // mode 2 gave the pair (1, sum)
    };
    const Case cases[] = {
        // 1, 2, 4, 8 → 1, 2, 4 → 1, 2 → d = 1.
        {Comb(1, 2, 4, 8, 16), 1, 3, 3, true},
        // 8, 9, 7, 8 → 1, 2, 1 → 1, 1 → d = 0.
        {Comb(3, 11, 20, 27, 35), 0, 2, 2, false},
        // 1, 1, 1, 6 → 0, 0, 5 → 0, 5 → d = 5.
        {Comb(1, 2, 3, 4, 10), 5, 5, 5, false},
        // 1, 1, 1, 2 → 0, 0, 1 → 0, 1 → d = 1, a + b = 1.
        {Comb(1, 2, 3, 4, 6), 1, 1, 1, true},
        // Drawn order: 6, 1, 1, 1 → 5, 0, 0 → 5, 0 → d = 5.
        {Comb(10, 4, 3, 2, 1), 5, 5, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(model::CombToText(c.comb));
        EXPECT_EQ(TamberNumber(c.comb.Numbers, 0).Value, c.mode0);
        EXPECT_EQ(TamberNumber(c.comb.Numbers, 1).Value, c.mode1);
        const TTamberValue m2 = TamberNumber(c.comb.Numbers, 2);
        EXPECT_EQ(m2.Value, c.mode2);
        EXPECT_EQ(m2.Marked, c.marked);
    }
}

TEST(TamberStats, CountingMethodsAreChartsOverTheFullSet) {
    StatsFixture f;
    auto hct1 = f.As<TCustomGraphStat>("HCT1");
    auto hct2 = f.As<TCustomGraphStat>("HCT2");
    EXPECT_EQ(hct1->CombValue(Comb(1, 2, 4, 8, 16), 0, true, 0), 1);
    EXPECT_EQ(hct2->CombValue(Comb(1, 2, 4, 8, 16), 0, true, 0), 3);
    // The key is the plain single word 3, without the mark that mode 2 would add for this
    // combination.
    EXPECT_EQ(test::CombTable(*hct2, Comb(1, 2, 4, 8, 16))[0].Key, W(3));
    EXPECT_TRUE(
        hct2->MatchesSelection(Comb(1, 2, 4, 8, 16), test::Selection({W(3)}), false, true, 0));
    EXPECT_FALSE(
        hct1->MatchesSelection(Comb(1, 2, 4, 8, 16), test::Selection({W(3)}), false, true, 0));
    EXPECT_EQ(f.List().DisplayName(f.Entry("HCT2"), true),
              "{ tmb } Число Tamber 2 (разность + сложение, если {0,1}) [ SNG ]");
    EXPECT_EQ(f.List().DisplayName(f.Entry("HCT3"), true),
              "{ tmb } Числа Tamber 3 (динамический, только фильтр) [ SD ]");
    // Without a full set the method has no values for a single combination, so its table below is
    // empty.
    EXPECT_FALSE(f.List().HasFullSet(f.Entry("HCT3")));
    // No full-set values for the filter-only method.
    EXPECT_EQ(test::CombTable(*f.Stat("HCT3"), Comb(1, 2, 4, 8, 16)).Count(), 0);
}

TEST(TamberStats, CandidatesComeFromTheNewestDrawOnly) {
    struct Case {
        model::TCombRec newest;
        Rows rows;
    };
    // The number itself comes first, then its multiples counted down and stopping before the
    // number is repeated. Counting starts at the square when that is above 38, else at the cube: 7
    // starts at 49, 5 at 125 because 25 is too small, and 3 at 27. For 3 this means that 30, 33,
    // 36 and 39 are not candidates.
    const Case cases[] = {
        // 5: then 125 counted down by 5, the values above 39 skipped.
        {Comb(1, 2, 3, 4, 10), {"5 x0", "35 x0", "30 x0", "25 x0", "20 x0", "15 x0", "10 x0"}},
        // 7: 49 > 38, so 49 counted down by 7.
        {Comb(1, 2, 3, 4, 12), {"7 x0", "35 x0", "28 x0", "21 x0", "14 x0"}},
        // The pair (1, 1): only 1.
        {Comb(1, 2, 3, 4, 6), {"1 (1) x0"}},
        // The pair (1, 3): 3, then 27, 24, ..., 6.
        {Comb(1, 2, 4, 8, 16),
         {"3 (1) x0", "27 x0", "24 x0", "21 x0", "18 x0", "15 x0", "12 x0", "9 x0", "6 x0"}},
    };
    for (const auto& c : cases) {
        // Many draws before the newest change nothing.
        StatsFixture f(
            {Comb(5, 6, 7, 8, 9), Comb(10, 4, 3, 2, 1), Comb(20, 21, 30, 31, 39), c.newest});
        auto stat = f.Stat("HCT3");
        SCOPED_TRACE(model::CombToText(c.newest));
        // The counts are all zero because no draw follows the newest one, so there is nothing to
        // compare the candidates with.
        EXPECT_EQ(Texts(*stat, ComputeWindow(*stat, 0, f.High(), true)), c.rows);
    }
}

TEST(TamberStats, ShiftedWindowMarksTheCandidatesThatCameUp) {
    // The window ends at the draw with number 5; the draw after it holds 35 and 10.
    StatsFixture f({Comb(30, 31, 32, 33, 34), Comb(1, 2, 3, 4, 10), Comb(35, 10, 11, 12, 13)});
    auto stat = f.Stat("HCT3");
    // Index 1 is draw 2, whose number is 5. Draw 3 lies outside the window and is used just to
    // mark candidates: 35 and 10 get a count of 1.
    const auto t = ComputeWindow(*stat, 0, 1, false);
    EXPECT_EQ(Texts(*stat, t),
              (Rows{"5 x0", "35 x1", "30 x0", "25 x0", "20 x0", "15 x0", "10 x1"}));
    // The row refers to the draw that produced the candidates, the newest of the window, so the
    // depth is 1.
    EXPECT_EQ(t[0].Depth, 1);
    EXPECT_EQ(t[0].LastDrawNo, 2);

    const auto sel = test::Selection({W(35)});
    // A combination passes when it contains the selected number; its other numbers and its own sum
    // play no part.
    EXPECT_TRUE(stat->MatchesSelection(Comb(1, 2, 3, 4, 35), sel, false, false, 1));
    EXPECT_FALSE(stat->MatchesSelection(Comb(1, 2, 3, 4, 36), sel, false, false, 1));
    // A marked key is selected by its number.
    const auto pair = test::Selection({TStatKey::Words(3, 1, 0, 2)});
    EXPECT_TRUE(stat->MatchesSelection(Comb(3, 5, 7, 9, 11), pair, false, false, 1));
}
