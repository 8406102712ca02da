#include "stats/families/repeat_stats.h"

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

// "value xCount" per row, in table order.
std::vector<std::string> Window(StatsFixture& f, const char* code, int last) {
    auto stat = f.Stat(code);
    std::vector<std::string> out;
    for (const auto& r : ComputeWindow(*stat, 0, last, false))
        out.push_back(stat->ValueToText(r) + " x" + std::to_string(r.Count));
    return out;
}

using Rows = std::vector<std::string>;

} // namespace

TEST(RepeatStats, RegistersTheGroupInOrder) {
    StatsFixture f;
    const char* codes[] = {"RPV2",   "RPV3",   "PRL2",  "PRV2O1", "PRV2O2", "PRV2O3", "PRV+1",
                           "PRV-1",  "PRV+2",  "PRV-2", "RPC2",   "RPC3",   "PRB2",   "RPO1",
                           "PRC2O2", "PRC2O3", "PRC+1", "PRC-1",  "PRC+2",  "PRC-2"};
    const int first = f.Entry("RPV2");
    for (int i = 0; i < static_cast<int>(std::size(codes)); ++i) {
        const TStatMethod& m = f.List().Items(first + i);
        EXPECT_EQ(m.Code(), codes[i]);
        EXPECT_EQ(m.StatClass->GroupIndex, 7);
        EXPECT_EQ(m.StatClass->Flags(), sfPrevDraw);
        EXPECT_TRUE(m.AcceptsValueList());
    }
    EXPECT_EQ(f.List().Items(f.Entry("PRV2O2")).Name(),
              "Повторяющиеся числа в 2-х тиражах через 2 тираж(а)");
    EXPECT_EQ(f.List().Items(f.Entry("PRV-1")).Name(), "Данные предыдущего тиража - 1");
    EXPECT_EQ(f.List().Items(f.Entry("PRC+2")).Name(), "Количество совпадений \"значений + 2\"");
}

TEST(RepeatStats, RepeatedNumbersAreTiedToTheNewestDraw) {
    // 9 repeats from the first draw into the second but is not in the newest draw: only 2
    // counts there; the newest draw itself repeats 2 of the second.
    StatsFixture f({Comb(2, 9, 11, 12, 13), Comb(2, 9, 20, 30, 31), Comb(1, 2, 3, 4, 5)});
    EXPECT_EQ(Window(f, "RPV2", 2), (Rows{"1 x0", "2 x2", "3 x0", "4 x0", "5 x0"}));
    // A window ending one draw earlier takes that draw as the newest: now 9 is a candidate.
    EXPECT_EQ(Window(f, "RPV2", 1), (Rows{"2 x1", "9 x1", "20 x0", "30 x0", "31 x0"}));
}

TEST(RepeatStats, ShiftedRepeatsWrapAround) {
    StatsFixture f({Comb(38, 39, 1, 10, 20), Comb(39, 1, 2, 11, 22), Comb(39, 2, 3, 12, 21)});
    // The newest draw moved by +1 (39 becomes 1): 1 = 39 + 1 came in draw 2, 3 = 2 + 1 in draw 3.
    EXPECT_EQ(Window(f, "PRV+1", 2), (Rows{"1 x1", "3 x1", "4 x0", "13 x0", "22 x0"}));
    // Moved by -2 (2 becomes 39): 39 = 2 - 2 came in draw 3.
    EXPECT_EQ(Window(f, "PRV-2", 2), (Rows{"37 x0", "39 x1", "1 x0", "10 x0", "19 x0"}));
    // Draw 2 holds four numbers of draw 1 moved by +1 (39, 1, 2, 11), draw 3 three (2, 3, 12).
    EXPECT_EQ(Window(f, "PRC+1", 2), (Rows{"1 x0", "2 x0", "3 x1", "4 x1", "5 x0", "0 x1"}));
}

