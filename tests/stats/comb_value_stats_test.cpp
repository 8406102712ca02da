/*
 * Checks the statistics whose values are groups of two to four numbers from one draw. KNM codes
 * take every group in draw order, KNS codes take neighbours, and KNP codes take the one group that
 * begins at a fixed position. A key holds one number per word, so the order of the numbers matters
 * and depends on whether the draw is read sorted. The tests go from the rows of one draw through
 * the list entries and the selection filter to FindNextDraw, which is held against a plain scan
 * built on EvaluateDraw.
 */
#include "stats/families/comb_value_stats.h"

#include "stats/prefetch.h"
#include "stats/stat_table.h"
#include "stats_test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace brevant;
using namespace brevant::stats;
using brevant::test::Comb;
using brevant::test::StatsFixture;

namespace {

using Rows = std::vector<std::string>;

// The texts of what one draw adds.
Rows OneDraw(StatsFixture& f, const char* code, int index, bool sorted) {
    // A count is written out only above 1, so a group added twice would show as " x2" and fail the
    // comparison.
    auto stat = f.Stat(code);
    TStatDrawArray t;
    TStatState state;
    TLastValueArray lastValues;
    stat->EvaluateDraw(index, index, sorted, t, state, lastValues);
    Rows out;
    for (const auto& r : t)
        out.push_back(stat->ValueToText(r) + (r.Count > 1 ? " x" + std::to_string(r.Count) : ""));
    return out;
}

// Words not given stay zero, so a pair never equals a triple that begins with the same two
// numbers.
TStatKey Key(int a, int b, int c = 0, int d = 0) {
    return TStatKey::Words(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b),
                           static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(d));
}

} // namespace

TEST(CombValueStats, GroupsOfASortedDraw) {
    // Sorted, the draw is 2, 7, 19, 33, 38. The numbers are given out of order so that sorted and
    // drawn reading give different groups.
    StatsFixture f({Comb(33, 7, 38, 2, 19)});
    EXPECT_EQ(OneDraw(f, "KNM2", 0, true), (Rows{"2:7", "2:19", "2:33", "2:38", "7:19", "7:33",
                                                 "7:38", "19:33", "19:38", "33:38"}));
    EXPECT_EQ(OneDraw(f, "KNM3", 0, true).size(), 10u);
    EXPECT_EQ(OneDraw(f, "KNM4", 0, true),
              (Rows{"2:7:19:33", "2:7:19:38", "2:7:33:38", "2:19:33:38", "7:19:33:38"}));
    EXPECT_EQ(OneDraw(f, "KNS2", 0, true), (Rows{"2:7", "7:19", "19:33", "33:38"}));
    EXPECT_EQ(OneDraw(f, "KNS3", 0, true), (Rows{"2:7:19", "7:19:33", "19:33:38"}));
    EXPECT_EQ(OneDraw(f, "KNS4", 0, true), (Rows{"2:7:19:33", "7:19:33:38"}));
    // The first digit is the size of the group and the second its starting position, counted from
    // 1: KNP23 takes two numbers from the third on, 19 and 33.
    EXPECT_EQ(OneDraw(f, "KNP23", 0, true), (Rows{"19:33"}));
    EXPECT_EQ(OneDraw(f, "KNP31", 0, true), (Rows{"2:7:19"}));
    EXPECT_EQ(OneDraw(f, "KNP42", 0, true), (Rows{"7:19:33:38"}));
    // Drawn order gives other values: 33:7 is not 7:33.
    EXPECT_EQ(OneDraw(f, "KNS2", 0, false), (Rows{"33:7", "7:38", "38:2", "2:19"}));
    EXPECT_EQ(OneDraw(f, "KNP21", 0, false), (Rows{"33:7"}));
}

TEST(CombValueStats, ListedEntries) {
    StatsFixture f;
    std::vector<std::string> codes;
    // Walks on from KNM2 to the first code of another family, so the check covers the order of the
    // entries and that they stand together, not just that they exist.
    for (int i = f.Entry("KNM2"); i < f.List().Count(); ++i) {
        const std::string code = f.List().Items(i).Code();
        if (code.rfind("KN", 0) != 0) break;
        codes.push_back(code);
    }
    // A group has to fit into five numbers, so starting positions end at 6 minus its size: 4 for
    // pairs, 3 for triples, 2 for fours.
    EXPECT_EQ(codes, (std::vector<std::string>{"KNM2", "KNM3", "KNM4", "KNS2", "KNS3", "KNS4",
                                               "KNP21", "KNP22", "KNP23", "KNP24", "KNP31", "KNP32",
                                               "KNP33", "KNP41", "KNP42"}));
    EXPECT_EQ(f.List().FindCode("KNO2"), -1);
    const TStatMethod& knp23 = f.List().Items(f.Entry("KNP23"));
    EXPECT_EQ(knp23.Name(), "Сочетания из 2-х чисел тиража начиная с 3 позиции");
    EXPECT_EQ(knp23.StatClass->HelpKey(3), "KNP2");
    EXPECT_EQ(f.List().DisplayName(f.Entry("KNM3"), true),
              "{ num } Сочетания из 3 чисел по всем числам тиража [ S ]");
    EXPECT_EQ(f.List().Items(f.Entry("KNS4")).Name(), "Сочетания из 4 соседних чисел тиража");
    EXPECT_FALSE(f.List().Items(f.Entry("KNM2")).AcceptsValueList());
    EXPECT_FALSE(f.List().HasFullSet(f.Entry("KNM2")));
}

