#pragma once

// The draws card: one row per draw, newest first, one column per number 1..39, so that repeats,
// neighbours and channels show at a glance. The card always shows the whole archive (the draws
// offset does not apply).

#include "model/draws_archive.h"

#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

namespace brevant::views {

struct TCardRow {
    std::int32_t DrawNumber = 0;
    std::bitset<model::MaxNumber + 1> Numbers; // bit n: n came in the draw
    bool Has(int n) const { return n >= 1 && n <= model::MaxNumber && Numbers.test(n); }
};

// Rows of the newest `limit` draws (all when limit < 0), newest first; numbers outside 1..39 of
// a damaged record are left out.
std::vector<TCardRow> CardRows(const model::TDrawsArchive& archive, int limit = -1);

// What the sequence colouring sees in a number cell.
enum class TCardMark {
    None,            // an empty cell
    Plain,           // a number without repeat or neighbour
    Neighbour,       // a number beside another of the same draw (aqua)
    Repeat,          // the same number in the draw above or below (lime)
    RepeatNeighbour, // a repeat that also has a neighbour in its draw (yellow)
};

// The mark of number `n` in row `row` (0 = newest) of `rows`.
TCardMark CardCellMark(const std::vector<TCardRow>& rows, int row, int n);

// Background of a data cell (not selected): the sequence colours when `sequences` is on, else or
// for a plain or empty cell the channel tint when `channels` is on; nothing means the window
// colour. Colours are 0xRRGGBB.
std::optional<std::uint32_t> CardCellColor(const std::vector<TCardRow>& rows, int row, int n,
                                           bool channels, bool sequences, int channelSize);

inline constexpr std::uint32_t ColorYellow = 0xFFFF00;
inline constexpr std::uint32_t ColorLime = 0x00FF00;
inline constexpr std::uint32_t ColorAqua = 0x00FFFF;

} // namespace brevant::views
