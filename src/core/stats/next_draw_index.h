#pragma once

// FindNextDraw for methods with large value tables. The statistics table asks, for every row,
// for the first draw after the row's newest occurrence that shows the value again, each draw
// evaluated on its own. Asked row by row, that rescans the same draws once per row: thousands of
// rows (pairs, triples, quadruples of numbers) times hundreds of draws. This index evaluates each
// draw once, remembers where every value occurred, and answers each row by walking the value's
// own occurrences. The answers are those of the plain scan.

#include "stats/stat_value.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace brevant::stats {

class TCustomStat;

class TNextDrawIndex {
public:
    // What TCustomStat::FindNextDraw answers for `key`: the draw number the value has in the
    // first draw from `fromIndex` on whose own values include it; −1 when there is none.
    int Find(TCustomStat& stat, TStatKey key, int fromIndex, bool sorted, int lastIndex);

private:
    struct TOccurrence {
        std::int32_t Index;
        std::int32_t DrawNo;
        std::int32_t Next; // the next occurrence, higher index; −1 at the end
    };

    void Reset(const TCustomStat& stat, bool sorted, int lastIndex);
    // Indexes the draws from..m_low−1.
    void Extend(TCustomStat& stat, int from);

    bool m_valid = false;
    bool m_sorted = false;
    int m_lastIndex = 0;
    int m_high = -1; // highest archive index when the index was started
    int m_low = 0;   // draws m_low..m_high are indexed
    std::unordered_map<std::uint64_t, std::int32_t> m_first; // key → first occurrence
    std::vector<TOccurrence> m_occurrences;
    TStatDrawArray m_scratch;
};

} // namespace brevant::stats
