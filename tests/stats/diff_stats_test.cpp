/*
 * Checks the statistics built on the absolute differences between neighbouring numbers of a draw,
 * four for each draw, and on its spread. The single-value stats give the largest difference, the
 * highest less the lowest number, or how often the commonest difference occurs; the others list
 * differences, their counts or runs of them. DrawValues evaluates one combination in a fixture of
 * its own, while ComputeWindow is used where pre-filled rows or periods between draws matter.
 * Sorted and drawn order can give different differences, so the cases state which one they use.
 */
#include "stats/families/diff_stats.h"

#include "stats/stat_table.h"
#include "stats_test_support.h"

#include <gtest/gtest.h>

using namespace brevant;
using namespace brevant::stats;
using brevant::test::Comb;
using brevant::test::StatsFixture;
using brevant::test::W;

namespace {

using VT = std::vector<std::pair<std::string, int>>;

VT Texts(const TCustomStat& stat, const TStatDrawArray& t) {
    VT out;
    for (const auto& r : t)
        out.emplace_back(stat.ValueToText(r), r.Count);
    return out;
}

// The values one draw adds (no pre-filled rows), in the order it adds them.
VT DrawValues(const char* code, const model::TCombRec& comb, bool sorted) {
    // Each call gets its own archive of one draw, so index 0 is both the draw evaluated and the
    // last one, and the cases cannot affect each other.
    StatsFixture f({comb});
    auto stat = f.Stat(code);
    TStatDrawArray t;
    TStatState state;
    TLastValueArray last;
    stat->EvaluateDraw(0, 0, sorted, t, state, last);
    return Texts(*stat, t);
}

} // namespace

