/*
 * Turns the list's available chart statistics into title and value rows, creating an object per
 * entry for one CombValue call and dropping it before the next.
 */
#include "stats/comb_stat_rows.h"

#include "stats/custom_stat.h"
#include "stats/stat_list.h"

namespace brevant::stats {

std::vector<TCombStatRow> CombStatRows(const TStatList& list, const model::TCombRec& comb,
                                       int index, bool sorted) {
    std::vector<TCombStatRow> rows;
    for (int i = 0; i < list.Count(); ++i) {
        if (!list.IsAvailable(i) || !list.IsStatistic(i) || !list.IsGraph(i)) continue;
        const auto stat = list.CreateStat(i);
        auto* graph = dynamic_cast<TCustomGraphStat*>(stat.get());
        // Passing the list's graph test does not guarantee the type; without CombValue the entry
        // gives no row.
        if (!graph) continue;
        rows.push_back(
            {list.Items(i).Name(), std::to_string(graph->CombValue(comb, index, sorted, index))});
    }
    return rows;
}

} // namespace brevant::stats
