#include "views/repeats.h"
#include "views/sum_distribution.h"
#include "views/view_filter.h"

#include "model/draws_csv.h"
#include "util/error.h"
#include "views_test_support.h"

#include "../test_support.h"

#include <gtest/gtest.h>

using namespace brevant;
using namespace brevant::views;
using brevant::test::MakeArchive;

TEST(SumDistribution, TheoreticalCurveAndItsThresholds) {
    const auto& t = TheoreticalSums().Items();
    ASSERT_EQ(t.size(), 171u);
    EXPECT_EQ(t.front().Value, 15);
    EXPECT_EQ(t.front().Count, 1);
    EXPECT_EQ(t.back().Value, 185);
    EXPECT_EQ(t.back().Count, 1);
    long long total = 0;
    for (const auto& r : t)
        total += r.Count;
    EXPECT_EQ(total, model::TotalCombs);
    EXPECT_EQ(t[85].Value, 100);
    EXPECT_EQ(t[85].Count, 9343);

    const auto d = SumDistribution(model::TDrawsArchive{});
    EXPECT_EQ(d.MaxT, 9343);
    EXPECT_EQ(d.MinT, 1);
    EXPECT_EQ(d.MaxA, 0);
    EXPECT_EQ(d.Scaled(9343), 0.0);
    const int thresholds[3] = {3115, 4672, 6229};
    for (int k = 0; k < 3; ++k) {
        const auto& r = d.Ranges[static_cast<std::size_t>(k)];
        EXPECT_EQ(r.Threshold, thresholds[k]);
        // The range ends are the outermost sums reaching the threshold; the curve is symmetric
        // around 100 (15 + 185 = 2 × 100).
        auto countOf = [&](int sum) { return t[static_cast<std::size_t>(sum - 15)].Count; };
        EXPECT_GE(countOf(r.From), r.Threshold);
        EXPECT_LT(countOf(r.From - 1), r.Threshold);
        EXPECT_GE(countOf(r.To), r.Threshold);
        EXPECT_LT(countOf(r.To + 1), r.Threshold);
        EXPECT_EQ(r.From + r.To, 200);
    }
    EXPECT_EQ(SumRangeTitle(2, d.Ranges[1]), "Диапазон 2 (от 1/2 и выше по оси Y) - суммы " +
                                                 std::to_string(d.Ranges[1].From) + "-" +
                                                 std::to_string(d.Ranges[1].To));
}

TEST(SumDistribution, ActualSumsOfTheWholeArchive) {
    auto archive =
        MakeArchive({{1, {1, 2, 3, 4, 5}}, {2, {3, 4, 5, 2, 1}}, {3, {35, 36, 37, 38, 39}}});
    archive.SetDrawsOffset(2); // not applied
    const auto d = SumDistribution(archive);
    ASSERT_EQ(d.Actual.Count(), 2);
    EXPECT_EQ(d.Actual.Items()[0].Value, 15);
    EXPECT_EQ(d.Actual.Items()[0].Count, 2);
    EXPECT_EQ(d.Actual.Items()[1].Value, 185);
    EXPECT_EQ(d.MaxA, 2);
    EXPECT_DOUBLE_EQ(d.Scaled(9343), 2.0);
}

TEST(Repeats, RowsPerDrawAndMatchCount) {
    const auto archive = MakeArchive({{1, {1, 2, 3, 4, 5}},
                                      {2, {1, 2, 30, 31, 32}},
                                      {3, {1, 9, 30, 11, 12}},
                                      {4, {1, 2, 3, 20, 21}}});
    const auto r = AnalyzeRepeats(archive, 100, 100);
    EXPECT_EQ(r.MaxMatches, 3);
    // Draw 4 against 3 (1 match), 2 (2), 1 (3); draw 3 against 2 (2), 1 (1); draw 2 against 1 (2).
    ASSERT_EQ(r.Rows.size(), 6u);
    const TRepeatRow expected[] = {{4, 1, 1, "3"}, {4, 2, 1, "2"}, {4, 3, 1, "1"},
                                   {3, 2, 1, "2"}, {3, 1, 1, "1"}, {2, 2, 1, "1"}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(r.Rows[i].DrawNumber, expected[i].DrawNumber) << i;
        EXPECT_EQ(r.Rows[i].Matches, expected[i].Matches) << i;
        EXPECT_EQ(r.Rows[i].Count, expected[i].Count) << i;
        EXPECT_EQ(r.Rows[i].Draws, expected[i].Draws) << i;
    }
    const auto series = RepeatSeries(r);
    ASSERT_EQ(series.size(), 3u);
    ASSERT_EQ(series[1].size(), 3u); // two matches: draws 2, 3, 4 (oldest first)
    EXPECT_EQ(series[1][0].DrawNumber, 2);
    EXPECT_EQ(series[1][2].DrawNumber, 4);

    const auto twoDraws = AnalyzeRepeats(archive, 1, 100);
    EXPECT_EQ(twoDraws.Rows.size(), 3u);
}

