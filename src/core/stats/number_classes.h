#pragma once

// How the settings group the numbers 1..39 into classes: channels of `ChannelSize` consecutive
// numbers, the columns and rows of a matrix of `MatrixCols` columns, and the user's segments (a
// digit per number). The channel, matrix and segment methods, the combination-of-classes pattern
// and the chains read a number's class from one 256-entry table, so any byte of a damaged draw
// has an answer: a byte outside the game (0, 40..255) belongs to no class (NoClass) and the
// methods leave it out, just as they leave out the numbers of the all-zero draw before the first.

#include "model/game.h"
#include "settings/config.h"
#include "stats/prefetch.h"

#include <array>
#include <cstdint>

namespace brevant::stats {

inline constexpr std::uint16_t NoClass = 0xFFFF;
using TClassTable = std::array<std::uint16_t, 256>;

// The groups whose values follow the layout settings.
inline constexpr int grpChannels = 3;
inline constexpr int grpMatrix = 4;
inline constexpr int grpSegments = 5;

// Channels of a size: 0 when the size is not positive (no channels at all).
int ChannelCountOf(int channelSize);
// Columns the matrix really has: 0 when the setting is not positive, at most 39 (wider matrices
// would only add empty columns, and a mask of them would not fit the key).
int MatrixColsOf(int matrixCols);
// Rows of a matrix of that many columns: ceil(39 / cols), 0 without columns.
int MatrixRowsOf(int matrixCols);

class TNumberClasses {
public:
    // Every number is its own class (1..39).
    static TNumberClasses Numbers();
    static TNumberClasses Channels(int channelSize);
    static TNumberClasses Columns(int matrixCols);
    static TNumberClasses Rows(int matrixCols);
    static TNumberClasses Segments(const model::TSegmentTable& table);

    // The class of a number byte; NoClass outside 1..39 (and for every number without a layout).
    std::uint16_t Of(std::uint8_t n) const { return m_of[n]; }
    const TClassTable& Table() const { return m_of; }
    // The classes of 1..39 lie in Low()..High(); High() < Low() when there is none.
    int Low() const { return m_low; }
    int High() const { return m_high; }

private:
    TNumberClasses();
    void Set(int n, int cls);

    TClassTable m_of;
    int m_low = 1;
    int m_high = 0;
};

// The groups whose comparison files a settings change makes stale: the matrix group for new
// columns, the channel group for a new channel size, the segment group for a new segment table.
TGroupSet ChangedLayoutGroups(const settings::TConfigChanges& changes);

} // namespace brevant::stats
