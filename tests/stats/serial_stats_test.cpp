#include "stats/families/serial_stats.h"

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

Rows Window(StatsFixture& f, const char* code, int first, int last) {
    auto stat = f.Stat(code);
    Rows out;
    for (const auto& r : ComputeWindow(*stat, first, last, false))
        out.push_back(stat->ValueToText(r) + " x" + std::to_string(r.Count));
    return out;
}

TStatKey Pair(int c, int n) {
    return TStatKey::Words(static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(n));
}

// 7 comes in draws 3, 4, 5 and 8, 9 (the newest); the newest also holds 1 (draws 1, 2), 2 and 3
// (draw 1) and 39 (new).
StatsFixture SevenHistory() {
    return StatsFixture({Comb(1, 2, 3, 4, 5), Comb(1, 10, 11, 12, 13), Comb(7, 10, 14, 15, 16),
                         Comb(7, 17, 18, 19, 20), Comb(7, 21, 22, 23, 24), Comb(25, 26, 27, 28, 29),
                         Comb(30, 31, 32, 33, 34), Comb(7, 35, 36, 37, 38), Comb(7, 1, 2, 3, 39)});
}

} // namespace

TEST(SerialStats, RepeatStreaksOfTheNewestDrawsNumbers) {
    StatsFixture f = SevenHistory();
    EXPECT_EQ(Window(f, "GRPV", 0, f.High()), (Rows{"2 x 1 x2", "3 x 1 x2", "1 x 2 x1", "7 x 3 x1",
                                                    "1 x 1 x1", "7 x 2 x1", "39 x 1 x1"}));
    auto stat = f.Stat("GRPV");
    const auto t = ComputeWindow(*stat, 0, f.High(), false);
    const auto& seven3 = t[t.Find(Pair(7, 3))];
    EXPECT_EQ(seven3.LastDrawNo, 5);
    EXPECT_EQ(seven3.Depth, 5);
    const auto& seven2 = t[t.Find(Pair(7, 2))];
    EXPECT_EQ(seven2.LastDrawNo, 9);
    EXPECT_EQ(seven2.Depth, 1);
}

TEST(SerialStats, IntervalStreaksOfTheNewestDrawsNumbers) {
    StatsFixture f = SevenHistory();
    // 7 was missing in draws 1, 2 and 6, 7; the others up to the newest draw.
    EXPECT_EQ(Window(f, "GRPP", 0, f.High()),
              (Rows{"7 x 2 x2", "1 x 6 x1", "2 x 7 x1", "3 x 7 x1", "39 x 8 x1"}));
    auto stat = f.Stat("GRPP");
    const auto t = ComputeWindow(*stat, 0, f.High(), false);
    const auto& seven = t[t.Find(Pair(7, 2))];
    EXPECT_EQ(seven.LastDrawNo, 7); // the newest draw of the later gap
    EXPECT_EQ(seven.Depth, 3);
    EXPECT_EQ(seven.PeriodMin, 5); // gaps ending at draws 2 and 7
}

TEST(SerialStats, StreaksRunAcrossTheDrawsOfOneWindowOnly) {
    StatsFixture f = SevenHistory();
    // From draw 4 on, 7's first streak is two draws long.
    EXPECT_EQ(Window(f, "GRPV", 3, f.High()),
              (Rows{"7 x 2 x2", "1 x 1 x1", "2 x 1 x1", "3 x 1 x1", "39 x 1 x1"}));
    // A window ending at draw 5 has that draw as its newest: 7 x 3 runs into it.
    EXPECT_EQ(Window(f, "GRPV", 0, 4),
              (Rows{"7 x 3 x1", "21 x 1 x1", "22 x 1 x1", "23 x 1 x1", "24 x 1 x1"}));
}

TEST(SerialStats, ChannelAndSegmentSeries) {
    // Channels of five: 01 = 1..5, 05 = 21..25, 07 = 31..35. The newest draw holds 01, 05, 07;
    // 01 came in all three draws, 05 and 07 in the last two.
    StatsFixture f({Comb(1, 11, 20, 30, 39), Comb(2, 12, 21, 31, 38), Comb(3, 22, 23, 32, 33)});
    EXPECT_EQ(Window(f, "GRCV", 0, f.High()), (Rows{"01 x 3 x1", "05 x 2 x1", "07 x 2 x1"}));
    EXPECT_EQ(Window(f, "GRCP", 0, f.High()), (Rows{"05 x 1 x1", "07 x 1 x1"}));
    // The default segment table puts every number in segment 1.
    EXPECT_EQ(Window(f, "GRSV", 0, f.High()), (Rows{"1 x 3 x1"}));
    auto grcv = f.Stat("GRCV");
    const auto sel = test::Selection({Pair(5, 3)});
    EXPECT_TRUE(grcv->MatchesSelection(Comb(4, 8, 9, 10, 21), sel, false, false, f.High()));
    EXPECT_FALSE(grcv->MatchesSelection(Comb(4, 8, 9, 10, 26), sel, false, false, f.High()));
}