TEST(Repeats, GroupsEarlierDrawsWithTheSameMatchCount) {
    const auto archive =
        MakeArchive({{1, {1, 2, 3, 4, 5}}, {2, {1, 6, 7, 8, 9}}, {3, {1, 10, 11, 12, 13}}});
    const auto r = AnalyzeRepeats(archive, 1, 5);
    ASSERT_EQ(r.Rows.size(), 1u);
    EXPECT_EQ(r.Rows[0].Count, 2);
    EXPECT_EQ(r.Rows[0].Draws, "2 1");
}

TEST(Repeats, DepthOneLooksAtThePreviousDrawOnly) {
    BREVANT_REAL_DRAWS(csv);
    auto archive = brevant::test::ImportedArchive(csv);
    const auto r = AnalyzeRepeats(archive, 100, 1);
    int expectedRows = 0;
    for (int p = archive.High(); p > archive.High() - 100; --p)
        if (model::CountDrawMatches(archive[p], archive[p - 1]) > 0) ++expectedRows;
    ASSERT_EQ(static_cast<int>(r.Rows.size()), expectedRows);
    for (const auto& row : r.Rows) {
        const int p = archive.FindDraw(row.DrawNumber);
        ASSERT_GT(p, 0);
        EXPECT_EQ(row.Count, 1);
        EXPECT_EQ(row.Draws, std::to_string(archive[p - 1].Number));
        EXPECT_EQ(row.Matches, model::CountDrawMatches(archive[p], archive[p - 1]));
    }
}

namespace {

struct FilterFixture {
    model::TDrawsArchive archive = MakeArchive({{1, {1, 2, 3, 4, 5}}});
    stats::TStatList list;
    combs::TCombList combs;
    FilterFixture() {
        list.SetDraws(&archive.Draws());
        list.Fill();
        combs.GenerateCombs({combs::GenFull, ""}, true);
    }
};

} // namespace

TEST(ViewFilter, Selections) {
    const auto card = CardSelection({"", "7", "21", "7", " "});
    EXPECT_EQ(card.Values.Count(), 2);
    EXPECT_EQ(card.Text(), "7; 21");
    const auto layout = LayoutSelection({"[5], [17]", "3, 5"});
    EXPECT_EQ(layout.Text(), "5; 17; 3");
    const auto week = WeekSelection(3, 5);
    EXPECT_EQ(week.Text(), "3; 4; 5");
    EXPECT_EQ(WeekSelection(0, 1).Text(), "0; 1");
    EXPECT_EQ(CardSelection({"", ""}).Values.Count(), 0);
}

TEST(ViewFilter, KeepRemoveAndUndo) {
    struct Case {
        TNumbersSelection selection;
        bool remove;
        int count;
        const char* caption;
    };
    const Case cases[] = {
        {CardSelection({"7", "21", "7"}), false, 139860, CardCaption},
        {CardSelection({"7", "21"}), true, 435897, CardCaption},
        {LayoutSelection({"[7], 21"}), false, 139860, LayoutCaption},
        {WeekSelection(3, 5), false, model::TotalCombs - 376992, WeekCaption}, // C(36,5)
        {WeekSelection(3, 5), true, 376992, WeekCaption},
        {WeekSelection(0, 0), false, 0, WeekCaption},
    };
    for (const auto& c : cases) {
        FilterFixture f;
        FilterByNumbers(f.combs, f.list, c.selection, c.remove, c.caption, f.archive, false);
        EXPECT_EQ(f.combs.CombCount(), c.count) << c.selection.Text();
        ASSERT_EQ(f.combs.History().size(), 1u);
        EXPECT_EQ(f.combs.History()[0].Caption, c.caption);
        EXPECT_EQ(f.combs.History()[0].Values, c.selection.Text());
        EXPECT_EQ(f.combs.History()[0].Image,
                  c.remove ? combs::HistoryRemoved : combs::HistoryKept);
        ASSERT_TRUE(f.combs.Undo());
        EXPECT_EQ(f.combs.CombCount(), model::TotalCombs);
        EXPECT_TRUE(f.combs.History().empty());
    }
}

TEST(ViewFilter, EmptySelectionLeavesTheListAlone) {
    FilterFixture f;
    try {
        FilterByNumbers(f.combs, f.list, CardSelection({"", ""}), false, CardCaption, f.archive,
                        false);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), NoFilterValuesText);
    }
    EXPECT_EQ(f.combs.CombCount(), model::TotalCombs);
    EXPECT_TRUE(f.combs.History().empty());
    EXPECT_FALSE(f.combs.CanUndo());
}
