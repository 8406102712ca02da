/*
 * Checks the methods that read a value straight from the five numbers of a combination: counts
 * such as even against odd, five-bit masks, digits, the numbers themselves and single positions.
 * Each test builds a StatsFixture, some with a small archive of draws, and fetches a method by its
 * code. The same values are then followed through the table of one combination, the table of a
 * window of draws, the match against a selection, and the parsing of their text. Several
 * expectations rest on rows being pre-filled with a count of 0 before the draws are counted.
 */
#include "stats/families/number_stats.h"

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

// Value texts of one combination's table, in insertion order, with their counts.
std::vector<std::pair<std::string, int>> Values(TCustomStat& stat, const model::TCombRec& c) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& r : test::CombTable(stat, c))
        out.emplace_back(stat.ValueToText(r), r.Count);
    return out;
}

using VT = std::vector<std::pair<std::string, int>>;

} // namespace

// Count is how often the combination holds the value, and rows follow first sight. DIGS over 10 20
// 30 31 39 meets 1 0 2 0 3 0 3 1 3 9: 1 twice, 0 three times, 2 once, 3 three times, 9 once. A
// one-digit number adds no leading zero, so 3 33 5 6 7 gives three 3s and no 0.
TEST(NumberStats, ValuesOfOneCombination) {
    StatsFixture f;
    struct Case {
        const char* code;
        model::TCombRec comb;
        VT values;
    };
    // The first position of a mask is its highest bit, worth 16, and the last is worth 1. EVNV
    // sets the bit of an odd number: 2 7 10 15 22 is 01010, so 8 + 2 = 10. PRMV sets it for П,
    // which here covers 1 as well as 37: 16 + 2 = 18. SMLV sets it for the large numbers, which
    // begin at 20, so 19 20 21 22 39 is 01111, or 15.
    const Case cases[] = {
        {"PRIM", Comb(1, 2, 3, 4, 5), {{"4:1", 1}}},
        {"SMAL", Comb(19, 20, 21, 22, 39), {{"1:4", 1}}},
        {"SMLV", Comb(19, 20, 21, 22, 39), {{"12222 (015)", 1}}},
        {"EVNV", Comb(2, 7, 10, 15, 22), {{"ЧнЧнЧ (010)", 1}}},
        {"EVEN", Comb(2, 7, 10, 15, 22), {{"3:2", 1}}},
        {"PRMV", Comb(1, 4, 6, 37, 39), {{"ПССПС (018)", 1}}},
        {"DIGS", Comb(10, 20, 30, 31, 39), {{"1", 2}, {"0", 3}, {"2", 1}, {"3", 3}, {"9", 1}}},
        {"DIGS", Comb(3, 33, 5, 6, 7), {{"3", 3}, {"5", 1}, {"6", 1}, {"7", 1}}},
        {"NUMS", Comb(5, 1, 39, 2, 3), {{"5", 1}, {"1", 1}, {"39", 1}, {"2", 1}, {"3", 1}}},
        {"POS1", Comb(5, 1, 39, 2, 3), {{"5", 1}}},
        {"POS3", Comb(5, 1, 39, 2, 3), {{"39", 1}}},
    };
    for (const auto& c : cases) {
        auto stat = f.Stat(c.code);
        EXPECT_EQ(Values(*stat, c.comb), c.values) << c.code;
    }
}

TEST(NumberStats, CombValueOfTheChartMethods) {
    StatsFixture f;
    const auto comb = Comb(1, 2, 3, 4, 5);
    EXPECT_EQ(f.As<TCustomGraphStat>("PRIM")->CombValue(comb, 0, false, 0), 4);
    EXPECT_EQ(f.As<TCustomGraphStat>("EVEN")->CombValue(comb, 0, false, 0), 2);
    EXPECT_EQ(f.As<TCustomGraphStat>("SMAL")->CombValue(Comb(19, 20, 1, 2, 39), 0, false, 0), 3);
    // The fourth number as drawn is 6; in ascending order it would be 8, so this expects the
    // numbers to be left in drawn order.
    EXPECT_EQ(f.As<TCustomGraphStat>("POS4")->CombValue(Comb(9, 8, 7, 6, 5), 0, false, 0), 6);
}

