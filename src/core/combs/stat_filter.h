#pragma once

// The keep/remove step of the statistics view: the rows the user selected in a method's table
// become the selection of one cutting step. The CLI's --keep/--remove take the same road.

#include "combs/comb_list.h"
#include "model/draws_archive.h"
#include "stats/stat_list.h"
#include "stats/stat_table.h"
#include "util/progress.h"

#include <string>
#include <vector>

namespace brevant::combs {

// The values of selected rows and the text of the history row's "Значения".
struct TStatRowsSelection {
    stats::TStatDrawArray Values;
    std::string Text; // the row captions joined by "; "
};

// Rows in the order given (the display order); a value whose key is already taken counts once.
TStatRowsSelection StatRowsSelection(const std::vector<const stats::TStatRow*>& rows);

// Keeps (or, with `remove`, removes) the combinations that show a value of the selected rows of
// list entry `entry`'s table: one cutting step whose history row is captioned with the method's
// list text. Without rows nothing happens and the result is false.
bool FilterByStatRows(TCombList& combs, const stats::TStatList& list, int entry,
                      const std::vector<const stats::TStatRow*>& rows, bool remove,
                      const model::TDrawsArchive& archive, bool sorted,
                      util::TProgress& progress = util::NullProgress());

} // namespace brevant::combs
