/*
 * Checks that the segment statistics follow the text that gives the numbers their segment digits:
 * character 1 is for number 1, and so on. A test builds a draw history, installs a text with
 * SetSegments, then asks for a statistic by code and compares its values as text. Entries must be
 * looked up after SetSegments, because the refill changes which SGM%d codes exist.
 */
#include "stats/families/segment_stats.h"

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

// Rows keep the order of the table, so a comparison with the result checks order as well as
// counts.
VT Texts(const TCustomStat& stat, const TStatDrawArray& t) {
    VT out;
    for (const auto& r : t)
        out.emplace_back(stat.ValueToText(r), r.Count);
    return out;
}

// Only the segment table of the configuration changes. Fill then rebuilds the entries, since the
// range of SGM%d parameters comes from that table.
void SetSegments(StatsFixture& f, std::string_view text) {
    auto config = f.List().Config();
    config.MatrixSegments = model::TextToSegments(text);
    f.List().SetConfig(config);
    f.List().Fill();
}

// Evaluates the newest draw alone, starting from an empty table and fresh state. The counts are
// therefore those inside one draw, and segments without a number do not show up as zero rows.
VT DrawValues(StatsFixture& f, const char* code) {
    auto stat = f.Stat(code);
    TStatDrawArray t;
    TStatState state;
    TLastValueArray last;
    stat->EvaluateDraw(f.High(), f.High(), false, t, state, last);
    return Texts(*stat, t);
}

// Selects by the pattern of the class, not by the start of the code, which would also let in SGMS,
// SGMV and SGMC.
std::vector<std::string> SgmCodes(const TStatList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i).StatClass->CodeFormat == std::string_view("SGM%d"))
            out.push_back(list.Items(i).Code());
    return out;
}

// Seven runs of five equal digits 1..7, then four 8s: 36..39 form segment 8.
constexpr std::string_view EightSegments = "111112222233333444445555566666777778888";

using S = std::vector<std::string>;

} // namespace

TEST(SegmentStats, DefaultTableIsOneSegment) {
    StatsFixture f({Comb(3, 17, 22, 30, 39)});
    EXPECT_EQ(SgmCodes(f.List()), S{"SGM1"});
    EXPECT_EQ(DrawValues(f, "SGMS"), (VT{{"1", 5}}));
    EXPECT_EQ(DrawValues(f, "SGMV"), (VT{{"1 x 5", 1}}));
    EXPECT_EQ(DrawValues(f, "SGMC"), (VT{{"1", 1}}));
    EXPECT_EQ(DrawValues(f, "SGM1"), (VT{{"5", 1}}));
    // KGM2 takes every pair of the five numbers, 5 * 4 / 2 = 10. KGS4 below takes four neighbours
    // at a time, which fits twice.
    EXPECT_EQ(DrawValues(f, "KGM2"), (VT{{"1:1", 10}}));
    EXPECT_EQ(DrawValues(f, "KGS4"), (VT{{"1:1:1:1", 2}}));
}

