#include "views/card.h"
#include "views/layout.h"

#include "views_test_support.h"

#include <gtest/gtest.h>

using namespace brevant;
using namespace brevant::views;
using brevant::test::MakeArchive;

TEST(CardView, RowsNewestFirstWithTheirNumbers) {
    const auto archive = MakeArchive({{10, {1, 2, 3, 4, 5}}, {11, {39, 38, 37, 36, 35}}});
    const auto rows = CardRows(archive);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].DrawNumber, 11);
    EXPECT_TRUE(rows[0].Has(39));
    EXPECT_FALSE(rows[0].Has(1));
    EXPECT_EQ(rows[1].DrawNumber, 10);
    EXPECT_TRUE(rows[1].Has(5));
    EXPECT_EQ(CardRows(archive, 1).size(), 1u);
    EXPECT_TRUE(CardRows(model::TDrawsArchive{}).empty());
}

TEST(CardView, SequenceMarksAndColours) {
    // Newest first in the card: 12 (row 0), 11 (row 1), 10 (row 2).
    const auto archive = MakeArchive(
        {{10, {30, 31, 1, 9, 25}}, {11, {17, 4, 5, 22, 35}}, {12, {17, 16, 27, 33, 38}}});
    const auto rows = CardRows(archive);
    struct Case {
        int row, n;
        TCardMark mark;
        std::optional<std::uint32_t> colour; // both options on, channel size 5
    };
    const Case cases[] = {
        {1, 17, TCardMark::Repeat, ColorLime},            // 17 below it, no 16/18 in draw 11
        {0, 17, TCardMark::RepeatNeighbour, ColorYellow}, // 16 in the same draw
        {1, 4, TCardMark::Neighbour, ColorAqua},
        {1, 5, TCardMark::Neighbour, ColorAqua},
        {2, 30, TCardMark::Neighbour, ColorAqua},
        {1, 22, TCardMark::Plain, model::ChannelColor(22, 5)},
        {1, 23, TCardMark::None, model::ChannelColor(23, 5)},
        {0, 27, TCardMark::Plain, model::ChannelColor(27, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " number " << c.n);
        EXPECT_EQ(CardCellMark(rows, c.row, c.n), c.mark);
        EXPECT_EQ(CardCellColor(rows, c.row, c.n, true, true, 5), c.colour);
    }
    // Sequences off: the channel tint only; both off: the window colour.
    EXPECT_EQ(CardCellColor(rows, 1, 17, true, false, 5), model::ChannelColor(17, 5));
    for (int n = 1; n <= 39; ++n)
        EXPECT_EQ(CardCellColor(rows, 1, n, false, false, 5), std::nullopt);
    // Sequences on, channels off: a plain number keeps the window colour.
    EXPECT_EQ(CardCellColor(rows, 1, 22, false, true, 5), std::nullopt);
}

TEST(LayoutView, OneDrawWindowIsOneCell) {
    const auto archive = MakeArchive({{7, {1, 2, 3, 4, 5}}, {8, {9, 3, 27, 14, 1}}});
    const auto grid = BuildLayout(archive, 1);
    ASSERT_EQ(grid.RowCount(), 1);
    ASSERT_EQ(grid.ColumnCount(), 1);
    EXPECT_EQ(grid.Counts[0], 1);
    EXPECT_EQ(grid.LastDraws[0], 8);
    EXPECT_EQ(grid.Cells[0][0], "9, 3, 27, 14, 1");
}

TEST(LayoutView, CountsRowsAndLastDrawColumns) {
    const auto archive =
        MakeArchive({{1, {1, 2, 3, 4, 5}}, {2, {1, 2, 6, 7, 8}}, {3, {1, 9, 10, 11, 12}}});
    const auto recs = CountLayout(archive, CurrentWindow(archive, 100));
    ASSERT_EQ(recs.size(), 12u);
    EXPECT_EQ(recs[0].Number, 1); // met first: newest draw, stored order
    EXPECT_EQ(recs[0].Count, 3);
    EXPECT_EQ(recs[0].LastDrawNo, 3);
    const auto grid = BuildLayout(archive, 100);
    EXPECT_EQ(grid.Counts, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(grid.LastDraws, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(grid.Cells[0][0], "1");
    EXPECT_EQ(grid.Cells[1][1], "2");
    EXPECT_EQ(grid.Cells[2][0], "9, 10, 11, 12");
    EXPECT_EQ(grid.Cells[2][1], "6, 7, 8");
    EXPECT_EQ(grid.Cells[2][2], "3, 4, 5");
    EXPECT_EQ(grid.Cells[0][2], "");
}

TEST(LayoutView, OffsetBracketsTheNextDrawNumbers) {
    auto archive =
        MakeArchive({{1, {1, 2, 3, 4, 5}}, {2, {1, 2, 6, 7, 8}}, {3, {1, 9, 2, 11, 30}}});
    archive.SetDrawsOffset(1);
    const auto grid = BuildLayout(archive, 100);
    // Window: draws 1 and 2; draw 3 is the next draw (1, 2, 9, 11, 30).
    EXPECT_EQ(grid.Counts, (std::vector<int>{2, 1}));
    EXPECT_EQ(grid.Cells[0][0], "[1], [2]");
    EXPECT_EQ(grid.Cells[1][0], "6, 7, 8");
    EXPECT_EQ(LayoutCellColor(grid.Cells[0][0], 1, 1, 3, 3, true), 0x00FF00u);
    EXPECT_EQ(LayoutCellColor(grid.Cells[0][0], 1, 1, 3, 3, false), 0x00FF00u);
}

TEST(LayoutView, CellColours) {
    struct Case {
        int row, column, rows, columns;
        bool gradient;
        std::uint32_t colour;
    };
    const Case cases[] = {
        // red 255 − 155·1/3 = 203.3 → 203, green 255 − 155·1/4 = 216.25 → 216,
        // blue 100 + 155·1/3 = 151.7 → 152
        {1, 1, 3, 4, true, (203u << 16) | (216u << 8) | 152u},
        {2, 3, 3, 4, true, (152u << 16) | (139u << 8) | 203u},
        {1, 1, 3, 4, false, 0xEAFFEA},
        {5, 5, 30, 30, false, 0xEAFFEA},
        {1, 6, 30, 30, false, 0xFFEAEA},
        {6, 1, 30, 30, false, 0xFFEAEA},
        {6, 6, 30, 30, false, 0xEAFFEA},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayoutCellColor("7", c.row, c.column, c.rows, c.columns, c.gradient), c.colour)
            << c.row << "," << c.column;
}

TEST(LayoutView, ComparisonListGroupsByCount) {
    const auto archive =
        MakeArchive({{1, {1, 2, 3, 4, 5}}, {2, {1, 2, 6, 7, 8}}, {3, {1, 9, 10, 11, 12}}});
    const auto list = BuildLayoutCmp(archive, 2);
    EXPECT_EQ(list.Caption, "2 - 3");
    ASSERT_EQ(list.Rows.size(), 2u);
    EXPECT_EQ(list.Rows[0].Count, 2);
    EXPECT_EQ(list.Rows[0].Numbers, "1");
    EXPECT_EQ(list.Rows[1].Count, 1);
    EXPECT_EQ(list.Rows[1].Numbers, "9, 10, 11, 12, 2, 6, 7, 8");
    EXPECT_EQ(BuildLayoutCmp(archive, 1000).Caption, "1 - 3");
    const auto empty = BuildLayoutCmp(model::TDrawsArchive{}, 50);
    EXPECT_TRUE(empty.Caption.empty());
    EXPECT_TRUE(empty.Rows.empty());
    EXPECT_EQ(BuildLayout(model::TDrawsArchive{}, 100).RowCount(), 0);
}
