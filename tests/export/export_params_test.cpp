/*
 * Checks how export settings are built from a view's columns, reordered by the user, and stored in
 * and read back from an INI section or a file. Fields start in column order and carry their
 * SourceIndex, which still identifies the column after captions and positions change. Saving
 * writes one Item_N line per field; loading matches those lines against the fields the caller has
 * already filled in, so the tests set Fields before each load that should restore them.
 */
#include "../test_support.h"
#include "export/export_params.h"
#include "settings/ini_file.h"
#include "util/error.h"

#include <gtest/gtest.h>

using namespace brevant;
using namespace brevant::exporting;

namespace {

// Source indexes run from 0 to 5 in this order, all fields start checked, and the width of 80
// becomes "10.00".
std::vector<TExportField> SixFields() {
    std::vector<TExportColumn> columns;
    for (const char* c : {"Тираж", "1", "2", "3", "S", "Дата тиража"})
        columns.push_back({c, eaLeft, 80});
    return FieldsFromColumns(columns);
}

// Lists the source indexes in current field order, so that a reordering can be compared as plain
// numbers.
std::vector<int> Order(const std::vector<TExportField>& fields) {
    std::vector<int> order;
    for (const auto& f : fields)
        order.push_back(f.SourceIndex);
    return order;
}

} // namespace

// Square brackets become round ones, slashes and backslashes become dashes, and colons, question
// marks, asterisks and quotes are dropped. Outer spaces are trimmed, including one left behind by
// a dropped character. Excel accepts at most 31 characters in a sheet name.
TEST(ExportParams, CleanSheetName) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Архив [2021] a/b: c?", "Архив (2021) a-b c"},
        {"\"Рейтинг\" 'x' *", "Рейтинг x"},
        {"a\\b", "a-b"},
        {"  Статистика  ", "Статистика"},
        // 31 characters are kept, counted as letters, not bytes.
        {"ЭтоОченьДлинноеНазваниеЛистаДляПроверки", "ЭтоОченьДлинноеНазваниеЛистаДля"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanSheetName(c.in), c.out) << c.in;
    EXPECT_EQ(CleanSheetName(std::string(40, 'x')).size(), 31u);
}

TEST(ExportParams, FieldsFromColumns) {
    const auto fields = FieldsFromColumns({{"Тираж", eaLeft, 54}, {"1", eaCenter, 24}});
    ASSERT_EQ(fields.size(), 2u);
    // Column widths are divided by 8 and kept as text with two decimals: 54 gives 6.75 and 24
    // gives 3.00.
    EXPECT_EQ(fields[0].Width, "6.75");
    EXPECT_EQ(fields[1].Width, "3.00");
    EXPECT_EQ(fields[1].Alignment, eaCenter);
    EXPECT_EQ(fields[1].PhysicalName, "1");
    EXPECT_TRUE(fields[1].Checked);
    EXPECT_EQ(ExportSectionName("FormMain", "lvRatings"), "EXPORT_EXCEL_FORMMAIN.LVRATINGS");
    // A decimal comma is accepted, text that is no number falls back to 10, and 255, the widest
    // column Excel allows, is the upper limit.
    EXPECT_EQ(FieldWidth("12,5"), 12.5);
    EXPECT_EQ(FieldWidth("abc"), 10);
    EXPECT_EQ(FieldWidth("300"), 255);
}

