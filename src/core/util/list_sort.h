#pragma once

// How the report lists order their rows when the user sorts them by a column: two cells that
// both read as numbers (a "," taken as the decimal point) compare as numbers, anything else as
// text ignoring letter case; rows whose cells are equal are ordered by their captions.

#include <string>
#include <string_view>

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

} // namespace brevant::util
