/*
 * Checks the statistics that turn each drawn number into the channel it falls in, a run of
 * consecutive numbers whose length comes from the list's configuration. Most tests fetch a stat by
 * its code and compare the table it fills as pairs of text and count. EvaluateDraw gives what one
 * archived draw adds, CombTable and CombValue work from a bare combination, FillAllValues gives
 * the zero rows, and ComputeWindow runs over a range of draws. SetChannelSize changes the
 * configuration and the entries of the list, so the tests fetch their stats after calling it.
 */
#include "stats/families/channel_stats.h"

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

// Rows keep the order of the table, so a comparison with the result checks the order of the values
// as well as their counts.
VT Texts(const TCustomStat& stat, const TStatDrawArray& t) {
    VT out;
    for (const auto& r : t)
        out.emplace_back(stat.ValueToText(r), r.Count);
    return out;
}

// Works on a copy of the configuration and puts it back. Fill has to follow, because the set of
// CHN%d entries depends on the size: up to CHN8 for size 5, up to CHN4 for size 10.
void SetChannelSize(StatsFixture& f, int size) {
    auto config = f.List().Config();
    config.ChannelSize = size;
    f.List().SetConfig(config);
    f.List().Fill();
}

// The values the newest draw of the fixture adds (no pre-filled rows), in the order it adds them.
VT DrawValues(StatsFixture& f, const char* code) {
    auto stat = f.Stat(code);
    // Table, state and last values start empty on each call, so no earlier draw can add to the
    // counts.
    TStatDrawArray t;
    TStatState state;
    TLastValueArray last;
    stat->EvaluateDraw(f.High(), f.High(), false, t, state, last);
    return Texts(*stat, t);
}

// The order of the two words is part of the key: Pair(1, 8) and Pair(8, 1) are different values.
// The remaining words stay zero.
TStatKey Pair(int a, int b) {
    return TStatKey::Words(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b));
}

} // namespace

