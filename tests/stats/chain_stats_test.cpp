#include "stats/families/chain_stats.h"

#include "stats/stat_table.h"

#include "../test_support.h"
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

Rows Texts(TCustomStat& stat, const TStatDrawArray& t) {
    Rows out;
    for (const auto& r : t)
        out.push_back(stat.ValueToText(r) + " x" + std::to_string(r.Count));
    return out;
}

// What the draw at `index` alone adds when the window ends at `last`.
Rows OneDraw(StatsFixture& f, const char* code, int index, int last) {
    auto stat = f.Stat(code);
    TStatDrawArray t;
    TStatState state;
    TLastValueArray lastValues;
    stat->LoadDraws(index, last, false);
    stat->EvaluateDraw(index, last, false, t, state, lastValues);
    return Texts(*stat, t);
}

Rows Window(StatsFixture& f, const char* code, int first, int last) {
    auto stat = f.Stat(code);
    return Texts(*stat, ComputeWindow(*stat, first, last, false));
}

TStatDrawArray Sel(std::initializer_list<std::initializer_list<int>> keys) {
    TStatDrawArray sel;
    for (const auto& k : keys) {
        std::uint16_t w[4] = {0, 0, 0, 0};
        int i = 0;
        for (int v : k)
            w[i++] = static_cast<std::uint16_t>(v);
        TStatValueRec r;
        r.Key = TStatKey::Words(w[0], w[1], w[2], w[3]);
        AddValue(sel, r, false);
    }
    return sel;
}

// The newest draw 3, 11, 20, 27, 35 after 5, 11, 22, 30, 38, after 2, 11, 19, 25, 36.
StatsFixture ElevenHistory() {
    return StatsFixture(
        {Comb(2, 11, 19, 25, 36), Comb(5, 11, 22, 30, 38), Comb(3, 11, 20, 27, 35)});
}

} // namespace

TEST(ChainStats, RegistrationFollowsTheSettings) {
    StatsFixture f;
    auto codes = [&](const char* prefix) {
        std::vector<std::string> out;
        for (int i = 0; i < f.List().Count(); ++i) {
            const std::string code = f.List().Items(i).Code();
            if (code.rfind(prefix, 0) == 0) out.push_back(code);
        }
        return out;
    };
    EXPECT_EQ(codes("SC2C").size(), 8u);
    EXPECT_EQ(codes("SS2C"), (std::vector<std::string>{"SS2C1"}));
    EXPECT_EQ(codes("SDN"), (std::vector<std::string>{"SDN1", "SDN2", "SDN3", "SDN4", "SDN5"}));
    const TStatMethod& sdn3 = f.List().Items(f.Entry("SDN3"));
    EXPECT_EQ(sdn3.Name(), "Переходы чисел между 2 тиражами в 3 позиции");
    EXPECT_EQ(sdn3.StatClass->HelpKey(3), "SDNx");
    EXPECT_EQ(f.List().Items(f.Entry("SC3C2")).Name(),
              "Переходы кол-ва чисел в 2 канале между 3 тиражами");
    EXPECT_EQ(f.List().DisplayName(f.Entry("SDV2"), true),
              "{ mov } Переходы чисел между 2 тиражами без учета позиции [ D ]");
    EXPECT_EQ(f.List().DisplayName(f.Entry("SSP3"), true),
              "{ mov } Переходы сегментов между 3 тиражами с учетом позиции [ SD ]");

    auto config = f.List().Config();
    config.ChannelSize = 10;
    config.MatrixSegments = model::TextToSegments("111112222233333444445555566666777778888");
    f.List().SetConfig(config);
    f.List().Fill();
    EXPECT_EQ(codes("SC2C"), (std::vector<std::string>{"SC2C1", "SC2C2", "SC2C3", "SC2C4"}));
    EXPECT_EQ(codes("SS3C").size(), 8u);
    config.ChannelSize = 0;
    config.MatrixSegments = model::TextToSegments("0111");
    f.List().SetConfig(config);
    f.List().Fill();
    EXPECT_TRUE(codes("SC2C").empty());
    EXPECT_EQ(codes("SS2C"), (std::vector<std::string>{"SS2C0", "SS2C1"}));
}

