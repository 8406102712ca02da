/*
 * Checks the methods that see a draw through a grid holding the numbers 1..39 row by row: number n
 * sits in column (n-1)%cols+1 and row (n-1)/cols+1. The expected values are worked out by hand
 * from those positions. Many tests build a fixture with one draw, let DrawValues evaluate it
 * through a method found by code, and compare texts with counts; others compare raw keys, built
 * with W or Pair, for pre-filled rows and for selections. The fixture starts with five columns,
 * and SetMatrixCols has to run before a method is looked up for another width.
 */
#include "stats/families/matrix_stats.h"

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

// Keeps the table's order and does not sort, so a comparison with the result checks the order of
// the rows as well as their texts and counts.
VT Texts(const TCustomStat& stat, const TStatDrawArray& t) {
    VT out;
    for (const auto& r : t)
        out.emplace_back(stat.ValueToText(r), r.Count);
    return out;
}

// Fill has to follow SetConfig: it rebuilds the registry, whose COL%d and ROW%d entries depend on
// the column count. Entry numbers found earlier may no longer fit, so look methods up by code
// again afterwards.
void SetMatrixCols(StatsFixture& f, int cols) {
    auto config = f.List().Config();
    config.MatrixCols = cols;
    f.List().SetConfig(config);
    f.List().Fill();
}

// Evaluates just the newest draw, with its numbers in drawn order. The table, state and last
// values start fresh here, so no count carries over from an earlier call.
VT DrawValues(StatsFixture& f, const char* code) {
    auto stat = f.Stat(code);
    TStatDrawArray t;
    TStatState state;
    TLastValueArray last;
    stat->EvaluateDraw(f.High(), f.High(), false, t, state, last);
    return Texts(*stat, t);
}

// Narrows both ints to the 16-bit words of a key: the column or row first, then its count, or the
// second class of a two-part combination. Pair(3, 0) with COLV is column 3 holding no number.
TStatKey Pair(int a, int b) {
    return TStatKey::Words(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b));
}

} // namespace

