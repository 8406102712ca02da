#pragma once

// How the report lists order their rows when the user sorts them by a column: two cells that
// both read as numbers (a "," taken as the decimal point) compare as numbers, anything else as
// text ignoring letter case; rows whose cells are equal are ordered by their captions.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brevant::util {

// A cell prepared once for many comparisons (sorting parses each cell once, not per comparison).
struct TListSortKey {
    bool IsNumber = false;
    double Number = 0;
    // Code-point weights with Latin and Cyrillic letter case folded ("ё" right after "е").
    std::u32string Folded;
};

TListSortKey MakeListSortKey(std::string_view cell);

// Negative, zero or positive as a sorts before, with or after b.
int CompareListSortKeys(const TListSortKey& a, const TListSortKey& b);
int CompareListCells(std::string_view a, std::string_view b);
// The cells first; the row captions break a tie.
int CompareListRows(std::string_view cellA, std::string_view captionA, std::string_view cellB,
                    std::string_view captionB);

// The display order of `rowCount` rows sorted by `column` (ascending, or descending): the row
// indexes in the order to show them. cell(row, column) gives a cell's UTF-8 text; column 0 holds
// the row captions, which break ties. Rows that still compare equal keep their order.
std::vector<int> SortedRowOrder(int rowCount, int column, bool descending,
                                const std::function<std::string_view(int row, int column)>& cell);

// Text compared ignoring the letter case of Latin and Cyrillic letters (numbers as text).
int CompareTextIgnoringCase(std::string_view a, std::string_view b);
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

} // namespace brevant::util