TEST(RepeatStats, DrawsBeforeTheFirstAreEmpty) {
    // Nothing lies before the first draw: the counts add 0 for it, the repeated numbers nothing;
    // shifting must not turn the empty places into numbers.
    StatsFixture f({Comb(1, 2, 3, 38, 39), Comb(5, 6, 7, 8, 9)});
    EXPECT_EQ(Window(f, "RPC2", 0), (Rows{"1 x0", "2 x0", "3 x0", "4 x0", "5 x0", "0 x1"}));
    EXPECT_EQ(Window(f, "PRC+1", 0), (Rows{"1 x0", "2 x0", "3 x0", "4 x0", "5 x0", "0 x1"}));
    EXPECT_EQ(Window(f, "PRC-1", 0), (Rows{"1 x0", "2 x0", "3 x0", "4 x0", "5 x0", "0 x1"}));
    EXPECT_EQ(Window(f, "PRV+1", 0), (Rows{"2 x0", "3 x0", "4 x0", "39 x0", "1 x0"}));
    EXPECT_EQ(Window(f, "RPO1", 1), (Rows{"1 x0", "2 x0", "3 x0", "4 x0", "5 x0", "0 x2"}));
}

TEST(RepeatStats, ThreeDrawsInARow) {
    StatsFixture f({Comb(7, 8, 9, 10, 11), Comb(7, 8, 20, 21, 22), Comb(7, 20, 30, 31, 32),
                    Comb(7, 8, 20, 30, 33)});
    EXPECT_EQ(Window(f, "RPV3", 3), (Rows{"7 x2", "8 x0", "20 x1", "30 x0", "33 x0"}));
    EXPECT_EQ(Window(f, "PRL2", 3), (Rows{"7 x1", "8 x1", "20 x1", "30 x1", "33 x0"}));
    // Per draw: 0 (nothing before), 0 (P2 empty: 7 and 8 are in P1 only), 1 (7), 2 (7, 20).
    EXPECT_EQ(Window(f, "RPC3", 3), (Rows{"1 x1", "2 x1", "3 x0", "4 x0", "5 x0", "0 x2"}));
    // Per draw: 0, 2 (7, 8), 1 (20), 1 (30).
    EXPECT_EQ(Window(f, "PRB2", 3), (Rows{"1 x2", "2 x1", "3 x0", "4 x0", "5 x0", "0 x1"}));
}

TEST(RepeatStats, FiltersTakeTheCombinationAsTheNextDraw) {
    StatsFixture f({Comb(2, 9, 11, 12, 13), Comb(2, 9, 20, 30, 31), Comb(1, 2, 3, 4, 5)});
    const int newest = f.High();
    struct Case {
        const char* code;
        model::TCombRec comb;
        int count; // the value the combination has as the draw after the newest
    };
    const Case cases[] = {
        {"RPC2", Comb(1, 2, 3, 10, 11), 3},    // against the newest
        {"RPO1", Comb(2, 9, 10, 11, 12), 2},   // against the draw before the newest
        {"PRC2O2", Comb(2, 9, 11, 12, 39), 4}, // two draws before the newest
        {"PRC+1", Comb(2, 3, 10, 11, 12), 2},  // the newest moved by +1: 2..6
        {"PRC-2", Comb(3, 38, 39, 20, 21), 3}, // the newest moved by -2: 38, 39, 1, 2, 3
        {"RPC3", Comb(2, 3, 4, 9, 39), 1},     // in the newest and the one before: 2
        {"PRB2", Comb(2, 3, 4, 9, 39), 2},     // in the newest but not the one before: 3, 4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto stat = f.Stat(c.code);
        stat->LoadDraws(-1, newest, false);
        for (int v = 0; v <= 5; ++v)
            EXPECT_EQ(stat->MatchesSelection(c.comb, test::Selection({W(v)}), false, false, newest),
                      v == c.count)
                << v;
    }
    // Repeated-number filters: any number of the combination selected.
    auto rpv2 = f.Stat("RPV2");
    const auto sel = test::Selection({W(2), W(5)});
    EXPECT_TRUE(rpv2->MatchesSelection(Comb(5, 10, 20, 30, 39), sel, false, false, newest));
    EXPECT_FALSE(rpv2->MatchesSelection(Comb(1, 3, 4, 30, 39), sel, true, false, newest));
}