// Damaged draws (0, 40..255) must evaluate without reading outside any table.
TEST(NumberStats, ByteValuesOutsideTheGame) {
    StatsFixture f;
    const auto comb = Comb(0, 40, 255, 100, 39);
    EXPECT_EQ(Values(*f.Stat("PRIM"), comb), (VT{{"0:5", 1}}));
    EXPECT_EQ(Values(*f.Stat("PRMV"), comb), (VT{{"ССССС (000)", 1}}));
    // 0 falls on the small side, and 40, 255 and 100 join 39 on the large side, so the two counts
    // still add up to five.
    EXPECT_EQ(Values(*f.Stat("SMAL"), comb), (VT{{"1:4", 1}}));
    // Three-digit bytes are split in full: the digits met are 0, 4 0, 2 5 5, 1 0 0 and 3 9, hence
    // four 0s and two 5s.
    EXPECT_EQ(Values(*f.Stat("DIGS"), comb),
              (VT{{"0", 4}, {"4", 1}, {"2", 1}, {"5", 2}, {"1", 1}, {"3", 1}, {"9", 1}}));
    EXPECT_EQ(Values(*f.Stat("NUMS"), comb).size(), 5u);
}

// FillAllValues lays out rows before a draw is counted, so Count and Depth must be 0. EVEN, SMAL
// and PRIM start at 1 and leave out the value 0; DIGS and SMLV pre-fill nothing.
TEST(NumberStats, PrefilledValues) {
    StatsFixture f({Comb(1, 3, 5, 7, 9)}); // no even number: value 0 of EVEN occurs
    struct Case {
        const char* code;
        std::vector<int> prefilled; // Key[1] of the pre-filled rows, in order
    };
    const Case cases[] = {
        {"NUMS", {}}, // filled below: 1..39
        {"EVEN", {1, 2, 3, 4, 5}},
        {"SMAL", {1, 2, 3, 4, 5}},
        {"PRIM", {1, 2, 3, 4, 5}},
        {"DIGS", {}},
        {"SMLV", {}},
    };
    for (const auto& c : cases) {
        auto stat = f.Stat(c.code);
        TStatDrawArray t;
        stat->FillAllValues(0, t);
        std::vector<int> keys;
        for (const auto& r : t) {
            keys.push_back(r.Key.Word(1));
            EXPECT_EQ(r.Count, 0);
            EXPECT_EQ(r.Depth, 0);
        }
        // NUMS is checked by its size and both ends instead of a written-out list of 39 keys.
        if (std::string(c.code) == "NUMS") {
            ASSERT_EQ(keys.size(), 39u);
            EXPECT_EQ(keys.front(), 1);
            EXPECT_EQ(keys.back(), 39);
        } else {
            EXPECT_EQ(keys, c.prefilled) << c.code;
        }
    }
    for (const char* code : {"EVNV", "PRMV"}) {
        TStatDrawArray t;
        f.Stat(code)->FillAllValues(0, t);
        // Five positions with two states each make 2^5 = 32 masks.
        EXPECT_EQ(t.Count(), 32) << code;
    }
    // EVEN over a window without an even number: the row 0 shows up after 1..5.
    auto even = f.Stat("EVEN");
    const auto t = ComputeWindow(*even, 0, 0, false);
    ASSERT_EQ(t.Count(), 6);
    EXPECT_EQ(even->ValueToText(t[5]), "0:5");
    EXPECT_EQ(t[5].Count, 1);
}

TEST(NumberStats, NumsOverOneDraw) {
    StatsFixture f({Comb(4, 8, 15, 16, 23)});
    const auto t = ComputeWindow(*f.Stat("NUMS"), 0, 0, false);
    int ones = 0, zeros = 0;
    for (const auto& r : t) {
        // A bool adds as 0 or 1. Five of the 39 pre-filled rows are drawn once, and the other 39 -
        // 5 = 34 stay at 0.
        ones += r.Count == 1;
        zeros += r.Count == 0;
        if (r.Count == 1) {
            EXPECT_EQ(r.Depth, 1);
            EXPECT_EQ(r.LastDrawNo, 1);
        }
    }
    EXPECT_EQ(ones, 5);
    EXPECT_EQ(zeros, 34);
}

