// The card, layout and week views over the newest 1 000 draws: each refresh must feel instant
// when the user switches tabs or moves the draws offset (well under 50 ms).

#include "bench_draws.h"
#include "model/dates.h"
#include "model/draws_archive.h"
#include "views/card.h"
#include "views/layout.h"
#include "views/week.h"

#include <benchmark/benchmark.h>

using namespace brevant;

namespace {

constexpr int ViewDraws = 1000;

// The bench draws carry no dates: one draw a day, as the public game draws.
const model::TDrawsArchive& ViewArchive() {
    static const model::TDrawsArchive archive = [] {
        model::TDrawsArchive a;
        model::TDrawsArray draws = bench::LoadBenchDraws(6);
        const model::TDate start{2000, 1, 1};
        for (std::size_t i = 0; i < draws.size(); ++i)
            if (draws[i].DateText().empty())
                draws[i].SetDateText(
                    model::DateToDrawText(model::AddDays(start, static_cast<int>(i))));
        a.SetDraws(std::move(draws));
        return a;
    }();
    return archive;
}

// Rows and the colour of every cell, as a full repaint asks for them.
void BM_CardView(benchmark::State& state) {
    const auto& archive = ViewArchive();
    for (auto _ : state) {
        const auto rows = views::CardRows(archive, ViewDraws);
        std::uint32_t sum = 0;
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int n = 1; n <= model::MaxNumber; ++n)
                sum += views::CardCellColor(rows, r, n, true, true, 5).value_or(0);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CardView)->Unit(benchmark::kMillisecond);

// The grid and the five comparison lists, all at 1 000 draws.
void BM_LayoutView(benchmark::State& state) {
    const auto& archive = ViewArchive();
    for (auto _ : state) {
        const auto grid = views::BuildLayout(archive, ViewDraws);
        benchmark::DoNotOptimize(grid.Cells.data());
        for (int i = 0; i < 5; ++i) {
            const auto list = views::BuildLayoutCmp(archive, ViewDraws);
            benchmark::DoNotOptimize(list.Rows.data());
        }
    }
}
BENCHMARK(BM_LayoutView)->Unit(benchmark::kMillisecond);

void BM_WeekView(benchmark::State& state) {
    const auto& archive = ViewArchive();
    for (auto _ : state) {
        const auto counts = views::CountWeek(archive, ViewDraws);
        benchmark::DoNotOptimize(counts.Max);
    }
}
BENCHMARK(BM_WeekView)->Unit(benchmark::kMillisecond);

} // namespace
