#pragma once

#include "stats/stat_table.h"

class QChart;

namespace brevant::gui {

// Puts the points of a statistics table on `chart`: the line "Фактические данные" (green, with
// point marks) and, when `totalLine`, the line "Все возможные комбинации" (red) of the full-set
// comparison. The value texts label the horizontal axis. An empty table leaves the chart empty.
void ShowStatChart(QChart& chart, const stats::TStatChart& points, bool totalLine);
void ClearStatChart(QChart& chart);

} // namespace brevant::gui
