#pragma once

// The layout ("Схема"): the numbers of a window of recent draws placed by how often they came
// (rows) and in which draw they came last (columns), and the comparison lists that group the
// numbers by their counts over other window lengths.

#include "model/draws_archive.h"
#include "views/draws_window.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brevant::views {

#pragma pack(push, 1)
// One number of the window.
struct TShemaRec {
    std::int32_t Number = 0;
    std::int32_t Count = 0;      // occurrences in the window
    std::int32_t LastDrawNo = 0; // draw number of its newest occurrence
};
#pragma pack(pop)
static_assert(sizeof(TShemaRec) == 12);
using TShemaArray = std::vector<TShemaRec>;

// The numbers of the window in the order first met, newest draw first and numbers in stored
// order; numbers that did not come are absent.
TShemaArray CountLayout(const model::TDrawsArchive& archive, const TDrawsWindow& window);

struct TLayoutGrid {
    std::vector<int> Counts;    // row headers, largest first
    std::vector<int> LastDraws; // column headers, newest first
    // Cells[row][column] without the header row and column: "7, [12]" or "".
    std::vector<std::vector<std::string>> Cells;
    int RowCount() const { return static_cast<int>(Counts.size()); }
    int ColumnCount() const { return static_cast<int>(LastDraws.size()); }
};

// The layout of the window of `length` draws back from the current draw; numbers of the first
// future draw (the draws offset's next-draw set) are written in brackets.
TLayoutGrid BuildLayout(const model::TDrawsArchive& archive, int length);

// Background of a data cell (1-based row and column of a grid with `rows` × `columns` cells,
// headers counted), 0xRRGGBB: lime for a cell with a bracketed number, else the gradient when
// `gradient` is on, else a chequerboard of 5 × 5 blocks.
std::uint32_t LayoutCellColor(const std::string& text, int row, int column, int rows, int columns,
                              bool gradient);

struct TLayoutCmpRow {
    int Count = 0;
    std::string Numbers; // "3, 17, 25" in the order first met
};

struct TLayoutCmpList {
    std::string Caption;             // "<oldest draw> - <newest draw>"; empty for an empty window
    std::vector<TLayoutCmpRow> Rows; // largest count first
};

// The comparison list over the window of `length` draws back from the current draw.
TLayoutCmpList BuildLayoutCmp(const model::TDrawsArchive& archive, int length);

inline constexpr int DefaultLayoutLen = 100;
inline constexpr int DefaultLayoutCmpLens[5] = {50, 100, 200, 300, 400};

} // namespace brevant::views
