/*
 * Exports tables to .xlsx and reads the written file back through the test reader, so the checks
 * fall on the file and not on the layout in memory. A test takes the fields from the source's
 * columns, builds the layout and passes the same source again to the writer. The expected cells
 * come from the source's own text. The failure test looks at what is left on disk after the writer
 * throws.
 */
#include "../test_support.h"
#include "export/view_sources.h"
#include "export/xlsx_export.h"
#include "model/draws_archive.h"
#include "model/draws_csv.h"
#include "util/error.h"
#include "util/file_io.h"
#include "xlsx_reader.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace brevant;
using namespace brevant::exporting;

namespace {

// Numbers compare by value: the file keeps "4.50" as 4.5 with a two-decimal format.
void ExpectSameCell(const test::TReadSheet& sheet, int row, int col, const std::string& text) {
    // The exporter's own rule decides between number and text, so this checks that the writer
    // followed the rule, not the rule itself.
    const TSheetCell cell = SheetCellOf(text);
    if (cell.Kind == TSheetCell::Number) {
        ASSERT_TRUE(sheet.IsNumber(row, col)) << row << "," << col << " " << text;
        EXPECT_DOUBLE_EQ(std::stod(sheet.Text(row, col)), cell.Value) << row << "," << col;
    } else {
        EXPECT_FALSE(sheet.IsNumber(row, col)) << row << "," << col;
        EXPECT_EQ(sheet.Text(row, col), text) << row << "," << col;
    }
}

} // namespace

TEST(XlsxExport, CellsTitleLinesAndFormat) {
    test::TempDir dir;
    TTableSource source(
        {{"Имя", eaLeft, 80}, {"Число", eaRight, 40}, {"Доля", eaCenter, 200}},
        {{"=1+1", "12", "4.50"}, {"a < b & \"c\"", "-3", ""}, {"007", "0", "0,25"}});
    TExportParams p;
    p.Title = "Отчёт";
    p.Notes = "Примечание";
    p.SheetName = "Архив [2021] a/b: c?";
    p.PageOrientation = poLandscape;
    p.Fields = FieldsFromColumns(source.Columns());
    // An unreadable width also overrides the column's own 40 pixels: the result is 10, where 40 /
    // 8 would give 5.
    p.Fields[1].Width = "abc";
    const auto layout = BuildSheetLayout(source, p, "Отчет построен: 1.02.2021 3:04:05.");
    WriteXlsx(layout, source, dir / "out.xlsx");

    const auto sheet = test::ReadXlsx(dir / "out.xlsx");
    EXPECT_EQ(sheet.Name, "Архив (2021) a-b c");
    EXPECT_EQ(sheet.Text(0, 0), "Отчёт");
    EXPECT_EQ(sheet.Text(1, 0), "Примечание");
    EXPECT_EQ(sheet.Text(2, 0), "Отчет построен: 1.02.2021 3:04:05.");
    // Title, note and creation line fill rows 0 to 2, row 3 is blank and row 4 has the headings,
    // hence five frozen rows and data from row 5.
    EXPECT_EQ(sheet.Text(3, 0), "");
    EXPECT_EQ(sheet.Text(4, 0), "Имя");
    EXPECT_EQ(sheet.Text(4, 2), "Доля");
    EXPECT_EQ(sheet.FrozenRows, 5);
    EXPECT_EQ(sheet.Orientation, "landscape");
    ASSERT_GE(sheet.Widths.size(), 3u);
    EXPECT_NEAR(sheet.Widths[0], 10, 1); // 80 pixels / 8
    EXPECT_NEAR(sheet.Widths[1], 10, 1); // unreadable: 10
    EXPECT_NEAR(sheet.Widths[2], 25, 1); // 200 / 8
    for (int r = 0; r < source.RowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            ExpectSameCell(sheet, 5 + r, c, source.CellText(r, c));
    // Never a formula, whatever the text looks like.
    for (const auto& [pos, cell] : sheet.Cells)
        EXPECT_NE(cell.Kind, test::TReadCell::Formula);
}

TEST(XlsxExport, RealArchiveReadsBackCellByCell) {
    test::TempDir dir;
    model::TDrawsArchive archive(dir / "draws.ldr");
    model::ImportDrawsCsv(archive, test::TestDataFile("fantasy5-draws-last500.csv"));
    ASSERT_EQ(archive.Count(), 500);
    const auto source = DrawsExportSource(archive, true);
    TExportParams p;
    p.Title = "Архив тиражей";
    // With the title alone above the table the headings move up to row 2, so three rows are frozen
    // and data starts at row 3.
    p.ShowCreateTime = false;
    p.Fields = FieldsFromColumns(source->Columns());
    const auto layout = BuildSheetLayout(*source, p, "");
    WriteXlsx(layout, *source, dir / "draws.xlsx");
    const auto sheet = test::ReadXlsx(dir / "draws.xlsx");
    EXPECT_EQ(sheet.FrozenRows, 3);
    EXPECT_EQ(sheet.Text(2, 0), "Тираж");
    EXPECT_EQ(sheet.Text(2, 7), "Дата тиража");
    for (int r = 0; r < source->RowCount(); ++r)
        for (int c = 0; c < 8; ++c)
            ExpectSameCell(sheet, 3 + r, c, source->CellText(r, c));
    // Newest first, numbers sorted, the sum beside them.
    EXPECT_EQ(source->CellText(0, 0), std::to_string(archive.DrawAtBack(0)->Number));
    // Compared as numbers, since as text 9 would come after 10.
    EXPECT_LT(std::stoi(source->CellText(0, 1)), std::stoi(source->CellText(0, 2)));
}

TEST(XlsxExport, FailureLeavesTheOldFile) {
    test::TempDir dir;
    // Neither failing write aims at this file; it must keep its bytes and is one of the two
    // entries counted at the end.
    util::WriteFileAtomic(dir / "old.xlsx", "old");
    TTableSource source({{"A", eaLeft, 80}}, {{"1"}});
    TExportParams p;
    p.Fields = FieldsFromColumns(source.Columns());
    const auto layout = BuildSheetLayout(source, p, "");
    try {
        WriteXlsx(layout, source, dir / "missing" / "x.xlsx");
        FAIL() << "no error";
    } catch (const Error& e) {
        // rfind from position 0 is a test for a prefix.
        EXPECT_EQ(std::string(e.what()).rfind("Ошибка экспорта данных в Microsoft Excel!\r", 0),
                  0u);
    }
    // A target that cannot be replaced (a folder with a file in it): the folder stays and no
    // temporary copy is left beside it.
    std::filesystem::create_directory(dir / "t.xlsx");
    util::WriteFileAtomic(dir / "t.xlsx" / "keep", "k");
    EXPECT_THROW(WriteXlsx(layout, source, dir / "t.xlsx"), Error);
    EXPECT_EQ(util::ReadFileBytes(dir / "t.xlsx" / "keep"), "k");
    EXPECT_EQ(util::ReadFileBytes(dir / "old.xlsx"), "old");
    // The iterator does not enter subfolders, so old.xlsx and t.xlsx make two; a temporary file
    // left here by either failed write would make three.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 2u);
}