TEST(ChainStats, TwoDigitParametersKeepCodesApart) {
    // Channels of one number: SC2C1..SC2C39, where SC2C1 is a prefix of ten other codes.
    StatsFixture f;
    auto config = f.List().Config();
    config.ChannelSize = 1;
    f.List().SetConfig(config);
    f.List().Fill();
    const int one = f.List().FindCode("sc2c1");
    ASSERT_GE(one, 0);
    EXPECT_EQ(f.List().Items(one).Code(), "SC2C1");
    EXPECT_EQ(f.List().Items(f.List().FindCode("SC2C13")).Param, 13);
    EXPECT_EQ(f.List().FindCode("SC2C"), -1);
    EXPECT_EQ(f.List().FindCode("SC2C1 "), -1);
    f.List().SetFavoritesText("SC2C1,SC3C39");
    EXPECT_EQ(f.List().FavoritesText(), "SC2C1,SC3C39");
    // A custom name stays with its own code through the favourites file.
    test::TempDir dir;
    f.List().Items(one).CustomName = "Первый канал";
    f.List().SaveFavorites(dir / "names.flt", true, false);
    f.List().Items(one).CustomName.clear();
    f.List().LoadFavorites(dir / "names.flt", true);
    EXPECT_EQ(f.List().Items(one).Name(), "Первый канал");
    EXPECT_EQ(f.List().Items(f.List().FindCode("SC2C10")).CustomName, "");
    EXPECT_EQ(f.List().FavoritesText(), "SC2C1,SC3C39");
}

TEST(ChainStats, NumberTransitionsFromTheNewestDraw) {
    StatsFixture f = ElevenHistory();
    // Only 11 of the predecessor is in the newest draw.
    EXPECT_EQ(OneDraw(f, "SDV2", 1, 2),
              (Rows{"11 -> 5 x1", "11 -> 11 x1", "11 -> 22 x1", "11 -> 30 x1", "11 -> 38 x1"}));
    // Only position 2 has the newest draw's number.
    EXPECT_EQ(OneDraw(f, "SDP2", 1, 2), (Rows{"11 -> 11 x1"}));
    EXPECT_EQ(OneDraw(f, "SDN2", 1, 2), (Rows{"11 -> 11 x1"}));
    EXPECT_EQ(OneDraw(f, "SDN1", 1, 2), (Rows{}));
    // The first draw has no predecessor and never contributes.
    for (const char* code : {"SDV2", "SDP2", "SCV2", "SSV2", "SC2C1", "SDA2", "SDC2"})
        EXPECT_EQ(OneDraw(f, code, 0, 2), (Rows{})) << code;
    // The newest draw itself follows the draw before it.
    EXPECT_EQ(Window(f, "SDP2", 0, 2), (Rows{"11 -> 11 x2"}));
    // A window moved back takes its own newest draw: 5, 11, 22, 30, 38.
    EXPECT_EQ(Window(f, "SDV2", 0, 1),
              (Rows{"11 -> 5 x1", "11 -> 11 x1", "11 -> 22 x1", "11 -> 30 x1", "11 -> 38 x1"}));
}

TEST(ChainStats, ChannelAndSegmentTransitions) {
    StatsFixture f = ElevenHistory();
    // Channels of five. Predecessor 01 03 04 05 08, draw 01 03 05 06 08, newest 01 03 04 06 07.
    const Rows all = OneDraw(f, "SCV2", 1, 2);
    ASSERT_EQ(all.size(), 15u); // 01, 03 and 04 of the predecessor, to each of five channels
    EXPECT_EQ(all.front(), "01 -> 01 x1");
    EXPECT_EQ(all[2], "01 -> 05 x1");
    EXPECT_EQ(OneDraw(f, "SCP2", 1, 2), (Rows{"01 -> 01 x1", "03 -> 03 x1", "04 -> 05 x1"}));
    EXPECT_EQ(OneDraw(f, "SCN3", 1, 2), (Rows{"04 -> 05 x1"}));
    // One segment: every number's class is 1.
    EXPECT_EQ(OneDraw(f, "SSP2", 1, 2), (Rows{"1 -> 1 x5"}));
    EXPECT_EQ(OneDraw(f, "SSV2", 1, 2), (Rows{"1 -> 1 x25"}));
}