TEST(CombValueStats, SortedRunsAreNotOfferedButWork) {
    StatsFixture f({Comb(33, 7, 38, 2, 19)});
    EXPECT_FALSE(TstCombValSort2::Info.IsAvailable);
    EXPECT_EQ(TstCombValSort3::Info.Flags(), 0);
    // Made straight from the class information, because the list does not offer this stat and it
    // can't be fetched by code.
    auto stat = TstCombValSort2::Info.Create(f.List(), 0);
    TStatDrawArray t;
    TStatState state;
    TLastValueArray lastValues;
    // Evaluated with sorted off, and the rows still come in ascending order: the class sorts the
    // numbers itself, whatever the flag says.
    stat->EvaluateDraw(0, 0, false, t, state, lastValues);
    ASSERT_EQ(t.Count(), 4);
    EXPECT_EQ(stat->ValueToText(t[0]), "2:7");
    EXPECT_EQ(stat->ValueToText(t[3]), "33:38");
}

TEST(CombValueStats, APairKeepsEveryCombinationHoldingBoth) {
    StatsFixture f({Comb(2, 7, 19, 33, 38)});
    auto knm2 = f.Stat("KNM2");
    const auto pair = test::Selection({Key(7, 19)});
    int matched = 0;
    bool allHoldBoth = true;
    ForEachComb([&](const model::TCombRec& c) {
        if (!knm2->MatchesSelection(c, pair, false, true, 0)) return;
        ++matched;
        // Collected in a flag and checked once after the loop, so a failure does not print a
        // message for each combination.
        allHoldBoth &= model::CombHasNumber(c, 7) && model::CombHasNumber(c, 19);
    });
    EXPECT_EQ(matched, 7770); // C(37, 3): the other three numbers
    EXPECT_TRUE(allHoldBoth);
    // Adjacent pairs and a position want the pair in their places.
    auto kns2 = f.Stat("KNS2");
    // 7 and 19 are neighbours here at positions 2 and 3, which suits KNS2 and KNP22 alike. Below,
    // the 8 between them breaks the KNS2 match, and a pair at positions 1 and 2 is in the wrong
    // place for KNP22.
    EXPECT_TRUE(kns2->MatchesSelection(Comb(1, 7, 19, 20, 30), pair, false, true, 0));
    EXPECT_FALSE(kns2->MatchesSelection(Comb(7, 8, 19, 20, 30), pair, false, true, 0));
    auto knp22 = f.Stat("KNP22");
    EXPECT_TRUE(knp22->MatchesSelection(Comb(1, 7, 19, 20, 30), pair, false, true, 0));
    EXPECT_FALSE(knp22->MatchesSelection(Comb(7, 19, 20, 21, 30), pair, false, true, 0));
    auto knm4 = f.Stat("KNM4");
    EXPECT_TRUE(knm4->MatchesSelection(Comb(1, 2, 7, 19, 33), test::Selection({Key(2, 7, 19, 33)}),
                                       false, true, 0));
}

TEST(CombValueStats, NextDrawsAreThoseOfAPlainScan) {
    // A small archive where pairs come back at varied distances.
    std::vector<model::TCombRec> combs;
    // The fixed seed gives the same archive on every run. The unsigned arithmetic wraps by
    // definition, so the sequence does not depend on the platform.
    std::uint32_t x = 7;
    for (int n = 0; n < 80; ++n) {
        model::TCombRec c;
        for (int i = 0; i < 5;) {
            x = x * 1103515245u + 12345u;
            const auto v = static_cast<std::uint8_t>((x >> 16) % 12 + 1);
            // The position advances only when the number is new, so the loop goes on drawing until
            // five different ones are in place.
            if (!model::CombHasNumber(c, v)) c[i++] = v;
        }
        combs.push_back(c);
    }
    StatsFixture f;
    // Draw numbers start at 500, well away from the indexes 0..79, so an index returned in place
    // of a draw number would not pass.
    for (int i = 0; i < 80; ++i)
        f.Draws().push_back(test::Draw(500 + i, combs[static_cast<std::size_t>(i)]));
    for (const char* code : {"KNM2", "KNS3", "KNP32"}) {
        for (bool sorted : {false, true}) {
            auto stat = f.Stat(code);
            const int last = 60;
            const auto window = ComputeWindow(*stat, 30, last, sorted);
            // Rows asked in table order, from high and from low starting points alike.
            for (const auto& r : window) {
                // The starting points lie before, inside and after the window 30..60. 79 is the
                // last draw, and 80 is past the end, where the scan finds nothing and -1 is
                // expected.
                for (int from : {75, 31, 62, 0, 79, 80}) {
                    int expected = -1;
                    for (int i = from; i <= f.High() && expected < 0; ++i) {
                        TStatDrawArray one;
                        TStatState state;
                        TLastValueArray lastValues;
                        // The table is new for each draw, so a hit in it means that draw i itself
                        // holds the key, and its LastDrawNo is the number of that draw.
                        stat->EvaluateDraw(i, last, sorted, one, state, lastValues);
                        const int pos = one.Find(r.Key);
                        if (pos >= 0) expected = one[pos].LastDrawNo;
                    }
                    ASSERT_EQ(stat->FindNextDraw(r, from, sorted, last), expected)
                        << code << " " << stat->ValueToText(r) << " from " << from;
                }
            }
        }
    }
}