TEST(DiffStats, ValuesOfOneDraw) {
    struct Case {
        const char* code;
        model::TCombRec comb;
        bool sorted;
        VT values;
    };
    const auto c12345 = Comb(1, 2, 3, 4, 5);
    // Drawn as 30, 2, 17, 5, 39 the differences are 28, 15, 12, 34; sorted as 2, 5, 17, 30, 39
    // they are 3, 12, 13, 9. That is why DIFM changes from 34 to 13. DIFD gives 39 - 2 = 37, the
    // spread, which does not depend on the order.
    const Case cases[] = {
        {"DIFA", c12345, false, {{"1", 4}}},
        {"DIFM", c12345, false, {{"1", 1}}},
        {"DIFD", c12345, false, {{"4", 1}}},
        {"DIFO", c12345, false, {{"1 x 4", 1}}},
        {"DIFK", c12345, false, {{"4", 1}}},
        {"KDS2", c12345, false, {{"1:1", 3}}},
        {"KDS3", c12345, false, {{"1:1:1", 2}}},
        {"KDS4", c12345, false, {{"1:1:1:1", 1}}},
        // Drawn order against sorted order.
        {"DIFA", Comb(30, 2, 17, 5, 39), false, {{"28", 1}, {"15", 1}, {"12", 1}, {"34", 1}}},
        {"DIFA", Comb(30, 2, 17, 5, 39), true, {{"3", 1}, {"12", 1}, {"13", 1}, {"9", 1}}},
        {"DIFM", Comb(30, 2, 17, 5, 39), false, {{"34", 1}}},
        {"DIFM", Comb(30, 2, 17, 5, 39), true, {{"13", 1}}},
        {"DIFD", Comb(30, 2, 17, 5, 39), false, {{"37", 1}}},
        {"KDS2", Comb(30, 2, 17, 5, 39), false, {{"28:15", 1}, {"15:12", 1}, {"12:34", 1}}},
        {"KDS3", Comb(3, 10, 11, 23, 24), true, {{"7:1:12", 1}, {"1:12:1", 1}}},
        {"KDS4", Comb(3, 10, 11, 23, 24), true, {{"7:1:12:1", 1}}},
        // Differences 3, 3, 7, 3: the distinct ones in order of first appearance.
        {"DIFO", Comb(1, 4, 7, 14, 17), false, {{"3 x 3", 1}, {"7 x 1", 1}}},
        {"DIFK", Comb(1, 4, 7, 14, 17), false, {{"3", 1}}},
        {"DIFO",
         Comb(1, 3, 6, 10, 15),
         false,
         {{"2 x 1", 1}, {"3 x 1", 1}, {"4 x 1", 1}, {"5 x 1", 1}}},
        {"DIFK", Comb(1, 3, 6, 10, 15), false, {{"1", 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrawValues(c.code, c.comb, c.sorted), c.values)
            << c.code << " " << model::CombToText(c.comb);
}

TEST(DiffStats, FullSetEvaluation) {
    StatsFixture f;
    // The differences are 3, 3, 7, 3, which gives every value expected below.
    const auto comb = Comb(1, 4, 7, 14, 17);
    EXPECT_EQ(Texts(*f.Stat("DIFA"), test::CombTable(*f.Stat("DIFA"), comb)),
              (VT{{"3", 3}, {"7", 1}}));
    EXPECT_EQ(Texts(*f.Stat("DIFO"), test::CombTable(*f.Stat("DIFO"), comb)),
              (VT{{"3 x 3", 1}, {"7 x 1", 1}}));
    // The runs of differences have no full-set comparison.
    for (const char* code : {"KDS2", "KDS3", "KDS4"}) {
        EXPECT_TRUE(test::CombTable(*f.Stat(code), comb).IsEmpty()) << code;
        EXPECT_FALSE(f.List().HasFullSet(f.Entry(code))) << code;
    }
    // The largest difference is 7, the spread is 17 - 1 = 16, and the commonest difference, 3,
    // occurs three times.
    EXPECT_EQ(f.As<TCustomGraphStat>("DIFM")->CombValue(comb, 0, false, 0), 7);
    EXPECT_EQ(f.As<TCustomGraphStat>("DIFD")->CombValue(comb, 0, false, 0), 16);
    EXPECT_EQ(f.As<TCustomGraphStat>("DIFK")->CombValue(comb, 0, false, 0), 3);
}

TEST(DiffStats, PrefilledValues) {
    StatsFixture f({Comb(1, 2, 3, 4, 5)});
    struct Case {
        const char* code;
        int low, high; // Key[1] of the pre-filled rows; high < low for none
    };
    // Differences end at 38 because the numbers run from 1 to 39, and DIFK ends at 4 because a
    // draw has only four differences. A range of 1 to 0 stands for no rows, as 0 - 1 + 1 = 0.
    const Case cases[] = {
        {"DIFA", 1, 38}, {"DIFM", 1, 38}, {"DIFD", 1, 38}, {"DIFK", 1, 4},
        {"DIFO", 1, 0},  {"KDS2", 1, 0},  {"KDS4", 1, 0},
    };
    for (const auto& c : cases) {
        TStatDrawArray t;
        f.Stat(c.code)->FillAllValues(0, t);
        ASSERT_EQ(t.Count(), std::max(0, c.high - c.low + 1)) << c.code;
        for (int i = 0; i < t.Count(); ++i) {
            EXPECT_EQ(t[i].Key, W(c.low + i)) << c.code;
            EXPECT_EQ(t[i].Count, 0);
        }
    }
    // No five different numbers spread less than 4: the rows 1..3 of DIFD stay at zero.
    const auto t = ComputeWindow(*f.Stat("DIFD"), 0, 0, false);
    // The result of Find is used as an index unchecked. This holds because the window contains the
    // pre-filled rows 1..38 even for values that no draw reached.
    for (int v : {1, 2, 3})
        EXPECT_EQ(t[t.Find(W(v))].Count, 0);
    EXPECT_EQ(t[t.Find(W(4))].Count, 1);
}

// A draw with several values updates the periods with its first one only (DIFA, KDS2, KDS3);
// DIFO updates them with every pair.
TEST(DiffStats, OnlyTheFirstValueKeepsHistory) {
    // Differences 1, 2, 3, 4 in draws 1 and 4; draws 2 and 3 have others.
    StatsFixture f({Comb(1, 2, 4, 7, 11), Comb(1, 11, 21, 31, 39), Comb(1, 11, 21, 31, 39),
                    Comb(1, 2, 4, 7, 11)});
    const auto difa = ComputeWindow(*f.Stat("DIFA"), 0, 3, false);
    const auto& d1 = difa[difa.Find(W(1))];
    EXPECT_EQ(d1.Count, 2);
    EXPECT_EQ(d1.PeriodMin, 3);
    EXPECT_EQ(d1.PeriodMax, 3);
    const auto& d2 = difa[difa.Find(W(2))];
    EXPECT_EQ(d2.Count, 2);
    EXPECT_EQ(d2.Depth, 1);
    // Count and last draw follow a later value of the draw as well; only its periods are left
    // alone.
    EXPECT_EQ(d2.LastDrawNo, 4);
    EXPECT_EQ(d2.PeriodMin, 0); // seen twice, but never as the first value of a draw
    const auto difo = ComputeWindow(*f.Stat("DIFO"), 0, 3, false);
    // 4 x 1 is the last pair its draw adds and still has the period 3, unlike the later values of
    // DIFA.
    EXPECT_EQ(difo[difo.Find(TStatKey::Words(4, 1))].PeriodMin, 3);
    const auto kds2 = ComputeWindow(*f.Stat("KDS2"), 0, 3, false);
    // The draw gives the pairs 1:2, 2:3 and 3:4. Only 1:2 comes first, so it has a period, while
    // 2:3 is counted twice without one.
    EXPECT_EQ(kds2[kds2.Find(TStatKey::Words(1, 2))].PeriodMin, 3);
    EXPECT_EQ(kds2[kds2.Find(TStatKey::Words(2, 3))].PeriodMin, 0);
    EXPECT_EQ(kds2[kds2.Find(TStatKey::Words(2, 3))].Count, 2);
}

TEST(DiffStats, MatchesSelection) {
    StatsFixture f;
    struct Case {
        const char* code;
        std::vector<TStatKey> selected;
        model::TCombRec comb;
        bool match;
    };
    // Words left out are zero and take part in the comparison: 3:3:7 does not match the run
    // 3:3:7:3.
    const auto k = [](int a, int b, int c = 0, int d = 0) {
        return TStatKey::Words(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b),
                               static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(d));
    };
    // For 1, 4, 7, 14, 17 the pairs of neighbouring differences are 3:3, 3:7 and 7:3, so KDS2
    // finds both 3:7 and 7:3. DIFO needs difference and count to agree: it has 7 x 1 and 3 x 3,
    // but no 3 x 1.
    const Case cases[] = {
        {"DIFA", {W(7)}, Comb(1, 4, 7, 14, 17), true},
        {"DIFA", {W(5), W(6)}, Comb(1, 4, 7, 14, 17), false},
        {"DIFM", {W(7)}, Comb(1, 4, 7, 14, 17), true},
        {"DIFM", {W(3)}, Comb(1, 4, 7, 14, 17), false},
        {"DIFD", {W(16)}, Comb(1, 4, 7, 14, 17), true},
        {"DIFK", {W(3)}, Comb(1, 4, 7, 14, 17), true},
        {"DIFK", {W(1), W(2)}, Comb(1, 4, 7, 14, 17), false},
        {"DIFO", {k(7, 1)}, Comb(1, 4, 7, 14, 17), true},
        {"DIFO", {k(3, 1)}, Comb(1, 4, 7, 14, 17), false}, // 3 occurs three times, not once
        {"KDS2", {k(3, 7)}, Comb(1, 4, 7, 14, 17), true},
        {"KDS2", {k(7, 3)}, Comb(1, 4, 7, 14, 17), true},
        {"KDS2", {k(3, 7, 3)}, Comb(1, 4, 7, 14, 17), false}, // the whole key counts
        {"KDS3", {k(3, 7, 3)}, Comb(1, 4, 7, 14, 17), true},
        {"KDS4", {k(3, 3, 7, 3)}, Comb(1, 4, 7, 14, 17), true},
        {"KDS4", {k(3, 3, 7)}, Comb(1, 4, 7, 14, 17), false},
    };
    for (const auto& c : cases) {
        auto stat = f.Stat(c.code);
        TStatDrawArray sel;
        for (auto key : c.selected) {
            TStatValueRec r;
            r.Key = key;
            AddValue(sel, r, false);
        }
        stat->LoadDraws(-1, 0, false);
        EXPECT_EQ(stat->MatchesSelection(c.comb, sel, false, false, 0), c.match)
            << c.code << " " << model::CombToText(c.comb);
        // The combinations in the cases are all ascending, so sorted and drawn order are the same
        // and the answer must not change with the flag.
        EXPECT_EQ(stat->MatchesSelection(c.comb, sel, true, false, 0), c.match) << c.code;
    }
}

TEST(DiffStats, TextsAndTypedValues) {
    StatsFixture f;
    // Typed numbers are not held to the pre-filled range: DIFK accepts 12 although its rows end at
    // 4.
    for (const char* code : {"DIFA", "DIFM", "DIFD", "DIFK"})
        EXPECT_EQ(f.Stat(code)->ValueFromText("12"), 12) << code;
    // These values consist of several words, so one typed number cannot name them. The entry
    // refuses value lists and the conversion gives 0.
    for (const char* code : {"DIFO", "KDS2", "KDS3", "KDS4"}) {
        EXPECT_FALSE(f.List().Items(f.Entry(code)).AcceptsValueList()) << code;
        EXPECT_EQ(f.Stat(code)->ValueFromText("12"), 0) << code;
    }
    EXPECT_EQ(f.List().Items(f.Entry("KDS3")).Name(), "Сочетания из 3 разностей между числами");
}

// Bytes outside the game: differences up to 255, and no table read out of range.
TEST(DiffStats, ByteValuesOutsideTheGame) {
    // The steps are 0 to 40, 40 to 255, 255 to 100 and 100 to 39, so 40, 215, 155 and 61. Falling
    // steps count by their size, without a sign.
    const auto comb = Comb(0, 40, 255, 100, 39);
    EXPECT_EQ(DrawValues("DIFA", comb, false), (VT{{"40", 1}, {"215", 1}, {"155", 1}, {"61", 1}}));
    EXPECT_EQ(DrawValues("DIFD", comb, false), (VT{{"255", 1}}));
    EXPECT_EQ(DrawValues("KDS4", comb, false), (VT{{"40:215:155:61", 1}}));
    // Equal neighbours give the difference 0, which is counted like any other: it occurs four
    // times, so DIFK is 4 as well.
    EXPECT_EQ(DrawValues("DIFO", Comb(0, 0, 0, 0, 0), false), (VT{{"0 x 4", 1}}));
    EXPECT_EQ(DrawValues("DIFK", Comb(0, 0, 0, 0, 0), false), (VT{{"4", 1}}));
}
