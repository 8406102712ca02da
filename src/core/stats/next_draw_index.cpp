/*
 * Answers repeated searches for a value's next draw from a cache of linked occurrence lists. Find
 * calls Reset when the sort mode, last index or archive end differs from the cached one, then
 * Extend for draws below the indexed range, and only then walks the value's list. Links are
 * positions in one vector, so they survive its growth.
 */
#include "stats/next_draw_index.h"

#include "stats/custom_stat.h"

#include <algorithm>

namespace brevant::stats {

void TNextDrawIndex::Reset(const TCustomStat& stat, bool sorted, int lastIndex) {
    m_valid = true;
    m_sorted = sorted;
    m_lastIndex = lastIndex;
    m_high = stat.DrawsHigh();
    // Leaves the indexed range empty: with m_high 99, m_low is 100, and a first Extend from 90
    // evaluates draws 99 down to 90.
    m_low = m_high + 1;
    m_first.clear();
    m_occurrences.clear();
}

void TNextDrawIndex::Extend(TCustomStat& stat, int from) {
    TStatState state;
    TLastValueArray lastValues;
    // Downwards, so that each new occurrence goes in front of the later ones of its value.
    for (int index = m_low - 1; index >= from; --index) {
        m_scratch.Clear();
        state.Reset();
        lastValues.Clear();
        stat.EvaluateDraw(index, m_lastIndex, m_sorted, m_scratch, state, lastValues);
        for (const auto& r : m_scratch) {
            auto [it, added] = m_first.try_emplace(r.Key.Bits, -1);
            // The old head, −1 for a new key, becomes Next before the new entry takes over as
            // head.
            m_occurrences.push_back({index, r.LastDrawNo, it->second});
            it->second = static_cast<std::int32_t>(m_occurrences.size() - 1);
        }
    }
    m_low = std::min(m_low, from);
}

int TNextDrawIndex::Find(TCustomStat& stat, TStatKey key, int fromIndex, bool sorted,
                         int lastIndex) {
    // Draws before the first one are all zeros and can tell nothing about the future.
    fromIndex = std::max(fromIndex, 0);
    if (!m_valid || m_sorted != sorted || m_lastIndex != lastIndex || m_high != stat.DrawsHigh())
        Reset(stat, sorted, lastIndex);
    if (fromIndex > m_high) return -1;
    if (fromIndex < m_low) Extend(stat, fromIndex);
    const auto it = m_first.find(key.Bits);
    if (it == m_first.end()) return -1;
    for (std::int32_t i = it->second; i >= 0; i = m_occurrences[static_cast<std::size_t>(i)].Next) {
        const TOccurrence& o = m_occurrences[static_cast<std::size_t>(i)];
        // Indexes ascend along the list, so the first one to reach fromIndex is the nearest; lower
        // ones come from earlier, deeper extensions.
        if (o.Index >= fromIndex) return o.DrawNo;
    }
    return -1;
}

} // namespace brevant::stats
