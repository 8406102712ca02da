/*
 * Checks how numbers are mapped to classes and how groups of positions in a draw become keys.
 * TNumberClasses turns a number into its channel, column, row or segment, or into NoClass;
 * TMixGroups takes such elements in order and packs groups of them into the words of a key,
 * leaving out groups that hold NoClass. Mix takes every choice of positions, Seq the runs of
 * neighbouring positions. The last test joins both parts in a small method, NumberSeq2, and runs
 * it through evaluation and matching.
 */
#include "stats/mix_pattern.h"

#include "stats_test_support.h"

#include <gtest/gtest.h>
#include <vector>

using namespace brevant;
using namespace brevant::stats;

namespace {

// The vector must hold as many elements as the shape expects: five by default, or the third value
// of the shape. Keys returns how many keys it wrote, which is below Count() when groups are left
// out, so the loop goes by n.
std::vector<std::string> KeyTexts(const TMixGroups& g, std::vector<std::uint16_t> elements) {
    TStatKey keys[MaxMixKeys];
    const int n = g.Keys(elements.data(), keys);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back(MixKeyText(keys[i], g.Shape().Size));
    return out;
}

using S = std::vector<std::string>;

} // namespace

TEST(MixPattern, GroupsInLexicographicOrder) {
    const std::vector<std::uint16_t> v = {2, 7, 19, 33, 38};
    struct Case {
        TMixKind kind;
        int size;
        S keys;
    };
    const Case cases[] = {
        {TMixKind::Mix,
         2,
         {"2:7", "2:19", "2:33", "2:38", "7:19", "7:33", "7:38", "19:33", "19:38", "33:38"}},
        {TMixKind::Mix,
         3,
         {"2:7:19", "2:7:33", "2:7:38", "2:19:33", "2:19:38", "2:33:38", "7:19:33", "7:19:38",
          "7:33:38", "19:33:38"}},
        {TMixKind::Mix, 4, {"2:7:19:33", "2:7:19:38", "2:7:33:38", "2:19:33:38", "7:19:33:38"}},
        {TMixKind::Seq, 2, {"2:7", "7:19", "19:33", "33:38"}},
        {TMixKind::Seq, 3, {"2:7:19", "7:19:33", "19:33:38"}},
        {TMixKind::Seq, 4, {"2:7:19:33", "7:19:33:38"}},
    };
    // Five positions give 10, 10 and 5 choices for Mix of 2, 3 and 4, and 5-size+1 = 4, 3 and 2
    // runs for Seq.
    for (const auto& c : cases) {
        const TMixGroups g({c.kind, c.size});
        EXPECT_EQ(g.Count(), static_cast<int>(c.keys.size()));
        EXPECT_EQ(KeyTexts(g, v), c.keys) << c.size;
    }
    // Over four elements (the differences): runs of 2, 3 and 4.
    EXPECT_EQ(KeyTexts(TMixGroups({TMixKind::Seq, 2, 4}), {3, 7, 1, 12}),
              (S{"3:7", "7:1", "1:12"}));
    // Order follows position, not value: 7:1 above is not turned into 1:7, and 12 stays last here
    // because it stands last.
    EXPECT_EQ(KeyTexts(TMixGroups({TMixKind::Seq, 4, 4}), {3, 7, 1, 12}), (S{"3:7:1:12"}));
}

TEST(MixPattern, KeysFillTheirWordsInOrderAndZeroTheRest) {
    const TMixGroups g({TMixKind::Seq, 2});
    const std::uint16_t v[] = {1, 2, 3, 4, 5};
    TStatKey keys[MaxMixKeys];
    ASSERT_EQ(g.Keys(v, keys), 4);
    // Keys are compared whole, so leftovers in the two unused words would make equal pairs count
    // as different values.
    EXPECT_EQ(keys[0], TStatKey::Words(1, 2, 0, 0));
    EXPECT_EQ(keys[3], TStatKey::Words(4, 5, 0, 0));
}

// A position outside every class takes no part: the values holding it are left out.
TEST(MixPattern, UnclassedPositionsGiveNoValue) {
    // The gap is not bridged: 1 and 3 do not become neighbours, so both pairs touching position 2
    // vanish and no 1:3 appears.
    EXPECT_EQ(KeyTexts(TMixGroups({TMixKind::Seq, 2}), {1, NoClass, 3, 4, 5}), (S{"3:4", "4:5"}));
    EXPECT_EQ(KeyTexts(TMixGroups({TMixKind::Mix, 4}), {NoClass, 2, 3, 4, 5}), (S{"2:3:4:5"}));
    const std::vector<std::uint16_t> none(5, NoClass);
    EXPECT_TRUE(KeyTexts(TMixGroups({TMixKind::Mix, 2}), none).empty());
}

