#pragma once

// The statistics rows of the draw details: every chart-capable statistic of the list, in list
// order, with its value for one combination.

#include "model/game.h"

#include <string>
#include <vector>

namespace brevant::stats {

class TStatList;

struct TCombStatRow {
    std::string Title; // the entry's name
    std::string Value; // CombValue in decimal
};

// The combination is taken as the draw at archive index `index` (methods that look at the
// previous draw compare with the draw before it).
std::vector<TCombStatRow> CombStatRows(const TStatList& list, const model::TCombRec& comb,
                                       int index, bool sorted);

} // namespace brevant::stats
