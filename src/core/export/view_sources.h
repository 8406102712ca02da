#pragma once

// The export sources of the views the core can rebuild on its own: the draws archive, the
// combination list, a statistics table, the stakes and the ratings. Their columns, widths and
// texts are those of the window's lists, so the command line exports what the window shows.
// Views made elsewhere (the card, the layout, the week days) join through TExportSource.

#include "export/export_source.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brevant::model {
class TDrawsArchive;
}
namespace brevant::combs {
class TCombList;
}
namespace brevant::stats {
struct TStatTable;
}
namespace brevant::stakes {
class TStakeStore;
class TRatings;
} // namespace brevant::stakes

namespace brevant::exporting {

// A view that can be exported: its command-line word, the names its parameter section is made
// of and its tab caption (the default title and sheet name).
struct TExportView {
    const char* Word;       // "draws"
    const char* WindowName; // "FormMain"
    const char* ViewName;   // "lvDraws"
    const char* TabCaption; // "Архив тиражей"
};

const std::vector<TExportView>& ExportViews();
// The view named by its word or its view name, ignoring case; nullptr when unknown.
const TExportView* FindExportView(std::string_view name);

// Newest draw first, as the draws list shows them; `sorted` sorts the numbers of a draw.
std::unique_ptr<TExportSource> DrawsExportSource(const model::TDrawsArchive& archive, bool sorted);
std::unique_ptr<TExportSource> CombsExportSource(const combs::TCombList& combs);
std::unique_ptr<TExportSource> StatsExportSource(const stats::TStatTable& table);
std::unique_ptr<TExportSource> StakesExportSource(const stakes::TStakeStore& store);
std::unique_ptr<TExportSource> RatingsExportSource(const stakes::TRatings& ratings);

} // namespace brevant::exporting