TEST(NumberStats, SortedOptionDecidesThePositions) {
    StatsFixture f({Comb(30, 2, 17, 9, 25)});
    auto pos1 = f.Stat("POS1");
    const auto drawn = ComputeWindow(*pos1, 0, 0, false);
    EXPECT_EQ(drawn[drawn.Find(W(30))].Count, 1);
    // 2 was not drawn first, yet its row exists because POS1 is pre-filled; without that row Find
    // would give no valid index.
    EXPECT_EQ(drawn[drawn.Find(W(2))].Count, 0);
    const auto sorted = ComputeWindow(*pos1, 0, 0, true);
    EXPECT_EQ(sorted[sorted.Find(W(2))].Count, 1);
    // Masks read the positions the same way.
    auto evnv = f.Stat("EVNV");
    // In drawn order 30 2 17 9 25 the mask would be 00111, or 7, so a hit on 01110 shows that the
    // numbers were sorted first.
    const auto masks = ComputeWindow(*evnv, 0, 0, true);
    EXPECT_EQ(masks[masks.Find(W(0b01110))].Count, 1); // 2 9 17 25 30: ЧнннЧ
}

TEST(NumberStats, MatchesSelection) {
    StatsFixture f;
    struct Case {
        const char* code;
        std::vector<TStatKey> selected;
        model::TCombRec comb;
        bool match;
    };
    // One selected key is enough for a match: 7 is absent from 1 2 3 4 30, but 30 is there. DIGS
    // finds no 0 in 1 2 3 4 19 and finds one in 20. For PRMV, 4 is the one number of 1 2 3 4 5
    // with a 0 bit, which gives 11101.
    const Case cases[] = {
        {"NUMS", {W(7), W(30)}, Comb(1, 2, 3, 4, 30), true},
        {"NUMS", {W(7), W(30)}, Comb(1, 2, 3, 4, 5), false},
        // A whole-key match: a stray second word makes it another value.
        {"NUMS", {TStatKey::Words(30, 1)}, Comb(1, 2, 3, 4, 30), false},
        {"DIGS", {W(9)}, Comb(1, 2, 3, 4, 19), true},
        {"DIGS", {W(0)}, Comb(1, 2, 3, 4, 19), false},
        {"DIGS", {W(0)}, Comb(1, 2, 3, 4, 20), true},
        {"EVEN", {W(2)}, Comb(1, 2, 3, 4, 5), true},
        {"EVEN", {W(3)}, Comb(1, 2, 3, 4, 5), false},
        // Counts compare Key[1] only.
        {"EVEN", {TStatKey::Words(2, 5)}, Comb(1, 2, 3, 4, 5), true},
        {"SMAL", {W(5)}, Comb(1, 2, 3, 4, 19), true},
        {"PRIM", {W(4)}, Comb(1, 2, 3, 4, 5), true},
        {"EVNV", {W(10)}, Comb(2, 7, 10, 15, 22), true},
        {"EVNV", {W(21)}, Comb(2, 7, 10, 15, 22), false},
        {"SMLV", {W(15)}, Comb(19, 20, 21, 22, 39), true},
        {"PRMV", {W(0b11101)}, Comb(1, 2, 3, 4, 5), true},
        {"POS2", {W(2), W(3)}, Comb(1, 2, 30, 34, 35), true},
        {"POS2", {W(1)}, Comb(1, 2, 30, 34, 35), false},
    };
    for (const auto& c : cases) {
        auto stat = f.Stat(c.code);
        // A selection is an ordinary value table in which just the keys are filled in.
        TStatDrawArray sel;
        for (auto k : c.selected) {
            TStatValueRec r;
            r.Key = k;
            AddValue(sel, r, false);
        }
        stat->LoadDraws(-1, 0, false);
        EXPECT_EQ(stat->MatchesSelection(c.comb, sel, false, false, 0), c.match)
            << c.code << " " << model::CombToText(c.comb);
        // The answer does not depend on the direction of the cut for these methods.
        EXPECT_EQ(stat->MatchesSelection(c.comb, sel, true, false, 0), c.match) << c.code;
    }
}