TEST(NumberClasses, LayoutsOfTheSettings) {
    const auto ch = TNumberClasses::Channels(5);
    EXPECT_EQ(ch.Of(1), 1);
    EXPECT_EQ(ch.Of(5), 1);
    EXPECT_EQ(ch.Of(6), 2);
    // The last channel may be short: (39-1)/5+1 = 8 holds just 36..39.
    EXPECT_EQ(ch.Of(39), 8);
    EXPECT_EQ(ch.Low(), 1);
    EXPECT_EQ(ch.High(), 8);
    EXPECT_EQ(TNumberClasses::Channels(10).High(), 4);
    const auto cols = TNumberClasses::Columns(5);
    const auto rows = TNumberClasses::Rows(5);
    EXPECT_EQ(cols.Of(11), 1);
    EXPECT_EQ(rows.Of(11), 3);
    EXPECT_EQ(cols.Of(39), 4);
    EXPECT_EQ(rows.Of(39), 8);
    EXPECT_EQ(TNumberClasses::Rows(13).High(), 3);
    EXPECT_EQ(MatrixRowsOf(13), 3);
    EXPECT_EQ(MatrixRowsOf(1), 39);
    auto table = model::DefaultSegments();
    // The table is indexed from 0, so entry 38 belongs to number 39. Segment 0 is a class of its
    // own, distinct from NoClass, and lowers Low() to 0.
    table[38] = 0;
    const auto seg = TNumberClasses::Segments(table);
    EXPECT_EQ(seg.Of(39), 0);
    EXPECT_EQ(seg.Low(), 0);
    EXPECT_EQ(seg.High(), 1);
    EXPECT_EQ(TNumberClasses::Numbers().Of(27), 27);
}

// Bytes outside the game and settings outside their range never index past a table.
TEST(NumberClasses, OutsideTheGame) {
    for (const auto& c :
         {TNumberClasses::Numbers(), TNumberClasses::Channels(3), TNumberClasses::Columns(39),
          TNumberClasses::Rows(1), TNumberClasses::Segments(model::DefaultSegments())}) {
        EXPECT_EQ(c.Of(0), NoClass);
        EXPECT_EQ(c.Of(40), NoClass);
        EXPECT_EQ(c.Of(255), NoClass);
    }
    for (int bad : {0, -5}) {
        EXPECT_EQ(TNumberClasses::Channels(bad).Of(7), NoClass);
        // High below Low makes the class range empty, so a loop from Low to High does nothing.
        EXPECT_LT(TNumberClasses::Channels(bad).High(), TNumberClasses::Channels(bad).Low());
        EXPECT_EQ(TNumberClasses::Columns(bad).Of(7), NoClass);
        EXPECT_EQ(ChannelCountOf(bad), 0);
        EXPECT_EQ(MatrixRowsOf(bad), 0);
    }
    // A channel wider than the range is one channel; a matrix wider than 39 columns is one row.
    EXPECT_EQ(TNumberClasses::Channels(100).High(), 1);
    EXPECT_EQ(MatrixColsOf(100), 39);
    EXPECT_EQ(TNumberClasses::Rows(100).High(), 1);
}

TEST(NumberClasses, ChangedLayoutGroups) {
    EXPECT_TRUE(ChangedLayoutGroups({}).none());
    const auto g = ChangedLayoutGroups({.Matrix = true, .Channels = false, .Segments = true});
    // The count also proves that the unchanged channels group is left out.
    EXPECT_EQ(g.count(), 2u);
    EXPECT_TRUE(g.test(grpMatrix));
    EXPECT_TRUE(g.test(grpSegments));
    EXPECT_TRUE(ChangedLayoutGroups({.Channels = true}).test(grpChannels));
}

namespace {

// A method of the pattern over the numbers themselves, as the value-combination family builds it.
class NumberSeq2 : public TCustomMixStat<TCustomNumbersStat> {
public:
    static const TStatClass Info;
    // The Numbers table maps a number to itself, so the keys hold the drawn numbers.
    NumberSeq2(const TStatList& list, int param)
        : TCustomMixStat({TMixKind::Seq, 2}, TNumberClasses::Numbers().Table(), Info, list, param) {
    }
};
const TStatClass NumberSeq2::Info{.ClassName = "NumberSeq2", .CodeFormat = "TEST"};

} // namespace

TEST(MixPattern, MethodAddsEveryValueWithHistoryAndMatchesAnyKey) {
    test::StatsFixture f({test::Comb(1, 2, 3, 4, 5), test::Comb(9, 1, 2, 30, 31)});
    NumberSeq2 stat(f.List(), 0);
    TStatDrawArray table;
    TStatState state;
    TLastValueArray last;
    stat.FillAllValues(1, table);
    EXPECT_TRUE(table.IsEmpty()); // no pre-filled values
    // Draws go in from oldest to newest through the same table, state and last values, which is
    // how counts and periods build up.
    for (int i = 0; i <= 1; ++i)
        stat.EvaluateDraw(i, 1, false, table, state, last);
    // The draws give four pairs each; 1:2 occurs in both, so eight pairs make seven rows.
    ASSERT_EQ(table.Count(), 7);
    const auto& r = table[table.Find(TStatKey::Words(1, 2))];
    EXPECT_EQ(stat.ValueToText(r), "1:2");
    EXPECT_EQ(r.Count, 2);
    EXPECT_EQ(r.Depth, 1);
    EXPECT_EQ(r.PeriodMin, 1); // draws 1 and 2: both occurrences kept their history
    // No full-set evaluation.
    EXPECT_TRUE(test::CombTable(stat, test::Comb(1, 2, 3, 4, 5)).IsEmpty());
    // Either key is enough for a match, but its numbers must be neighbours in the given order: 31,
    // 30 is not 30:31, and 7, 1, 8 has no 7:8.
    const auto sel = test::Selection({TStatKey::Words(30, 31), TStatKey::Words(7, 8)});
    EXPECT_TRUE(stat.MatchesSelection(test::Comb(5, 6, 29, 30, 31), sel, false, false, 1));
    EXPECT_FALSE(stat.MatchesSelection(test::Comb(31, 30, 1, 2, 3), sel, false, false, 1));
    EXPECT_FALSE(stat.MatchesSelection(test::Comb(7, 1, 8, 2, 3), sel, false, false, 1));
}
