#include "combs/filter_combs.h"

#include "stats/custom_stat.h"

namespace brevant::combs {

void FilterCombs(TCombList& list, stats::TCustomStat& stat, const stats::TStatDrawArray& selection,
                 bool remove, const std::string& caption, const std::string& valuesText,
                 const model::TDrawsArchive& archive, bool sorted, util::TProgress& progress) {
    util::StatusScope scope(progress, "Фильтрация комбинаций...");
    // An empty list stays empty and gets no history row.
    if (list.CombCount() == 0) return;
    const int high = archive.High();
    const int prevIndex = high < archive.DrawsOffset() ? 0 : high - archive.DrawsOffset();
    stat.LoadDraws(-1, prevIndex, sorted);
    const std::uint8_t flip = remove ? 1 : 0;
    list.CutWith(remove, caption, valuesText, [&] {
        list.RebuildFromUndoBlocks(
            [&](const model::TCombRec* combs, int count, std::uint8_t* keep) {
                stat.MatchesBatch(combs, count, selection, remove, sorted, prevIndex, keep);
                for (int i = 0; i < count; ++i)
                    keep[i] ^= flip; // kept when the answer differs from remove
            });
    });
}

std::string JoinValuesText(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& t : texts) {
        if (t.empty()) continue;
        if (!out.empty()) out += "; ";
        out += t;
    }
    return out;
}

} // namespace brevant::combs