TEST(SegmentStats, EightSegments) {
    StatsFixture f({Comb(1, 6, 7, 36, 39)});
    SetSegments(f, EightSegments);
    EXPECT_EQ(SgmCodes(f.List()),
              (S{"SGM1", "SGM2", "SGM3", "SGM4", "SGM5", "SGM6", "SGM7", "SGM8"}));
    struct Case {
        const char* code;
        VT values;
    };
    // The draw maps to segments 1, 2, 2, 8, 8. KGS3 slides over it and finds three triples; KGM3
    // takes all ten, so 1:2:8 counts 1 * 2 * 2 = 4.
    const Case cases[] = {
        {"SGMS", {{"1", 1}, {"2", 2}, {"8", 2}}},
        {"SGMV",
         {{"1 x 1", 1},
          {"2 x 2", 1},
          {"3 x 0", 1},
          {"4 x 0", 1},
          {"5 x 0", 1},
          {"6 x 0", 1},
          {"7 x 0", 1},
          {"8 x 2", 1}}},
        {"SGMC", {{"3", 1}}},
        {"SGM2", {{"2", 1}}},
        {"SGM5", {{"0", 1}}},
        {"SGM8", {{"2", 1}}},
        {"KGS2", {{"1:2", 1}, {"2:2", 1}, {"2:8", 1}, {"8:8", 1}}},
        {"KGS3", {{"1:2:2", 1}, {"2:2:8", 1}, {"2:8:8", 1}}},
        {"KGM3", {{"1:2:2", 1}, {"1:2:8", 4}, {"1:8:8", 1}, {"2:2:8", 2}, {"2:8:8", 2}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrawValues(f, c.code), c.values) << c.code;
    TStatDrawArray t;
    f.Stat("SGMS")->FillAllValues(0, t);
    EXPECT_EQ(t.Count(), 8);
    EXPECT_EQ(t[7].Key, W(8));
}

TEST(SegmentStats, TablesOfTheSettings) {
    StatsFixture f({Comb(1, 2, 3, 38, 39)});
    // A 0 digit makes segment 0 and the first parameter of SGM%d.
    SetSegments(f, "0222");
    // Number 1 is in segment 0, numbers 2 to 4 are in 2, and the rest fall back to 1.
    EXPECT_EQ(SgmCodes(f.List()), (S{"SGM0", "SGM1", "SGM2"}));
    // Too short a text: the numbers after it are in segment 1; unused segments stay listed by
    // SGM%d (the range runs from the smallest to the largest) but not by SGMV.
    SetSegments(f, "3");
    EXPECT_EQ(SgmCodes(f.List()), (S{"SGM1", "SGM2", "SGM3"}));
    // SGMV lists the segments in order of their first number.
    EXPECT_EQ(DrawValues(f, "SGMV"), (VT{{"3 x 1", 1}, {"1 x 4", 1}}));
    EXPECT_EQ(DrawValues(f, "SGM2"), (VT{{"0", 1}}));
    TStatDrawArray t;
    auto sgms = f.Stat("SGMS");
    sgms->FillAllValues(0, t);
    // The prefilled rows follow the first numbers too, and have no row for the unused segment 2.
    EXPECT_EQ(Texts(*sgms, t), (VT{{"3", 0}, {"1", 0}}));
    // A character that is not a digit counts as segment 1.
    SetSegments(f, "x5");
    EXPECT_EQ(SgmCodes(f.List()), (S{"SGM1", "SGM2", "SGM3", "SGM4", "SGM5"}));
    EXPECT_EQ(DrawValues(f, "SGMS"), (VT{{"1", 4}, {"5", 1}}));
}

TEST(SegmentStats, PrefilledAndTypedValues) {
    StatsFixture f({Comb(1, 6, 7, 36, 39)});
    SetSegments(f, EightSegments);
    for (const char* code : {"SGMV", "SGMC", "SGM1", "KGM2"}) {
        TStatDrawArray t;
        f.Stat(code)->FillAllValues(0, t);
        EXPECT_TRUE(t.IsEmpty()) << code;
    }
    for (const char* code : {"SGMS", "SGMC", "SGM3"})
        EXPECT_EQ(f.Stat(code)->ValueFromText("3"), 3) << code;
    // A lone number is not a complete value for these composite keys, so it parses to 0.
    for (const char* code : {"SGMV", "KGM2", "KGS3"})
        EXPECT_EQ(f.Stat(code)->ValueFromText("3"), 0) << code;
    EXPECT_EQ(f.List().Items(f.Entry("KGM2")).Name(),
              "Сочетания из 2 сегментов по всем числам тиража");
    EXPECT_EQ(f.List().Items(f.Entry("KGS3")).Name(),
              "Сочетания из 3 сегментов по соседним числам");
    EXPECT_EQ(f.List().Items(f.Entry("SGM4")).Name(), "Количество чисел в 4 сегменте матрицы");
    EXPECT_EQ(f.List().Items(f.Entry("SGM4")).StatClass->HelpKey(4), "SGMx");
}

TEST(SegmentStats, MatchesSelection) {
    StatsFixture f;
    SetSegments(f, EightSegments);
    struct Case {
        const char* code;
        std::vector<TStatKey> selected;
        model::TCombRec comb;
        bool match;
    };
    const auto c = Comb(1, 6, 7, 36, 39);
    const auto pair = [](int a, int b) {
        return TStatKey::Words(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b));
    };
    // An empty segment can be selected: (4, 0) matches. Combination keys hold their segments in
    // ascending order, so (8, 1) does not match although both segments occur.
    const Case cases[] = {
        {"SGMS", {W(8)}, c, true},        {"SGMS", {W(3)}, c, false},
        {"SGMV", {pair(4, 0)}, c, true},  {"SGMV", {pair(2, 1)}, c, false},
        {"SGMC", {W(3)}, c, true},        {"SGM8", {W(2)}, c, true},
        {"SGM8", {W(1)}, c, false},       {"KGS2", {pair(2, 8)}, c, true},
        {"KGM2", {pair(8, 1)}, c, false},
    };
    for (const auto& cs : cases) {
        auto stat = f.Stat(cs.code);
        TStatDrawArray sel;
        for (auto key : cs.selected) {
            TStatValueRec r;
            r.Key = key;
            AddValue(sel, r, false);
        }
        EXPECT_EQ(stat->MatchesSelection(cs.comb, sel, false, false, 0), cs.match) << cs.code;
    }
}

// Numbers outside 1..39 have no segment (the table has 39 entries): left out.
TEST(SegmentStats, ByteValuesOutsideTheGame) {
    StatsFixture f({Comb(0, 40, 255, 1, 39)});
    SetSegments(f, EightSegments);
    EXPECT_EQ(DrawValues(f, "SGMS"), (VT{{"1", 1}, {"8", 1}}));
    EXPECT_EQ(DrawValues(f, "SGMC"), (VT{{"2", 1}}));
    // Only 1 and 39 have segments, so theirs is the single pair left.
    EXPECT_EQ(DrawValues(f, "KGS2"), (VT{{"1:8", 1}}));
    EXPECT_EQ(f.As<TCustomGraphStat>("SGM1")->CombValue(Comb(0, 0, 0, 0, 0), 0, false, 0), 0);
}
