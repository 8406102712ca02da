#include "util/list_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace brevant::util;

namespace {

int Sign(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

struct TCellCase {
    const char* A;
    const char* B;
    int Expected; // sign of the comparison
};

} // namespace

TEST(ListSort, CellsCompareAsNumbersOrAsTextIgnoringCase) {
    const TCellCase cases[] = {
        // Numbers compare by value, not by their text.
        {"9", "10", -1},
        {"100", "20", 1},
        {"-3", "2", -1},
        {"+5", "-7", 1}, // the difference columns write "+5"
        {"+5", "5", 0},
        // Either decimal separator.
        {"2,5", "2.25", 1},
        {"0,12345", "0.12345", 0},
        {"14.00000", "9,5", 1},
        {" 7 ", "7", 0},
        // One side not a number: both are text ("-" sorts before digits by code).
        {"-", "0", -1},
        {"10", "9a", -1},
        {"1:4", "2:3", -1},
        // Text ignores letter case, Latin and Cyrillic.
        {"abc", "ABD", -1},
        {"ЧнЧЧн (009)", "чНЧЧН (009)", 0},
        {"Сумма", "сумма", 0},
        {"Ёлка", "ель", 1},
        {"ёж", "еж", 1},
        {"ёж", "жук", -1},
        {"я", "Ё", 1},
        {"", "a", -1},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(CompareListCells(c.A, c.B)), c.Expected) << c.A << " vs " << c.B;
        EXPECT_EQ(Sign(CompareListCells(c.B, c.A)), -c.Expected) << c.B << " vs " << c.A;
    }
}

TEST(ListSort, RowCaptionBreaksTies) {
    EXPECT_LT(CompareListRows("3", "17", "3", "120"), 0); // captions as numbers too
    EXPECT_GT(CompareListRows("3,0", "b", "3", "A"), 0);
    EXPECT_LT(CompareListRows("2", "z", "3", "a"), 0); // the cell decides first
    EXPECT_EQ(CompareListRows("x", "Y", "X", "y"), 0);
}

TEST(ListSort, BrokenUtf8StillOrdersConsistently) {
    // A stray byte is taken as it is; sorting must not loop or throw.
    std::vector<std::string> cells = {"\xD0", "a", "\xE0\x80", "\xFF", "b"};
    std::sort(cells.begin(), cells.end(), [](const std::string& a, const std::string& b) {
        return CompareListCells(a, b) < 0;
    });
    EXPECT_EQ(cells[0], "a");
    EXPECT_EQ(cells[1], "b");
}

TEST(ListSort, RowOrderOfASortedColumn) {
    // Rows of a statistics-like table: caption, count, percent, a "-" where there is no value.
    const std::vector<std::vector<std::string>> rows = {
        {"10", "3", "0,5", "3"}, {"9", "12", "2.25", "4"}, {"Б", "3", "0,25", "+2"},
        {"а", "3", "-", "-1"},   {"100", "1", "10", "x"},  {"9", "12", "2,25", "4"},
    };
    const auto cell = [&](int row, int column) -> std::string_view {
        return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    };
    struct Case {
        int column;
        bool descending;
        std::vector<int> order;
    } cases[] = {
        // Captions: numbers as numbers while both sides are numbers, else as text.
        {0, false, {1, 5, 0, 4, 3, 2}},
        {0, true, {2, 3, 4, 0, 1, 5}},
        // Equal counts are ordered by their captions; rows equal in both keep their order.
        {1, false, {4, 0, 3, 2, 1, 5}},
        {1, true, {1, 5, 2, 3, 0, 4}},
        // "0,5" and "2.25" are numbers; "-" is text and sorts by its code, before the digits.
        {2, false, {3, 2, 0, 1, 5, 4}},
        // "+2" is the number 2; "x" is text, after the digits.
        {3, false, {3, 2, 0, 1, 5, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SortedRowOrder(static_cast<int>(rows.size()), c.column, c.descending, cell),
                  c.order)
            << "column " << c.column << (c.descending ? " desc" : "");
    EXPECT_TRUE(SortedRowOrder(0, 1, false, cell).empty());
    EXPECT_TRUE(SortedRowOrder(-3, 1, false, cell).empty());
}

TEST(ListSort, TextIgnoringCase) {
    const TCellCase cases[] = {
        {"Сумма тиража", "СУММА ТИРАЖА", 0},
        {"Ёж", "ёж", 0},
        {"abc", "ABD", -1},
        {"2,5", "2.5", -1}, // text, not numbers: "," comes before "."
        {"10", "9", -1},    // as text
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareTextIgnoringCase(c.A, c.B), c.Expected) << c.A << " vs " << c.B;
    EXPECT_TRUE(SameTextIgnoringCase("Числа ТИРАЖА", "числа тиража"));
    EXPECT_FALSE(SameTextIgnoringCase("Числа", "Числа "));
}