// Toggle and move return the field's new position, after the checked fields have been gathered in
// front with the order inside each group preserved. The caller needs that position to keep the
// same field selected.
TEST(ExportParams, CheckedFieldsGoFirst) {
    auto fields = SixFields();
    // Unchecking field 1 sends it to the end, after the checked ones.
    EXPECT_EQ(ToggleField(fields, 1), 5);
    EXPECT_EQ(Order(fields), (std::vector<int>{0, 2, 3, 4, 5, 1}));
    // Field 0 lands at 4, ahead of field 1, because it stood before it in the list when the groups
    // were formed.
    EXPECT_EQ(ToggleField(fields, 0), 4);
    EXPECT_EQ(Order(fields), (std::vector<int>{2, 3, 4, 5, 0, 1}));
    // Checking it again brings it after the checked ones, before the unchecked.
    EXPECT_EQ(ToggleField(fields, 5), 4);
    EXPECT_EQ(Order(fields), (std::vector<int>{2, 3, 4, 5, 1, 0}));
    // Moving a checked field down past an unchecked one is undone by the regrouping.
    EXPECT_EQ(MoveField(fields, 4, 1), 4);
    EXPECT_EQ(Order(fields), (std::vector<int>{2, 3, 4, 5, 1, 0}));
    EXPECT_EQ(MoveField(fields, 1, -1), 0);
    EXPECT_EQ(Order(fields), (std::vector<int>{3, 2, 4, 5, 1, 0}));
    EXPECT_FALSE(CanMoveField(fields, 0, -1));
    EXPECT_FALSE(CanMoveField(fields, 5, 1));
    // Only the ends of the list block a move: this one is allowed, although field 0 is unchecked
    // and the field above it is checked.
    EXPECT_TRUE(CanMoveField(fields, 5, -1));
}

TEST(ExportParams, SectionRoundTrip) {
    TExportParams p;
    p.Title = "Архив тиражей";
    p.Notes = "за год";
    p.ShowCreateTime = false;
    p.SheetName = "Лист";
    p.PageOrientation = poLandscape;
    p.BaseFontSize = 11;
    p.Fields = SixFields();
    p.Fields[0].Checked = false;
    p.Fields[2].Caption = "Второе";
    p.Fields[2].Alignment = eaRight;
    p.Fields[2].Width = "7.25";
    // Field 0 is unchecked, so it goes last and the order becomes 1 2 3 4 5 0. That is why source
    // column 2 is saved as Item_1 and column 0 as Item_5.
    MoveCheckedToTop(p.Fields);
    settings::TIniFile ini;
    SaveExportParams(ini, "EXPORT_EXCEL_FORMMAIN.LVDRAWS", p, true);
    // The parts are source index, column name, caption, checked as -1 or 0, alignment and width.
    // The column name stays "2" though the caption was changed.
    EXPECT_EQ(ini.ReadString("EXPORT_EXCEL_FORMMAIN.LVDRAWS", "Item_1", ""),
              "2;2;Второе;-1;1;7.25");
    EXPECT_EQ(ini.ReadString("EXPORT_EXCEL_FORMMAIN.LVDRAWS", "Item_5", ""),
              "0;Тираж;Тираж;0;0;10.00");

    TExportParams q;
    q.Fields = SixFields();
    const auto r = LoadExportParams(ini, "EXPORT_EXCEL_FORMMAIN.LVDRAWS", q, true);
    EXPECT_TRUE(r.Applied);
    EXPECT_FALSE(r.SectionChanged);
    EXPECT_TRUE(r.Errors.empty());
    EXPECT_EQ(q, p);
}

// The last argument decides on both sides: saving with false leaves out the RestoreParameters key,
// and loading with false replaces a title the caller has already set, while true keeps it.
TEST(ExportParams, SettingsFileKeepsGivenTitleUserFileOverwritesIt) {
    TExportParams stored;
    stored.Title = "Сохранённый";
    stored.Fields = SixFields();
    settings::TIniFile ini;
    SaveExportParams(ini, "S", stored, false);
    EXPECT_FALSE(ini.HasKey("S", "RestoreParameters"));

    TExportParams given;
    given.Title = "Архив тиражей";
    given.Fields = SixFields();
    TExportParams fromSettings = given;
    LoadExportParams(ini, "S", fromSettings, true);
    EXPECT_EQ(fromSettings.Title, "Архив тиражей");
    TExportParams fromUser = given;
    LoadExportParams(ini, "S", fromUser, false);
    EXPECT_EQ(fromUser.Title, "Сохранённый");
}

