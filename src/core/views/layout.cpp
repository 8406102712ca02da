#include "views/layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace brevant::views {

namespace {

std::vector<int> DistinctDescending(std::vector<int> values) {
    std::sort(values.begin(), values.end(), std::greater<>());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

int IndexIn(const std::vector<int>& descending, int value) {
    const auto it = std::lower_bound(descending.begin(), descending.end(), value, std::greater<>());
    return static_cast<int>(it - descending.begin());
}

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

} // namespace

TShemaArray CountLayout(const model::TDrawsArchive& archive, const TDrawsWindow& window) {
    TShemaArray out;
    std::array<int, 256> slot;
    slot.fill(-1);
    for (int i = window.Last; i >= window.First; --i) {
        const model::TDrawRec& d = archive[i];
        for (const std::uint8_t v : d.Values) {
            if (slot[v] < 0) {
                slot[v] = static_cast<int>(out.size());
                out.push_back({v, 1, d.Number});
            } else {
                ++out[static_cast<std::size_t>(slot[v])].Count;
            }
        }
    }
    return out;
}

TLayoutGrid BuildLayout(const model::TDrawsArchive& archive, int length) {
    TLayoutGrid grid;
    const TShemaArray recs = CountLayout(archive, CurrentWindow(archive, length));
    std::vector<int> counts, lasts;
    for (const auto& r : recs) {
        counts.push_back(r.Count);
        lasts.push_back(r.LastDrawNo);
    }
    grid.Counts = DistinctDescending(std::move(counts));
    grid.LastDraws = DistinctDescending(std::move(lasts));
    grid.Cells.assign(grid.Counts.size(),
                      std::vector<std::string>(grid.LastDraws.size(), std::string()));
    const auto next = archive.NextDrawSet();
    for (const auto& r : recs) {
        std::string& cell =
            grid.Cells[static_cast<std::size_t>(IndexIn(grid.Counts, r.Count))]
                      [static_cast<std::size_t>(IndexIn(grid.LastDraws, r.LastDrawNo))];
        const std::string text = model::NumberToText(r.Number);
        if (!cell.empty()) cell += ", ";
        cell += next.test(static_cast<std::size_t>(r.Number) & 0xFF) ? "[" + text + "]" : text;
    }
    return grid;
}

std::uint32_t LayoutCellColor(const std::string& text, int row, int column, int rows, int columns,
                              bool gradient) {
    if (text.find('[') != std::string::npos) return 0x00FF00;
    if (gradient && rows > 0 && columns > 0) {
        const int r = Round(255.0 - 155.0 * row / rows);
        const int g = Round(255.0 - 155.0 * column / columns);
        const int b = Round(100.0 + 155.0 * row / rows);
        return static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
    }
    const int i = (column - 1) / 5;
    const int j = (row - 1) / 5;
    return (i + j) % 2 == 0 ? 0xEAFFEA : 0xFFEAEA;
}

TLayoutCmpList BuildLayoutCmp(const model::TDrawsArchive& archive, int length) {
    TLayoutCmpList list;
    const TDrawsWindow window = CurrentWindow(archive, length);
    if (window.IsEmpty()) return list;
    list.Caption = std::to_string(archive[window.First].Number) + " - " +
                   std::to_string(archive[window.Last].Number);
    for (const auto& r : CountLayout(archive, window)) {
        const auto it =
            std::find_if(list.Rows.begin(), list.Rows.end(),
                         [&](const TLayoutCmpRow& row) { return row.Count == r.Count; });
        const std::string text = model::NumberToText(r.Number);
        if (it == list.Rows.end())
            list.Rows.push_back({r.Count, text});
        else
            it->Numbers += ", " + text;
    }
    std::stable_sort(
        list.Rows.begin(), list.Rows.end(),
        [](const TLayoutCmpRow& a, const TLayoutCmpRow& b) { return a.Count > b.Count; });
    return list;
}

} // namespace brevant::views
