#pragma once

// The graphs tab: the value of one chart-capable statistics method for every draw of a window,
// with the window's mean and its most frequent value.

#include "model/draws_archive.h"
#include "stats/stat_list.h"

#include <cstdint>
#include <vector>

namespace brevant::views {

#pragma pack(push, 1)
// A value with how often it came.
struct TStatSimpleRec {
    std::int32_t Value = 0;
    std::int32_t Count = 0;
};
#pragma pack(pop)
static_assert(sizeof(TStatSimpleRec) == 8);

// Value counts in the order the values were first met; Sort puts them in ascending order.
class TStatSimpleArray {
public:
    void Add(int value, int count = 1);
    void Sort();
    // The value with the largest count; on a tie the one met first (call before Sort).
    int Mode() const;
    int MaxCount() const;
    int MinCount() const;
    const std::vector<TStatSimpleRec>& Items() const { return m_items; }
    int Count() const { return static_cast<int>(m_items.size()); }

private:
    std::vector<TStatSimpleRec> m_items;
};

struct TDrawsGraph {
    std::vector<std::int32_t> DrawNumbers; // x, oldest first
    std::vector<int> Values;               // y
    double Mean = 0;
    int Mode = 0;
    bool IsEmpty() const { return Values.empty(); }
};

// The values of list entry `entry` (a chart method) over the window of `length` draws back from
// the current draw, each draw judged against the current one. Raises brevant::Error when the
// entry is not a chart method; an empty window gives an empty graph.
TDrawsGraph BuildDrawsGraph(const stats::TStatList& list, int entry,
                            const model::TDrawsArchive& archive, int length, bool sorted);

// Mean and mode of values in window order (oldest first).
void GraphMeanAndMode(const std::vector<int>& values, double& mean, int& mode);

// The entries of the graph type box: chart methods of the method lists, in list order.
std::vector<int> GraphEntries(const stats::TStatList& list);

inline constexpr int DefaultDrawsGraphLen = 100;

} // namespace brevant::views