// The section is found and its cleared flag is copied to the caller, but nothing else is taken
// over: the font size stays at the default instead of the stored 14.
TEST(ExportParams, ClearedRestoreStopsLoading) {
    TExportParams stored;
    stored.BaseFontSize = 14;
    stored.RestoreParameters = false;
    stored.Fields = SixFields();
    settings::TIniFile ini;
    SaveExportParams(ini, "S", stored, true);
    TExportParams p;
    p.Fields = SixFields();
    const auto r = LoadExportParams(ini, "S", p, true);
    EXPECT_TRUE(r.Found);
    EXPECT_FALSE(r.Applied);
    EXPECT_FALSE(p.RestoreParameters);
    EXPECT_EQ(p.BaseFontSize, DefaultBaseFontSize);
}

TEST(ExportParams, StaleAndBrokenFieldsAreDropped) {
    settings::TIniFile ini;
    // Item_1 names a column that differs from the one at index 3, and Item_2 has five parts
    // instead of six; both keys are deleted from the section without an error. Item_3 has an index
    // that is no number, and it alone is reported, under the number in its key.
    ini.LoadText("[S]\n"
                 "Item_0=5;Дата тиража;Дата;-1;2;12.00\n"
                 "Item_1=3;Старое поле;X;-1;0;10.00\n" // the view has no such column now
                 "Item_2=1;1;only;five;parts\n"
                 "Item_3=x;1;Один;-1;0;10.00\n"
                 "Item_4=0;тираж;Номер;0;1;9.00\n" // the name compares ignoring case
                 "BaseFontSize=500\n");
    TExportParams p;
    p.Fields = SixFields();
    const auto r = LoadExportParams(ini, "S", p, false);
    EXPECT_TRUE(r.SectionChanged);
    EXPECT_FALSE(ini.HasKey("S", "Item_1"));
    EXPECT_FALSE(ini.HasKey("S", "Item_2"));
    ASSERT_EQ(r.Errors.size(), 1u);
    EXPECT_EQ(r.Errors[0], "Ошибка загрузки параметров экспортируемого поля ID=\"3\"!");
    EXPECT_EQ(p.BaseFontSize, DefaultBaseFontSize); // out of range keeps the current value
    // The surviving items stand at the positions in their keys: Item_0 puts source column 5 first,
    // and Item_4 puts column 0 at position 4.
    EXPECT_EQ(p.Fields[0].Caption, "Дата");
    EXPECT_EQ(p.Fields[0].Alignment, eaCenter);
    EXPECT_EQ(p.Fields[4].Caption, "Номер");
    EXPECT_FALSE(p.Fields[4].Checked);
    EXPECT_EQ(p.Fields[4].Width, "9.00");
}

TEST(ExportParams, Files) {
    test::TempDir dir;
    TExportParams p;
    p.Title = "T";
    p.Fields = SixFields();
    SaveExportParamsFile(dir / "a.exp", "S", p, false);
    TExportParams q;
    q.Fields = SixFields();
    EXPECT_TRUE(LoadExportParamsFile(dir / "a.exp", "S", q, false, false).Applied);
    EXPECT_EQ(q.Title, "T");
    // A folder in place of the file: the load says so and changes nothing.
    std::filesystem::create_directory(dir / "b.exp");
    TExportParams z;
    const auto r = LoadExportParamsFile(dir / "b.exp", "S", z, false, false);
    ASSERT_EQ(r.Errors.size(), 1u);
    EXPECT_NE(r.Errors[0].find("Ошибка загрузки параметров экспорта из файла"), std::string::npos);
    EXPECT_EQ(z, TExportParams{});
    // Loading reports a failure in the result, whereas saving throws, so callers have to handle
    // the two differently.
    EXPECT_THROW(SaveExportParamsFile(dir / "b.exp", "S", p, false), Error);
}