// Five columns; 1, 6, 11 share column 1 (rows 1..3), 2 sits beside 1, 39 is row 8 column 4.
TEST(MatrixStats, ValuesOfOneDraw) {
    // In drawn order the columns are 1, 1, 1, 2, 4 and the rows 1, 2, 3, 1, 8; the expectations
    // below follow from these two sequences.
    StatsFixture f({Comb(1, 6, 11, 2, 39)});
    struct Case {
        const char* code;
        VT values;
    };
    // Masks put column or row 1 at the left, so columns 1, 2 and 4 read 11010 = 16+8+2 = 26. KFS2
    // and KRS2 take neighbours in drawn order, hence 3:1 among the rows. KFM4 and KRM3 take each
    // choice of four or three positions: leaving out one of the three numbers in column 1 gives
    // 1:1:2:4 three times. COL3 shows that an empty column still yields the value 0.
    const Case cases[] = {
        {"COLS", {{"1", 3}, {"2", 1}, {"4", 1}}},
        {"ROWS", {{"1", 2}, {"2", 1}, {"3", 1}, {"8", 1}}},
        {"COLV", {{"1 x 3", 1}, {"2 x 1", 1}, {"3 x 0", 1}, {"4 x 1", 1}, {"5 x 0", 1}}},
        {"ROWV",
         {{"1 x 2", 1},
          {"2 x 1", 1},
          {"3 x 1", 1},
          {"4 x 0", 1},
          {"5 x 0", 1},
          {"6 x 0", 1},
          {"7 x 0", 1},
          {"8 x 1", 1}}},
        {"COLN", {{"3", 1}}},
        {"ROWN", {{"4", 1}}},
        {"COLM", {{"11010 (026)", 1}}},
        {"ROWM", {{"11100001 (225)", 1}}},
        {"COLA", {{"1 x 3", 1}}}, // pairs 1-6 and 6-11
        {"ROWA", {{"1 x 2", 1}}}, // pair 1-2
        {"COLC", {{"1", 1}}},
        {"ROWC", {{"1", 1}}},
        {"KFS2", {{"1:1", 2}, {"1:2", 1}, {"2:4", 1}}},
        {"KRS2", {{"1:2", 1}, {"2:3", 1}, {"3:1", 1}, {"1:8", 1}}},
        {"KFM4", {{"1:1:1:2", 1}, {"1:1:1:4", 1}, {"1:1:2:4", 3}}},
        {"KRM3",
         {{"1:2:3", 1},
          {"1:2:1", 1},
          {"1:2:8", 1},
          {"1:3:1", 1},
          {"1:3:8", 1},
          {"1:1:8", 1},
          {"2:3:1", 1},
          {"2:3:8", 1},
          {"2:1:8", 1},
          {"3:1:8", 1}}},
        {"COL1", {{"3", 1}}},
        {"COL3", {{"0", 1}}},
        {"ROW1", {{"2", 1}}},
        {"ROW8", {{"1", 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrawValues(f, c.code), c.values) << c.code;
}

TEST(MatrixStats, AdjacencyNeedsNeighbours) {
    // 1 and 11 share column 1 but row 2 lies between them.
    StatsFixture f({Comb(1, 11, 20, 30, 39)});
    EXPECT_TRUE(DrawValues(f, "COLA").empty());
    // Without neighbours COLA has no row at all, yet COLC still gives one value, 0.
    EXPECT_EQ(DrawValues(f, "COLC"), (VT{{"0", 1}}));
    // 5 and 6 are consecutive numbers but sit in different rows of a five-column matrix.
    StatsFixture g({Comb(5, 6, 20, 30, 39)});
    EXPECT_TRUE(DrawValues(g, "ROWA").empty());
    // Two separate pairs in two columns, and a run of three in one row.
    StatsFixture h({Comb(1, 6, 3, 8, 13)});
    // 3, 8 and 13 fill rows 1..3 of column 3, giving 3 x 3: the second figure counts the numbers
    // in the run, not its pairs.
    EXPECT_EQ(DrawValues(h, "COLA"), (VT{{"1 x 2", 1}, {"3 x 3", 1}}));
    EXPECT_EQ(DrawValues(h, "COLC"), (VT{{"2", 1}}));
    StatsFixture r({Comb(21, 22, 23, 2, 4)});
    // 21, 22 and 23 are columns 1..3 of row 5. 2 and 4 share row 1, but column 3 between them is
    // empty, so row 1 adds nothing.
    EXPECT_EQ(DrawValues(r, "ROWA"), (VT{{"5 x 3", 1}}));
    EXPECT_EQ(DrawValues(r, "ROWC"), (VT{{"1", 1}}));
}

TEST(MatrixStats, PrefilledValues) {
    StatsFixture f({Comb(1, 6, 11, 2, 39)});
    struct Case {
        const char* code;
        int count;      // pre-filled rows
        TStatKey first; // the first of them
        TStatKey last;  // the last of them
    };
    // COLV and ROWV pre-fill the counts 0..5 for each column or row, hence the factor 6. ROWN
    // stops at 5, the numbers in a draw, although there are eight rows. COL2 begins at 1: a count
    // of 0 can occur in a draw but is not pre-filled.
    const Case cases[] = {
        {"COLS", 5, W(1), W(5)},
        {"ROWS", 8, W(1), W(8)},
        {"COLV", 5 * 6, Pair(1, 0), Pair(5, 5)},
        {"ROWV", 8 * 6, Pair(1, 0), Pair(8, 5)},
        {"COLN", 5, W(1), W(5)},
        {"ROWN", 5, W(1), W(5)},
        {"COL2", 8, W(1), W(8)}, // 1..Rows
        {"ROW2", 5, W(1), W(5)}, // 1..Cols
    };
    for (const auto& c : cases) {
        TStatDrawArray t;
        f.Stat(c.code)->FillAllValues(0, t);
        // ASSERT ends the test on a wrong count, so reading the first and last row below stays
        // within the table.
        ASSERT_EQ(t.Count(), c.count) << c.code;
        EXPECT_EQ(t[0].Key, c.first) << c.code;
        EXPECT_EQ(t[c.count - 1].Key, c.last) << c.code;
    }
    for (const char* code : {"COLM", "ROWM", "COLA", "ROWA", "COLC", "ROWC", "KFM2", "KRS3"}) {
        TStatDrawArray t;
        f.Stat(code)->FillAllValues(0, t);
        EXPECT_TRUE(t.IsEmpty()) << code;
    }
}

// Thirteen columns: three rows; ROW%d pre-fills 1..13 although a row holds at most five numbers.
TEST(MatrixStats, ThirteenColumns) {
    StatsFixture f({Comb(1, 13, 14, 27, 39)});
    SetMatrixCols(f, 13);
    // 39 numbers in 13 columns make 39/13 = 3 full rows, so COL13 and ROW3 are the last entries of
    // their kind.
    EXPECT_GE(f.List().FindCode("COL13"), 0);
    EXPECT_EQ(f.List().FindCode("COL14"), -1);
    EXPECT_GE(f.List().FindCode("ROW3"), 0);
    EXPECT_EQ(f.List().FindCode("ROW4"), -1);
    TStatDrawArray t;
    f.Stat("ROW1")->FillAllValues(0, t);
    EXPECT_EQ(t.Count(), 13);
    EXPECT_EQ(DrawValues(f, "ROWS"), (VT{{"1", 2}, {"2", 1}, {"3", 2}}));
    EXPECT_EQ(DrawValues(f, "COLS"), (VT{{"1", 3}, {"13", 2}}));
    // Columns 1 and 13 set bits 12 and 0: 4096+1 = 4097. The bracketed number is padded to three
    // digits, as 007 below shows, but may be longer.
    EXPECT_EQ(DrawValues(f, "COLM"), (VT{{"1000000000001 (4097)", 1}}));
    EXPECT_EQ(DrawValues(f, "ROWM"), (VT{{"111 (007)", 1}}));
    // 1, 14, 27 stand one above the other; 13 and 39 share column 13 with row 2 between them.
    EXPECT_EQ(DrawValues(f, "COLA"), (VT{{"1 x 3", 1}}));
}

// The masks take as many bits as there are columns (rows), up to 39: the whole key, not a half.
TEST(MatrixStats, WideMasks) {
    StatsFixture f({Comb(1, 2, 3, 4, 39)});
    SetMatrixCols(f, 39);
    auto colm = f.Stat("COLM");
    const auto values = DrawValues(f, "COLM");
    ASSERT_EQ(values.size(), 1u);
    // Column c sets bit 39-c, so columns 1..4 are bits 38..35 and column 39 is bit 0. The 64-bit
    // type has to come before the shift, since shifting a 32-bit int by 35 is undefined.
    const std::uint64_t mask = (std::uint64_t{0b1111} << 35) | 1;
    EXPECT_EQ(values[0].first,
              "111100000000000000000000000000000000001 (" + std::to_string(mask) + ")");
    EXPECT_EQ(test::CombTable(*colm, Comb(1, 2, 3, 4, 39))[0].Key, TStatKey{mask});
    // Only the whole key matches: a selection equal in its first 32 bits is another value.
    const auto low = test::Selection({TStatKey{mask & 0xFFFFFFFFu}});
    // The low 32 bits of the mask are just 1, the mask of column 39 alone; comparing half keys
    // would miss the difference.
    EXPECT_FALSE(colm->MatchesSelection(Comb(1, 2, 3, 4, 39), low, false, false, 0));
    EXPECT_TRUE(colm->MatchesSelection(Comb(39, 4, 3, 2, 1), test::Selection({TStatKey{mask}}),
                                       false, false, 0));
    // A typed mask beyond the integer range reads as 0 rather than as a wrong number.
    EXPECT_EQ(colm->TextToValue(values[0].first), 0);
    // Missing characters would count as 0 bits on the right, so the leading zeros are needed for
    // 101 to mean 5.
    EXPECT_EQ(colm->TextToValue("000000000000000000000000000000000000101"), 5);
    // One column: 39 rows, the mask of rows as wide.
    SetMatrixCols(f, 1);
    // In a single column number n is row n, so the digits equal those of the 39-column mask.
    const auto rows = DrawValues(f, "ROWM");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first.substr(0, 39), "111100000000000000000000000000000000001");
    EXPECT_GE(f.List().FindCode("ROW39"), 0);
}

TEST(MatrixStats, MatchesSelection) {
    StatsFixture f;
    struct Case {
        const char* code;
        std::vector<TStatKey> selected;
        model::TCombRec comb;
        bool match;
    };
    const auto c = Comb(1, 6, 11, 2, 39);
    // One selected key among the combination's values is enough: COLS accepts 4 because of 39, but
    // rejects 3 and 5, whose columns are empty. Zero counts are values too, so COLV matches 3 x 0.
    // KRM2 respects drawn order: row 8 comes last, so 1:8 occurs and 8:1 does not.
    const Case cases[] = {
        {"COLS", {W(4)}, c, true},        {"COLS", {W(3), W(5)}, c, false},
        {"ROWS", {W(8)}, c, true},        {"COLV", {Pair(3, 0)}, c, true},
        {"COLV", {Pair(1, 2)}, c, false}, {"ROWV", {Pair(1, 2)}, c, true},
        {"COLN", {W(3)}, c, true},        {"ROWN", {W(3)}, c, false},
        {"COLM", {W(26)}, c, true},       {"COLM", {W(27)}, c, false},
        {"ROWM", {W(225)}, c, true},      {"COLA", {Pair(1, 3)}, c, true},
        {"COLA", {Pair(1, 2)}, c, false}, {"ROWA", {Pair(1, 2)}, c, true},
        {"COLC", {W(1)}, c, true},        {"ROWC", {W(0)}, c, false},
        {"COL1", {W(3)}, c, true},        {"ROW8", {W(0)}, c, false},
        {"KFS2", {Pair(2, 4)}, c, true},  {"KRM2", {Pair(8, 1)}, c, false},
        {"KRM2", {Pair(1, 8)}, c, true},
    };
    for (const auto& cs : cases) {
        auto stat = f.Stat(cs.code);
        TStatDrawArray sel;
        for (auto key : cs.selected) {
            TStatValueRec r;
            r.Key = key;
            AddValue(sel, r, false);
        }
        stat->LoadDraws(-1, 0, false);
        EXPECT_EQ(stat->MatchesSelection(cs.comb, sel, false, false, 0), cs.match) << cs.code;
    }
}

TEST(MatrixStats, TextsAndTypedValues) {
    StatsFixture f;
    auto colm = f.Stat("COLM");
    EXPECT_EQ(colm->TextToValue("10100 (020)"), 20);
    EXPECT_EQ(colm->TextToValue("101"), 20); // missing characters are 0 bits
    EXPECT_EQ(f.Stat("ROWM")->TextToValue("10000001 (129)"), 129);
    TStatValueRec r;
    r.Key = TStatKey{0b10100};
    EXPECT_EQ(colm->ValueToText(r), "10100 (020)");
    // The form of the text does not decide this: COLA and COLV both show texts like 1 x 3, but
    // COLA accepts a list and COLV does not.
    for (const char* code : {"COLS", "ROWS", "COLN", "ROWN", "COLM", "ROWM", "COLA", "ROWA", "COLC",
                             "ROWC", "COL1", "ROW1"})
        EXPECT_TRUE(f.List().Items(f.Entry(code)).AcceptsValueList()) << code;
    for (const char* code : {"COLV", "ROWV", "KFM2", "KFS3", "KRM4", "KRS2"})
        EXPECT_FALSE(f.List().Items(f.Entry(code)).AcceptsValueList()) << code;
    EXPECT_EQ(f.List().Items(f.Entry("KFM3")).Name(),
              "Сочетания из 3 столбцов по всем числам тиража");
    EXPECT_EQ(f.List().Items(f.Entry("KRS4")).Name(), "Сочетания из 4 строк по соседним числам");
    EXPECT_EQ(f.List().Items(f.Entry("ROW8")).Name(), "Количество чисел в 8 строке матрицы");
    EXPECT_EQ(f.List().Items(f.Entry("COL2")).StatClass->HelpKey(2), "COLx");
    EXPECT_EQ(f.List().Items(f.Entry("ROW2")).StatClass->HelpKey(2), "ROWx");
}

TEST(MatrixStats, ByteValuesOutsideTheGame) {
    StatsFixture f({Comb(0, 40, 255, 1, 6)});
    // 0, 40 and 255 have no cell in the grid; 1 and 6 remain, in rows 1 and 2 of column 1.
    EXPECT_EQ(DrawValues(f, "COLS"), (VT{{"1", 2}}));
    EXPECT_EQ(DrawValues(f, "ROWS"), (VT{{"1", 1}, {"2", 1}}));
    EXPECT_EQ(DrawValues(f, "COLM"), (VT{{"10000 (016)", 1}}));
    EXPECT_EQ(DrawValues(f, "COLA"), (VT{{"1 x 2", 1}}));
    EXPECT_EQ(DrawValues(f, "KFM2"), (VT{{"1:1", 1}}));
    StatsFixture z({Comb(0, 0, 0, 0, 0)});
    for (const char* code : {"COLS", "COLA", "ROWA", "KRS2"})
        EXPECT_TRUE(DrawValues(z, code).empty()) << code;
    // With no usable number, masks and distinct counts still yield one value, zero, unlike the
    // methods above.
    EXPECT_EQ(DrawValues(z, "ROWM"), (VT{{"00000000 (000)", 1}}));
    EXPECT_EQ(DrawValues(z, "ROWN"), (VT{{"0", 1}}));
}

// A matrix setting that is not positive: no COL%d or ROW%d entry and nothing divides by zero.
TEST(MatrixStats, NoMatrix) {
    StatsFixture f({Comb(1, 6, 11, 2, 39)});
    SetMatrixCols(f, 0);
    EXPECT_EQ(f.List().FindCode("COL1"), -1);
    EXPECT_EQ(f.List().FindCode("ROW1"), -1);
    for (const char* code : {"COLS", "ROWV", "COLA", "KFM2"})
        EXPECT_TRUE(DrawValues(f, code).empty()) << code;
    // With no columns the mask has no digits, so the text starts at the space before the padded
    // 000.
    EXPECT_EQ(DrawValues(f, "COLM"), (VT{{" (000)", 1}}));
}