TEST(SerialStats, NoChannelsWithoutAChannelSize) {
    StatsFixture f({Comb(1, 11, 20, 30, 39), Comb(2, 12, 21, 31, 38)});
    auto config = f.List().Config();
    config.ChannelSize = 0;
    f.List().SetConfig(config);
    EXPECT_EQ(Window(f, "GRCV", 0, f.High()), (Rows{}));
    EXPECT_EQ(Window(f, "PRDC", 0, f.High()), (Rows{}));
    EXPECT_FALSE(f.Stat("GRCP")->MatchesSelection(Comb(1, 2, 3, 4, 5), test::Selection({W(1)}),
                                                  false, false, f.High()));
}

TEST(SerialStats, PeriodsBetweenDrawNumbers) {
    // Draws numbered 100..105; 12 in the first and the last.
    StatsFixture f({Comb(12, 1, 2, 3, 4), Comb(5, 6, 7, 8, 9), Comb(10, 11, 13, 14, 15),
                    Comb(16, 17, 18, 19, 20), Comb(21, 22, 23, 24, 25), Comb(12, 26, 27, 28, 29)},
                   100);
    auto prdv = f.Stat("PRDV");
    const auto t = ComputeWindow(*prdv, 0, f.High(), false);
    ASSERT_EQ(t.Count(), 1);
    EXPECT_EQ(prdv->ValueToText(t[0]), "12 x 5");
    EXPECT_EQ(t[0].LastDrawNo, 105);
    EXPECT_EQ(t[0].Depth, 1);
    // A draw on its own never shows a period.
    EXPECT_EQ(prdv->FindNextDraw(t[0], 0, false, f.High()), -1);
}

TEST(SerialStats, OnePeriodPerChannelAndDraw) {
    // 11 and 13 share channel 03; 14 brings it back one draw later.
    StatsFixture f({Comb(11, 13, 1, 2, 3), Comb(14, 20, 21, 22, 23)});
    EXPECT_EQ(Window(f, "PRDC", 0, f.High()), (Rows{"03 x 1 x1"}));
    EXPECT_EQ(Window(f, "PRDG", 0, f.High()), (Rows{"1 x 1 x1"}));
}

TEST(SerialStats, PeriodMatchingInKeepAndRemoveMode) {
    // 7 three draws before the candidate (which follows the newest), not two draws before.
    StatsFixture f({Comb(7, 1, 2, 3, 4), Comb(8, 10, 11, 12, 13), Comb(9, 20, 21, 22, 23)});
    const int newest = f.High();
    auto stat = f.Stat("PRDV");
    stat->LoadDraws(-1, newest, false);
    const auto with7 = Comb(7, 30, 31, 32, 33);
    const auto without7 = Comb(6, 30, 31, 32, 33);
    struct Case {
        std::vector<TStatKey> selected;
        bool keepWith7, removeWith7;
    };
    const Case cases[] = {
        {{Pair(7, 3)}, true, false},            // 7 was there: keeps, does not remove
        {{Pair(7, 2)}, false, true},            // 7 was not there: removes
        {{Pair(7, 2), Pair(7, 3)}, true, true}, // each mode finds an entry that decides
        {{Pair(7, 50)}, false, true},           // before the first draw: nothing was there
        {{Pair(30, 1)}, false, true},           // 30 is in the combination too
    };
    for (const auto& c : cases) {
        TStatDrawArray sel;
        for (auto k : c.selected) {
            TStatValueRec r;
            r.Key = k;
            AddValue(sel, r, false);
        }
        SCOPED_TRACE(stat->ValueToText(sel[0]));
        EXPECT_EQ(stat->MatchesSelection(with7, sel, false, false, newest), c.keepWith7);
        EXPECT_EQ(stat->MatchesSelection(with7, sel, true, false, newest), c.removeWith7);
    }
    // A combination without the class is decided by no entry in either mode.
    const auto sel = test::Selection({Pair(7, 2), Pair(7, 3)});
    EXPECT_FALSE(stat->MatchesSelection(without7, sel, false, false, newest));
    EXPECT_FALSE(stat->MatchesSelection(without7, sel, true, false, newest));
    // Channels: channel 02 (6..10) was in every draw, so (02, 1) keeps and never removes.
    auto prdc = f.Stat("PRDC");
    const auto chan = test::Selection({Pair(2, 1)});
    EXPECT_TRUE(prdc->MatchesSelection(without7, chan, false, false, newest));
    EXPECT_FALSE(prdc->MatchesSelection(without7, chan, true, false, newest));
}
