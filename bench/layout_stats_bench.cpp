// The families of differences, channels, matrix and segments (groups 2 to 5): the full-set
// comparison of all their N-flag methods together, the statistics table of each of their methods
// over 1 000 draws, and cutting a full list of combinations by a selection of their values.

#include "bench_draws.h"
#include "model/draws_csv.h"
#include "model/game.h"
#include "stats/custom_stat.h"
#include "stats/prefetch.h"
#include "stats/stat_list.h"
#include "stats/stat_table.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace brevant;
using namespace brevant::stats;

namespace {

// The public archive when it is at hand, else a deterministic stand-in of the same size.
const model::TDrawsArray& LayoutDraws() {
    static const model::TDrawsArray draws = bench::LoadBenchDraws(4);
    return draws;
}

// Default settings: 5 channels of 5, a 5-column matrix, one segment.
TStatList& LayoutList() {
    static TStatList list = [] {
        TStatList l;
        l.SetDraws(&LayoutDraws());
        l.Fill();
        return l;
    }();
    return list;
}

bool InLayoutGroups(int entry) {
    const int g = LayoutList().Items(entry).StatClass->GroupIndex;
    return g >= 2 && g <= 5;
}

std::vector<int> LayoutEntries(bool fullSetOnly) {
    std::vector<int> out;
    for (int i = 0; i < LayoutList().Count(); ++i)
        if (InLayoutGroups(i) && (!fullSetOnly || LayoutList().HasFullSet(i))) out.push_back(i);
    return out;
}

} // namespace

// Every N-flag method of groups 2..5 over all 575 757 combinations, one after another: what
// rebuilding their comparison files costs without the disk.
static void BM_LayoutFullSetAll(benchmark::State& state) {
    const auto entries = LayoutEntries(true);
    TStatDrawArray table;
    for (auto _ : state) {
        for (int i : entries) {
            auto stat = LayoutList().CreateStat(i);
            FullSetTable(*stat, table);
            benchmark::DoNotOptimize(table.Count());
        }
    }
    state.counters["methods"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_LayoutFullSetAll)->Unit(benchmark::kMillisecond);

static void BM_LayoutFullSet(benchmark::State& state) {
    const int entry = static_cast<int>(state.range(0));
    state.SetLabel(LayoutList().Items(entry).Code());
    TStatDrawArray table;
    for (auto _ : state) {
        auto stat = LayoutList().CreateStat(entry);
        FullSetTable(*stat, table);
        benchmark::DoNotOptimize(table.Count());
    }
}
BENCHMARK(BM_LayoutFullSet)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int i : LayoutEntries(true))
            b->Arg(i);
    })
    ->Unit(benchmark::kMillisecond);

// The statistics view of one method over the newest 1 000 draws.
static void BM_LayoutStatTable(benchmark::State& state) {
    const int entry = static_cast<int>(state.range(0));
    state.SetLabel(LayoutList().Items(entry).Code());
    TStatViewParams params;
    params.Window = 1000;
    for (auto _ : state) {
        auto table = ComputeStatTable(LayoutList(), entry, params);
        benchmark::DoNotOptimize(table.Rows.data());
    }
}
BENCHMARK(BM_LayoutStatTable)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int i : LayoutEntries(false))
            b->Arg(i);
    })
    ->Unit(benchmark::kMicrosecond);

// Keep/remove over the full list with every third value of the window selected.
static void BM_LayoutMatchesSelection(benchmark::State& state) {
    const int entry = static_cast<int>(state.range(0));
    state.SetLabel(LayoutList().Items(entry).Code());
    auto stat = LayoutList().CreateStat(entry);
    const int last = static_cast<int>(LayoutDraws().size()) - 1;
    const TStatDrawArray window = ComputeWindow(*stat, last - 999, last, false);
    TStatDrawArray selection;
    for (int i = 0; i < window.Count(); i += 3)
        AddValue(selection, window[i], false);
    std::vector<model::TCombRec> combs;
    combs.reserve(model::TotalCombs);
    ForEachComb([&](const model::TCombRec& c) { combs.push_back(c); });
    for (auto _ : state) {
        stat->LoadDraws(-1, last, false);
        int kept = 0;
        for (const auto& c : combs)
            kept += stat->MatchesSelection(c, selection, false, false, last);
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_LayoutMatchesSelection)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (const char* code : {"DIFA", "DIFO", "KDS3", "CHAN", "CHNV", "KCM3", "COLM", "COLA",
                                 "KRM4", "SGMV", "CHN2"})
            b->Arg(LayoutList().FindCode(code));
    })
    ->Unit(benchmark::kMillisecond);
