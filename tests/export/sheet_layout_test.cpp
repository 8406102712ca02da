/*
 * Checks how a table source and export settings turn into a sheet: which texts become numbers,
 * which rows the title lines and header take, and which columns and rows are exported. The layout
 * keeps positions rather than a copy of the data, so Cell is given the source again and maps a
 * sheet row and column back to it.
 */
#include "export/sheet_layout.h"

#include <gtest/gtest.h>

using namespace brevant::exporting;

// A text becomes a number only when it is a plain decimal, with a point or a comma. Leading zeros,
// exponents, signs alone and outer spaces leave it a string, as does a leading equals sign, so no
// formula arises. Sixteen digits also stay text, since Excel keeps only 15 significant digits.
TEST(SheetLayout, CellKinds) {
    const struct {
        const char* text;
        TSheetCell::TKind kind;
        double value;
        int decimals;
    } cases[] = {
        {"", TSheetCell::Empty, 0, 0},
        {"12", TSheetCell::Number, 12, 0},
        {"-3", TSheetCell::Number, -3, 0},
        {"0", TSheetCell::Number, 0, 0},
        {"4.50", TSheetCell::Number, 4.5, 2},
        {"0,25", TSheetCell::Number, 0.25, 2},
        {"007", TSheetCell::String, 0, 0},
        {"1e5", TSheetCell::String, 0, 0},
        {"12%", TSheetCell::String, 0, 0},
        {"=1+1", TSheetCell::String, 0, 0},
        {"=SUM(A1:A3)", TSheetCell::String, 0, 0},
        {"-", TSheetCell::String, 0, 0},
        {"1.", TSheetCell::String, 0, 0},
        {" 5", TSheetCell::String, 0, 0},
        {"1 2 3 4 5", TSheetCell::String, 0, 0},
        {"1234567890123456", TSheetCell::String, 0, 0},
        {"4-Feb-92", TSheetCell::String, 0, 0},
    };
    for (const auto& c : cases) {
        const TSheetCell cell = SheetCellOf(c.text);
        EXPECT_EQ(cell.Kind, c.kind) << c.text;
        if (c.kind == TSheetCell::Number) {
            EXPECT_EQ(cell.Value, c.value) << c.text;
            EXPECT_EQ(cell.Decimals, c.decimals) << c.text;
        }
        if (c.kind == TSheetCell::String) {
            EXPECT_EQ(cell.Text, c.text);
        }
    }
}

// Rows count from 0 and -1 means the line is absent. The header stands two rows below the last
// title line, leaving one blank row: with notes in 1 and the time in 2 it is 4.
TEST(SheetLayout, TitleLinesAndHeaderRow) {
    const struct {
        const char* notes;
        bool time;
        int notesRow, createdRow, headerRow;
    } cases[] = {
        {"", false, -1, -1, 2}, {"  ", false, -1, -1, 2}, // blank notes make no line
        {"n", false, 1, -1, 3}, {"", true, -1, 1, 3},     {"n", true, 1, 2, 4},
    };
    TTableSource source({{"A", eaLeft, 80}}, {{"1"}});
    for (const auto& c : cases) {
        TExportParams p;
        p.Title = "T";
        p.Notes = c.notes;
        p.ShowCreateTime = c.time;
        p.Fields = FieldsFromColumns(source.Columns());
        const auto l = BuildSheetLayout(source, p, "Отчет построен: 1.1.2020 0:00:00.");
        EXPECT_EQ(l.TitleRow, 0);
        EXPECT_EQ(l.NotesRow, c.notesRow) << c.notes << c.time;
        EXPECT_EQ(l.CreatedRow, c.createdRow) << c.notes << c.time;
        EXPECT_EQ(l.HeaderRow, c.headerRow) << c.notes << c.time;
        EXPECT_EQ(l.CreatedText.empty(), !c.time);
    }
}

TEST(SheetLayout, CheckedFieldsInListOrderAndSelectedRows) {
    std::vector<TExportColumn> columns;
    std::vector<std::vector<std::string>> rows(4);
    for (int c = 0; c < 6; ++c) {
        std::string caption = "C";
        caption += std::to_string(c);
        columns.push_back({caption, eaLeft, 80});
        // Each cell holds ten times its row plus its column, so a value tells where it came from.
        for (int r = 0; r < 4; ++r)
            rows[static_cast<std::size_t>(r)].push_back(std::to_string(r * 10 + c));
    }
    TTableSource source(columns, rows);
    source.SetSelectedRows({1, 3});
    TExportParams p;
    p.Fields = FieldsFromColumns(columns);
    for (int i : {0, 2, 4})
        p.Fields[static_cast<std::size_t>(i)].Checked = false;
    std::swap(p.Fields[3], p.Fields[5]); // the list order: 0 1 2 5 4 3
    // With 0, 2 and 4 unchecked, the exported columns are 1 5 3, in list order rather than source
    // order.
    MoveCheckedToTop(p.Fields);
    auto l = BuildSheetLayout(source, p, "");
    ASSERT_EQ(l.Columns.size(), 3u);
    EXPECT_EQ(l.Columns[0].SourceIndex, 1);
    EXPECT_EQ(l.Columns[1].SourceIndex, 5);
    EXPECT_EQ(l.Columns[2].SourceIndex, 3);
    EXPECT_EQ(l.DataRows(), 4);
    // Counts the selected rows on request, while the layout above still has all 4 because
    // SelectedOnly is not set.
    EXPECT_EQ(ExportRowCount(source, true), 2);
    p.SelectedOnly = true;
    l = BuildSheetLayout(source, p, "");
    ASSERT_EQ(l.DataRows(), 2);
    // Sheet row 0 is source row 1 and sheet column 1 is source column 5, hence 15; the next check
    // reads row 3, column 3.
    EXPECT_EQ(l.Cell(source, 0, 1).Value, 15);
    EXPECT_EQ(l.Cell(source, 1, 2).Value, 33);
}