TEST(ChainStats, ThreeStepTransitions) {
    StatsFixture f({Comb(1, 10, 20, 30, 39), Comb(2, 11, 21, 31, 38), Comb(1, 12, 22, 32, 37),
                    Comb(2, 13, 23, 33, 36)});
    // Draw 3 follows 2 and 1 at position 1 as the newest follows 1 and 2.
    EXPECT_EQ(Window(f, "SDP3", 0, 3), (Rows{"1-2 -> 1 x1"}));
    EXPECT_EQ(Window(f, "SDM1", 0, 3), (Rows{"1-2 -> 1 x1"}));
    EXPECT_EQ(Window(f, "SDM2", 0, 3), (Rows{}));
    // In channels of five, 01 and 01 led to 01 in draw 3 and to 01 in the newest draw.
    EXPECT_EQ(Window(f, "SCM1", 0, 3), (Rows{"01-01 -> 01 x2"}));
}

TEST(ChainStats, CountTransitions) {
    // Channel 1 (1..5) holds 2, 1, 2, 2 and, in the newest draw, 2 numbers.
    StatsFixture f({Comb(1, 2, 10, 20, 30), Comb(3, 11, 21, 31, 39), Comb(4, 5, 6, 12, 22),
                    Comb(1, 2, 13, 23, 33), Comb(1, 3, 7, 8, 9)});
    // Only the draws after one with two numbers there count: 2 -> 1, 2 -> 2, 2 -> 2.
    EXPECT_EQ(Window(f, "SC2C1", 0, f.High()),
              (Rows{"2 -> 0 x0", "2 -> 1 x1", "2 -> 2 x2", "2 -> 3 x0", "2 -> 4 x0", "2 -> 5 x0"}));
    // Three steps need (2, 2) before, as the newest two draws have: only the newest draw.
    EXPECT_EQ(Window(f, "SC3C1", 0, f.High()), (Rows{"2-2 -> 0 x0", "2-2 -> 1 x0", "2-2 -> 2 x1",
                                                     "2-2 -> 3 x0", "2-2 -> 4 x0", "2-2 -> 5 x0"}));
    // One segment: five numbers in it every time; only the target 0 is pre-filled.
    EXPECT_EQ(Window(f, "SS2C1", 0, f.High()), (Rows{"5 -> 0 x0", "5 -> 5 x4"}));
}

TEST(ChainStats, ThreeStepsNeedTwoRealDrawsBefore) {
    // Channel 8 (36..39) stays empty. The second draw has only the empty record two draws back;
    // it must not pass for a draw with no number in the channel.
    StatsFixture f({Comb(1, 2, 3, 4, 5), Comb(1, 2, 3, 4, 6), Comb(20, 21, 22, 23, 24)});
    EXPECT_EQ(OneDraw(f, "SC3C8", 1, 2), (Rows{}));
    EXPECT_EQ(OneDraw(f, "SC3C8", 2, 2), (Rows{"0-0 -> 0 x1"}));
    EXPECT_EQ(OneDraw(f, "SDP3", 1, 2), (Rows{}));
}

TEST(ChainStats, TransitionsInsideChannels) {
    // Of the predecessor, 3, 12 and 25 are in the newest draw; the draw has 1 and 4 in 3's
    // channel, 13 and 14 in 12's, nothing in 25's.
    StatsFixture f({Comb(3, 12, 25, 33, 39), Comb(1, 4, 13, 14, 30), Comb(3, 12, 25, 36, 38)});
    EXPECT_EQ(OneDraw(f, "SDA2", 1, 2),
              (Rows{"3 -> 1 x1", "3 -> 4 x1", "12 -> 13 x1", "12 -> 14 x1", "25 -> 0 x1"}));
    EXPECT_EQ(OneDraw(f, "SDG2", 1, 2),
              (Rows{"3 -> 1 x1", "3 -> 4 x1", "12 -> 13 x1", "12 -> 14 x1"}));
    EXPECT_EQ(OneDraw(f, "SDZ2", 1, 2), (Rows{"25 -> 0 x1"}));
    EXPECT_EQ(OneDraw(f, "SDC2", 1, 2), (Rows{"3 -> 2 x1", "12 -> 2 x1", "25 -> 0 x1"}));
}

