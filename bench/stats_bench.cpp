// The statistics engine under load: the full-set distribution of every method that has one (all
// 575 757 combinations), the statistics table over 1 000 draws, and filtering a full list.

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
#include <sstream>
#include <string>

using namespace brevant;
using namespace brevant::stats;

namespace {

const model::TDrawsArray& BenchDraws() {
    static const model::TDrawsArray draws = bench::LoadBenchDraws(12345);
    return draws;
}

TStatList& BenchList() {
    static TStatList list = [] {
        TStatList l;
        l.SetDraws(&BenchDraws());
        l.Fill();
        return l;
    }();
    return list;
}

std::vector<int> FullSetEntries() {
    std::vector<int> out;
    for (int i = 0; i < BenchList().Count(); ++i)
        if (BenchList().HasFullSet(i)) out.push_back(i);
    return out;
}

} // namespace

// Every N-flag method over the whole set, one after another: the cost of "rebuild all files"
// without the disk.
static void BM_FullSetAllMethods(benchmark::State& state) {
    const auto entries = FullSetEntries();
    TStatDrawArray table;
    for (auto _ : state) {
        for (int i : entries) {
            auto stat = BenchList().CreateStat(i);
            FullSetTable(*stat, table);
            benchmark::DoNotOptimize(table.Count());
        }
    }
    state.counters["methods"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_FullSetAllMethods)->Unit(benchmark::kMillisecond);

static void BM_FullSet(benchmark::State& state) {
    const int entry = static_cast<int>(state.range(0));
    state.SetLabel(BenchList().Items(entry).Code());
    TStatDrawArray table;
    for (auto _ : state) {
        auto stat = BenchList().CreateStat(entry);
        FullSetTable(*stat, table);
        benchmark::DoNotOptimize(table.Count());
    }
}
BENCHMARK(BM_FullSet)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int i : FullSetEntries())
            b->Arg(i);
    })
    ->Unit(benchmark::kMillisecond);

// The whole statistics view of one method over the newest 1 000 draws: value table, periods,
// next-occurrence facts and the 20 column texts.
static void BM_StatTable(benchmark::State& state) {
    const int entry = static_cast<int>(state.range(0));
    state.SetLabel(BenchList().Items(entry).Code());
    TStatViewParams params;
    params.Window = 1000;
    for (auto _ : state) {
        auto table = ComputeStatTable(BenchList(), entry, params);
        benchmark::DoNotOptimize(table.Rows.data());
    }
}
BENCHMARK(BM_StatTable)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int i = 0; i < BenchList().Count(); ++i)
            b->Arg(i);
    })
    ->Unit(benchmark::kMicrosecond);

// Keep/remove over a full list of combinations with a selection of a few values.
static void BM_MatchesSelection(benchmark::State& state) {
    const int entry = static_cast<int>(state.range(0));
    state.SetLabel(BenchList().Items(entry).Code());
    auto stat = BenchList().CreateStat(entry);
    const int last = static_cast<int>(BenchDraws().size()) - 1;
    TStatDrawArray window = ComputeWindow(*stat, last - 999, last, false);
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
BENCHMARK(BM_MatchesSelection)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (const char* code : {"NUMS", "SUMS", "EVNV", "SUMV", "POS3", "SHR1"})
            b->Arg(BenchList().FindCode(code));
    })
    ->Unit(benchmark::kMillisecond);