TEST(ChannelStats, ValuesOfOneDraw) {
    // With five numbers to a channel, n falls in channel (n - 1) / 5 + 1. The draw therefore reads
    // as channels 1, 1, 2, 8, 8, and all expected values below follow from that.
    StatsFixture f({Comb(1, 2, 6, 38, 39)});
    struct Case {
        const char* code;
        VT values;
    };
    // KCS codes take runs of neighbours, KCM codes every choice of positions in draw order. So 1:8
    // occurs 4 times in KCM2, two numbers in channel 1 times two in channel 8, but not at all in
    // KCS2, where channel 2 stands between them. CHNV has a row for empty channels too, and CHNC
    // counts the distinct channels.
    const Case cases[] = {
        {"CHAN", {{"01 [1-5]", 2}, {"02 [6-10]", 1}, {"08 [36-40]", 2}}},
        {"CHNV",
         {{"01 [1-5] x 2", 1},
          {"02 [6-10] x 1", 1},
          {"03 [11-15] x 0", 1},
          {"04 [16-20] x 0", 1},
          {"05 [21-25] x 0", 1},
          {"06 [26-30] x 0", 1},
          {"07 [31-35] x 0", 1},
          {"08 [36-40] x 2", 1}}},
        {"CHNC", {{"3", 1}}},
        {"KCS2", {{"1:1", 1}, {"1:2", 1}, {"2:8", 1}, {"8:8", 1}}},
        {"KCS3", {{"1:1:2", 1}, {"1:2:8", 1}, {"2:8:8", 1}}},
        {"KCS4", {{"1:1:2:8", 1}, {"1:2:8:8", 1}}},
        {"KCM2", {{"1:1", 1}, {"1:2", 2}, {"1:8", 4}, {"2:8", 2}, {"8:8", 1}}},
        {"KCM4", {{"1:1:2:8", 2}, {"1:1:8:8", 1}, {"1:2:8:8", 2}}},
        {"CHN1", {{"2", 1}}},
        {"CHN3", {{"0", 1}}},
        {"CHN8", {{"2", 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrawValues(f, c.code), c.values) << c.code;
    // Ten keys in all for KCM2, each pair of positions once.
    int keys = 0;
    for (const auto& [text, count] : DrawValues(f, "KCM2"))
        keys += count;
    // The five rows add up as 1 + 2 + 4 + 2 + 1, which is the number of pairs among five
    // positions.
    EXPECT_EQ(keys, 10);
}

TEST(ChannelStats, FullSetEvaluationAndChartValues) {
    // The fixture gets no draws here: the results come from the combination alone and must equal
    // those of an archived draw with the same numbers.
    StatsFixture f;
    const auto comb = Comb(1, 2, 6, 38, 39);
    EXPECT_EQ(Texts(*f.Stat("CHAN"), test::CombTable(*f.Stat("CHAN"), comb)),
              (VT{{"01 [1-5]", 2}, {"02 [6-10]", 1}, {"08 [36-40]", 2}}));
    EXPECT_EQ(test::CombTable(*f.Stat("CHNV"), comb).Count(), 8);
    EXPECT_TRUE(test::CombTable(*f.Stat("KCM3"), comb).IsEmpty()); // no full set
    // A graph stat gives its value as a plain integer, without a table: 3 distinct channels, 2
    // numbers in channel 8, none in channel 4.
    EXPECT_EQ(f.As<TCustomGraphStat>("CHNC")->CombValue(comb, 0, false, 0), 3);
    EXPECT_EQ(f.As<TCustomGraphStat>("CHN8")->CombValue(comb, 0, false, 0), 2);
    EXPECT_EQ(f.As<TCustomGraphStat>("CHN4")->CombValue(comb, 0, false, 0), 0);
}

TEST(ChannelStats, PrefilledValues) {
    StatsFixture f({Comb(1, 2, 6, 38, 39)});
    TStatDrawArray t;
    auto chan = f.Stat("CHAN");
    chan->FillAllValues(0, t);
    ASSERT_EQ(t.Count(), 8);
    EXPECT_EQ(chan->ValueToText(t[0]), "01 [1-5]");
    EXPECT_EQ(chan->ValueToText(t[7]), "08 [36-40]");
    t.Clear();
    auto chnv = f.Stat("CHNV");
    chnv->FillAllValues(0, t);
    ASSERT_EQ(t.Count(), 8 * 6); // counts 0..5 of every channel
    // The channel is the outer loop and the count the inner one, so a row sits at (channel - 1) *
    // 6 + count: Pair(8, 5) is at 7 * 6 + 5 = 47.
    EXPECT_EQ(t[0].Key, Pair(1, 0));
    EXPECT_EQ(t[5].Key, Pair(1, 5));
    EXPECT_EQ(t[47].Key, Pair(8, 5));
    for (const char* code : {"CHNC", "CHN1", "CHN8"}) {
        t.Clear();
        f.Stat(code)->FillAllValues(0, t);
        // Rows begin at 1. A count of 0, as CHN3 has for this draw, is therefore not pre-filled
        // and gets a row only when a draw adds it.
        ASSERT_EQ(t.Count(), 5) << code;
        EXPECT_EQ(t[0].Key, W(1));
        EXPECT_EQ(t[4].Key, W(5));
    }
    t.Clear();
    f.Stat("KCM2")->FillAllValues(0, t);
    // Channel pairs have no pre-filled rows, so the table holds only pairs that were really drawn.
    EXPECT_TRUE(t.IsEmpty());
}

// Size 10: four channels, the last one 31..40; CHNC still pre-fills 1..5, CHN%d 1..10.
TEST(ChannelStats, ChannelSizeTen) {
    // At ten numbers to a channel the draw reads as channels 1, 2, 3, 4, 4, since both 34 and 39
    // lie above 30.
    StatsFixture f({Comb(1, 12, 23, 34, 39)});
    SetChannelSize(f, 10);
    EXPECT_EQ(f.List().FindCode("CHN4") >= 0, true);
    EXPECT_EQ(f.List().FindCode("CHN5"), -1);
    // The last label runs to 40 although the game ends at 39: the upper bound is channel times
    // size, not cut to the highest number.
    EXPECT_EQ(DrawValues(f, "CHAN"),
              (VT{{"01 [1-10]", 1}, {"02 [11-20]", 1}, {"03 [21-30]", 1}, {"04 [31-40]", 2}}));
    TStatDrawArray t;
    f.Stat("CHNC")->FillAllValues(0, t);
    EXPECT_EQ(t.Count(), 5);
    t.Clear();
    f.Stat("CHN2")->FillAllValues(0, t);
    EXPECT_EQ(t.Count(), 10);
    t.Clear();
    f.Stat("CHNV")->FillAllValues(0, t);
    // The counts 0..5 depend on the five numbers of a draw, not on the channel size; only the
    // number of channels drops to four.
    EXPECT_EQ(t.Count(), 4 * 6);
}

TEST(ChannelStats, MatchesSelection) {
    StatsFixture f;
    struct Case {
        const char* code;
        std::vector<TStatKey> selected;
        model::TCombRec comb;
        bool match;
    };
    const auto one = Comb(1, 2, 3, 4, 5); // all in channel 1
    // Keys of channel pairs follow the order of the numbers in the combination. With 39 in front
    // KCM2 holds 8:1, while with 39 at the end KCS2 holds 1:8 and the selected 8:1 finds nothing.
    const Case cases[] = {
        {"CHAN", {W(1)}, one, true},
        {"CHAN", {W(2), W(8)}, one, false},
        {"CHAN", {W(8)}, Comb(1, 2, 3, 4, 39), true},
        // CHAN compares the low byte of the key.
        {"CHAN", {TStatKey::Words(0x0101)}, one, true},
        {"CHNV", {Pair(1, 5)}, one, true},
        {"CHNV", {Pair(3, 0)}, one, true},
        {"CHNV", {Pair(1, 4)}, one, false},
        {"CHNV", {Pair(1, 5)}, Comb(1, 2, 3, 4, 6), false},
        {"CHNC", {W(1)}, one, true},
        {"CHNC", {W(2)}, one, false},
        {"CHN1", {W(5)}, one, true},
        {"CHN2", {W(0)}, one, true},
        {"CHN2", {W(1)}, one, false},
        {"KCS2", {Pair(1, 8)}, Comb(1, 2, 3, 4, 39), true},
        {"KCS2", {Pair(8, 1)}, Comb(1, 2, 3, 4, 39), false},
        {"KCM2", {Pair(8, 1)}, Comb(39, 2, 3, 4, 5), true},
        {"KCM3", {TStatKey::Words(1, 1, 8)}, Comb(1, 2, 3, 4, 39), true},
        {"KCM3", {Pair(1, 1)}, Comb(1, 2, 3, 4, 39), false}, // all four words count
    };
    for (const auto& c : cases) {
        auto stat = f.Stat(c.code);
        TStatDrawArray sel;
        for (auto key : c.selected) {
            TStatValueRec r;
            r.Key = key;
            AddValue(sel, r, false);
        }
        // Loading comes before matching. The index is -1, the place before the first draw, because
        // this fixture holds no draws.
        stat->LoadDraws(-1, 0, false);
        EXPECT_EQ(stat->MatchesSelection(c.comb, sel, false, false, 0), c.match)
            << c.code << " " << model::CombToText(c.comb);
    }
}

TEST(ChannelStats, TextsAndTypedValues) {
    StatsFixture f;
    auto chan = f.Stat("CHAN");
    // The full label and the bare channel number both lead to the channel. Empty text gives 0,
    // which is no channel, as they start at 1.
    EXPECT_EQ(chan->TextToValue("01 [1-5]"), 1);
    EXPECT_EQ(chan->TextToValue("1"), 1);
    EXPECT_EQ(chan->ValueFromText("08 [36-40]"), 8);
    EXPECT_EQ(chan->TextToValue(""), 0);
    EXPECT_EQ(f.Stat("CHN3")->ValueFromText("2"), 2);
    // CHNV and KCS2 have keys of two words, which a single typed number cannot name, so the result
    // is 0.
    EXPECT_EQ(f.Stat("CHNV")->ValueFromText("2"), 0);
    EXPECT_EQ(f.Stat("KCS2")->ValueFromText("2"), 0);
    // The bounds come from channel and size: (8 - 1) * 5 + 1 = 36 up to 8 * 5 = 40.
    EXPECT_EQ(ChannelText(8, 5), "08 [36-40]");
    EXPECT_EQ(f.List().Items(f.Entry("KCM4")).Name(),
              "Сочетания из 4 каналов по всем числам тиража");
    EXPECT_EQ(f.List().Items(f.Entry("KCS2")).Name(), "Сочетания из 2 каналов по соседним числам");
    EXPECT_EQ(f.List().Items(f.Entry("CHN7")).Name(), "Количество чисел в 7 канале");
    // The help key leaves out the channel number, so the CHN%d entries can share one help topic.
    EXPECT_EQ(f.List().Items(f.Entry("CHN7")).StatClass->HelpKey(7), "CHNx");
}

// Numbers outside 1..39 belong to no channel: left out, never an index out of range.
TEST(ChannelStats, ByteValuesOutsideTheGame) {
    // 40 is the telling case: by division it would land in channel 8, whose label even includes
    // it, yet it is left out. Only 1 and 6 remain, in channels 1 and 2.
    StatsFixture f({Comb(0, 40, 255, 1, 6)});
    EXPECT_EQ(DrawValues(f, "CHAN"), (VT{{"01 [1-5]", 1}, {"02 [6-10]", 1}}));
    EXPECT_EQ(DrawValues(f, "CHNC"), (VT{{"2", 1}}));
    EXPECT_EQ(DrawValues(f, "KCM2"), (VT{{"1:2", 1}}));
    EXPECT_EQ(DrawValues(f, "KCS2"), (VT{{"1:2", 1}}));
    int total = 0;
    // The label has a space of its own, as in "01 [1-5] x 1", so the count is taken after the last
    // space. The sum over all channels is then how many numbers were assigned to one.
    for (const auto& [text, count] : DrawValues(f, "CHNV"))
        total += std::stoi(text.substr(text.rfind(' ') + 1));
    EXPECT_EQ(total, 2);
    // The all-zero draw before the first one has no channels at all.
    auto chnc = f.As<TCustomGraphStat>("CHNC");
    EXPECT_EQ(chnc->DrawValue(-1, 0, false), 0);
}

// A channel size that is not positive: no channel, no CHN%d entry, and nothing divides by zero.
TEST(ChannelStats, NoChannels) {
    StatsFixture f({Comb(1, 2, 6, 38, 39)});
    SetChannelSize(f, 0);
    EXPECT_EQ(f.List().FindCode("CHN1"), -1);
    for (const char* code : {"CHAN", "CHNV", "KCM2", "KCS4"})
        EXPECT_TRUE(DrawValues(f, code).empty()) << code;
    // CHNC still adds its single row for the draw, with the value 0, where the other stats add
    // nothing.
    EXPECT_EQ(DrawValues(f, "CHNC"), (VT{{"0", 1}}));
    SetChannelSize(f, -3);
    EXPECT_EQ(f.List().FindCode("CHN1"), -1);
}

// A channel (or a channel pair) met twice in one draw counts twice, but the gap between the two
// is no period: the periods stay the gaps between draws.
TEST(ChannelStats, RepeatsWithinADrawKeepThePeriods) {
    // Channel 1 three times in draws 1, 3 and 6: pair 1:1 twice adjacent, three times in all.
    StatsFixture f({Comb(1, 2, 3, 20, 39), Comb(11, 16, 21, 26, 31), Comb(5, 4, 3, 38, 9),
                    Comb(11, 16, 21, 26, 31), Comb(11, 16, 21, 26, 31), Comb(2, 3, 5, 37, 36)});
    struct Case {
        const char* code;
        TStatKey key;
        int count;
    };
    // Channel 1 holds three numbers in each of three draws. CHAN counts 3 * 3 = 9, KCS2 has two
    // adjacent 1:1 pairs per draw, so 6, and KCM2 has three pairs per draw, so 9.
    for (const Case& c :
         {Case{"CHAN", W(1), 9}, Case{"KCS2", Pair(1, 1), 6}, Case{"KCM2", Pair(1, 1), 9}}) {
        auto stat = f.Stat(c.code);
        const auto t = ComputeWindow(*stat, 0, f.High(), false);
        const int pos = t.Find(c.key);
        // This must be an ASSERT, because pos is used as an index right after it.
        ASSERT_GE(pos, 0) << c.code;
        EXPECT_EQ(t[pos].Count, c.count) << c.code;
        // The gaps are 3 - 1 = 2 and 6 - 3 = 3. If repeats inside a draw counted as periods, the
        // minimum would be 0.
        EXPECT_EQ(t[pos].PeriodMin, 2) << c.code;
        EXPECT_EQ(t[pos].PeriodMax, 3) << c.code;
        EXPECT_EQ(t[pos].LastDrawNo, 6) << c.code;
    }
}