// A selection that changes between calls is seen afresh (the lookups are cached per key set).
TEST(NumberStats, ChangedSelectionIsSeen) {
    StatsFixture f;
    // One stat object serves all four calls, since a fresh one would have no earlier lookup to go
    // stale.
    auto even = f.Stat("EVEN");
    TStatDrawArray sel;
    const auto comb = Comb(1, 2, 3, 4, 5);
    // An empty selection matches nothing.
    EXPECT_FALSE(even->MatchesSelection(comb, sel, false, false, 0));
    TStatValueRec r;
    r.Key = W(2);
    AddValue(sel, r, false);
    EXPECT_TRUE(even->MatchesSelection(comb, sel, false, false, 0));
    sel.Clear();
    EXPECT_FALSE(even->MatchesSelection(comb, sel, false, false, 0));
    // Another table with the same key as before the Clear must match, although the last answer
    // came from an empty one.
    TStatDrawArray other;
    r.Key = W(2);
    AddValue(other, r, false);
    EXPECT_TRUE(even->MatchesSelection(comb, other, false, false, 0));
}

TEST(NumberStats, TextToValue) {
    StatsFixture f;
    auto evnv = f.Stat("EVNV");
    // Letters are read from the highest bit down: н in places two and five gives 8 + 1 = 9, and
    // "нн" below gives 16 + 8 = 24. The PRMV text has no number in brackets, so the letters alone
    // must be enough.
    EXPECT_EQ(evnv->TextToValue("ЧнЧЧн (009)"), 9);
    EXPECT_EQ(evnv->TextToValue("нн"), 24); // missing letters are 0 bits
    EXPECT_EQ(evnv->TextToValue(""), 0);
    EXPECT_EQ(f.Stat("SMLV")->TextToValue("12222 (015)"), 15);
    EXPECT_EQ(f.Stat("PRMV")->TextToValue("ПСППС"), 0b10110);
    auto even = f.Stat("EVEN");
    EXPECT_EQ(even->TextToValue("2:3"), 2);
    // Without the colon the text is not taken as a count, even though it is a plain number.
    EXPECT_EQ(even->TextToValue("2"), 0); // no colon
    EXPECT_EQ(f.Stat("NUMS")->TextToValue(" 17 "), 17);
    EXPECT_EQ(f.Stat("NUMS")->TextToValue("x"), 0);
    EXPECT_EQ(f.Stat("NUMS")->ValueFromText("17"), 17);
}

// A digit met twice in one draw is one sighting: its periods run from draw to draw, never 0.
TEST(NumberStats, DigitPeriodsCountOneSightingPerDraw) {
    StatsFixture f({Comb(10, 20, 3, 4, 5), Comb(11, 22, 6, 7, 8), Comb(30, 31, 9, 12, 13)});
    auto stat = f.Stat("DIGS");
    const auto table = stats::ComputeWindow(*stat, 0, f.High(), false);
    struct Case {
        int digit, count, periodMin, periodMax;
    };
    // Digit 1 occurs once in the first draw, twice in 11 and three times in 31, 12, 13, so Count
    // is 6 while each period is 1. Digit 0 skips the second draw, which makes its one period 2.
    for (const Case& c : {Case{1, 6, 1, 1}, Case{0, 3, 2, 2}, Case{2, 4, 1, 1}}) {
        const int pos = table.Find(W(c.digit));
        // Find gives a negative position for a missing key, so the test stops here before indexing
        // with it.
        ASSERT_GE(pos, 0) << c.digit;
        EXPECT_EQ(table[pos].Count, c.count) << c.digit;
        EXPECT_EQ(table[pos].PeriodMin, c.periodMin) << c.digit;
        EXPECT_EQ(table[pos].PeriodMax, c.periodMax) << c.digit;
    }
}
