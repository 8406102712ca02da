/*
 * Checks the statistics on runs of consecutive numbers: SEQL counts the runs of each length, SEQS
 * the runs of two or more, and LENS gives the longest. The same combinations go through the table,
 * the chart value and the selection filter. The routes agree on ascending numbers but differ in
 * drawn order, where the chart also accepts a step down.
 */
#include "stats/families/sequence_stats.h"

#include "stats/stat_table.h"
#include "stats_test_support.h"

#include <gtest/gtest.h>
#include <map>

using namespace brevant;
using namespace brevant::stats;
using brevant::test::Comb;
using brevant::test::StatsFixture;
using brevant::test::W;

namespace {

// value -> count of a table.
std::map<int, int> Counts(const TStatDrawArray& t) {
    // Keyed by value, so comparisons with the result ignore the row order of the table.
    std::map<int, int> out;
    for (const auto& r : t)
        out[r.Key.Word(1)] = r.Count;
    return out;
}

} // namespace

TEST(SequenceStats, RunsOfSortedCombinations) {
    StatsFixture f;
    struct Case {
        model::TCombRec comb;
        std::map<int, int> lengths; // SEQL: length -> runs of it
        int runs;                   // SEQS
        int longest;                // LENS
    };
    // A number without a neighbour is a run of 1, so length times count adds up to five in each
    // row. Runs of 1 do not count for SEQS, hence 0 beside a longest run of 1.
    const Case cases[] = {
        {Comb(3, 4, 5, 17, 18), {{3, 1}, {2, 1}}, 2, 3},
        {Comb(1, 3, 5, 7, 9), {{1, 5}}, 0, 1},
        {Comb(1, 2, 3, 4, 5), {{5, 1}}, 1, 5},
        {Comb(1, 2, 4, 5, 7), {{2, 2}, {1, 1}}, 2, 2},
        {Comb(1, 5, 6, 7, 8), {{1, 1}, {4, 1}}, 1, 4},
    };
    auto seql = f.Stat("SEQL");
    auto seqs = f.As<TCustomGraphStat>("SEQS");
    auto lens = f.As<TCustomGraphStat>("LENS");
    for (const auto& c : cases) {
        SCOPED_TRACE(model::CombToText(c.comb));
        EXPECT_EQ(Counts(test::CombTable(*seql, c.comb)), c.lengths);
        EXPECT_EQ(test::CombTable(*seqs, c.comb)[0].Key, W(c.runs));
        EXPECT_EQ(test::CombTable(*lens, c.comb)[0].Key, W(c.longest));
        // Ascending numbers: the chart counts the same steps as the table.
        EXPECT_EQ(seqs->CombValue(c.comb, 0, true, 0), c.runs);
        EXPECT_EQ(lens->CombValue(c.comb, 0, true, 0), c.longest);
    }
}

TEST(SequenceStats, DrawnOrderStepsDownwardOnlyOnTheChart) {
    // 12, 11 is a step for the chart value but not for the table.
    StatsFixture f({Comb(12, 11, 20, 30, 5)});
    auto seqs = f.As<TCustomGraphStat>("SEQS");
    auto lens = f.As<TCustomGraphStat>("LENS");
    EXPECT_EQ(seqs->DrawValue(0, 0, false), 1);
    EXPECT_EQ(lens->DrawValue(0, 0, false), 2);
    // The table sees no step up by one, so SEQS records the value 0 and LENS the value 1.
    const auto seqsTable = ComputeWindow(*seqs, 0, 0, false);
    EXPECT_EQ(Counts(seqsTable).at(0), 1);
    EXPECT_EQ(Counts(ComputeWindow(*lens, 0, 0, false)).at(1), 1);
    // Sorted, 11, 12 is a step for both.
    EXPECT_EQ(Counts(ComputeWindow(*seqs, 0, 0, true)).at(1), 1);
}

TEST(SequenceStats, WindowPrefillsAndCounts) {
    StatsFixture f({Comb(3, 4, 5, 17, 18), Comb(1, 3, 5, 7, 9)});
    auto seql = f.Stat("SEQL");
    const auto t = ComputeWindow(*seql, 0, f.High(), false);
    // Lengths 4 and 5 never occurred; their zero rows come from the prefill.
    EXPECT_EQ(Counts(t), (std::map<int, int>{{1, 5}, {2, 1}, {3, 1}, {4, 0}, {5, 0}}));
    EXPECT_EQ(t[t.Find(W(1))].LastDrawNo, 2);
    // Depth counts back from the newest draw, which has depth 1; length 3 was last seen one draw
    // earlier.
    EXPECT_EQ(t[t.Find(W(3))].Depth, 2);
    auto seqs = f.Stat("SEQS");
    EXPECT_EQ(Counts(ComputeWindow(*seqs, 0, f.High(), false)),
              (std::map<int, int>{{0, 1}, {1, 0}, {2, 1}}));
    auto lens = f.Stat("LENS");
    // With the last index before the first no draw is read, which leaves the five prefilled
    // lengths.
    EXPECT_EQ(ComputeWindow(*lens, 0, -1, false).Count(), 5);
}

TEST(SequenceStats, MatchesAnySelectedRunLength) {
    StatsFixture f;
    auto seql = f.Stat("SEQL");
    const auto three = test::Selection({W(3)});
    EXPECT_TRUE(seql->MatchesSelection(Comb(3, 4, 5, 17, 18), three, false, true, 0));
    EXPECT_FALSE(seql->MatchesSelection(Comb(1, 3, 5, 7, 9), three, false, true, 0));
    // The length of the whole run counts: five in a row does not contain a run of 3.
    EXPECT_FALSE(seql->MatchesSelection(Comb(1, 2, 3, 4, 5), three, false, true, 0));
    auto seqs = f.Stat("SEQS");
    const auto none = test::Selection({W(0)});
    EXPECT_TRUE(seqs->MatchesSelection(Comb(1, 3, 5, 7, 9), none, false, true, 0));
    EXPECT_FALSE(seqs->MatchesSelection(Comb(1, 2, 5, 7, 9), none, false, true, 0));
}

TEST(SequenceStats, ALengthTwiceInOneDrawIsOneSighting) {
    // Five runs of 1 in each draw: the count grows by five, the period stays one draw.
    StatsFixture f({Comb(1, 3, 5, 7, 9), Comb(2, 4, 6, 8, 10), Comb(1, 2, 3, 20, 30)});
    auto seql = f.Stat("SEQL");
    const auto t = ComputeWindow(*seql, 0, f.High(), false);
    const auto& one = t[t.Find(W(1))];
    // The first two draws add five each and the third adds two, for 20 and 30: 5 + 5 + 2 = 12.
    EXPECT_EQ(one.Count, 12);
    EXPECT_EQ(one.PeriodMin, 1);
    EXPECT_EQ(one.PeriodMax, 1);
}