TEST(ChainStats, MatchingTakesTheCombinationAsTheNextDraw) {
    StatsFixture f({Comb(3, 12, 25, 33, 39), Comb(1, 4, 13, 14, 30), Comb(3, 12, 25, 36, 38)});
    const int newest = f.High();
    struct Case {
        const char* code;
        TStatDrawArray selection;
        model::TCombRec comb;
        bool matches;
    };
    const Case cases[] = {
        // Number chains: the target, anywhere in the combination.
        {"SDV2", Sel({{11, 22}}), Comb(1, 2, 3, 22, 39), true},
        {"SDV2", Sel({{22, 11}}), Comb(1, 2, 3, 22, 39), false},
        {"SDP3", Sel({{1, 2, 7}}), Comb(7, 8, 9, 10, 11), true},
        {"SDP3", Sel({{1, 7, 2}}), Comb(7, 8, 9, 10, 11), false},
        // Channel chains: the target channel (05 = 21..25).
        {"SCV2", Sel({{1, 5}}), Comb(1, 2, 3, 24, 30), true},
        {"SCV2", Sel({{5, 1}}), Comb(6, 7, 8, 26, 30), false},
        {"SCM2", Sel({{1, 1, 3}}), Comb(6, 7, 8, 15, 30), true},
        // Count chains: exactly that many numbers in the channel.
        {"SC2C1", Sel({{2, 2}}), Comb(1, 5, 10, 20, 30), true},
        {"SC2C1", Sel({{2, 2}}), Comb(1, 5, 4, 20, 30), false},
        {"SC3C1", Sel({{1, 2, 0}}), Comb(6, 7, 8, 9, 10), true},
        // Inside channels: (y, x) for y of the newest draw asks for x ...
        {"SDA2", Sel({{3, 4}}), Comb(4, 10, 20, 30, 39), true},
        {"SDA2", Sel({{3, 4}}), Comb(1, 10, 20, 30, 39), false},
        {"SDG2", Sel({{13, 14}}), Comb(14, 10, 20, 30, 39), false}, // 13 is not in the newest
        // ... (y, 0) and every key of the count method for any number of y's channel.
        {"SDZ2", Sel({{25, 0}}), Comb(1, 10, 21, 30, 39), true},
        {"SDZ2", Sel({{25, 0}}), Comb(1, 10, 26, 30, 39), false},
        {"SDC2", Sel({{12, 2}}), Comb(1, 10, 15, 30, 39), true},
        {"SDC2", Sel({{12, 2}}), Comb(1, 10, 16, 30, 39), false},
    };
    for (const auto& c : cases) {
        auto stat = f.Stat(c.code);
        stat->LoadDraws(-1, newest, false);
        EXPECT_EQ(stat->MatchesSelection(c.comb, c.selection, false, false, newest), c.matches)
            << c.code << " " << stat->ValueToText(c.selection[0]) << " "
            << model::CombToText(c.comb);
    }
    // The inside methods look at the newest draw of the window: before it, 3 was not there.
    auto sda2 = f.Stat("SDA2");
    EXPECT_FALSE(sda2->MatchesSelection(Comb(4, 10, 20, 30, 39), Sel({{3, 4}}), false, false, 1));
}

TEST(ChainStats, ATransitionTwiceInOneDrawIsOneSighting) {
    // One segment: every draw adds 1 -> 1 twenty-five times, one draw apart.
    StatsFixture f({Comb(1, 2, 3, 4, 5), Comb(6, 7, 8, 9, 10), Comb(11, 12, 13, 14, 15),
                    Comb(16, 17, 18, 19, 20)});
    auto stat = f.Stat("SSV2");
    const auto t = ComputeWindow(*stat, 0, f.High(), false);
    ASSERT_EQ(t.Count(), 1);
    EXPECT_EQ(t[0].Count, 75);
    EXPECT_EQ(t[0].PeriodMin, 1);
    EXPECT_EQ(t[0].PeriodMax, 1);
}
