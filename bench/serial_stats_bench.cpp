// The families of sequences, repeats, value combinations, Tamber, series, periods and chains:
// the full-set comparison of every N-flag method of the whole registry together, the statistics
// table of each of these methods over 1 000 draws, and cutting a full list by their selections.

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
const model::TDrawsArray& Draws() {
    static const model::TDrawsArray draws = bench::LoadBenchDraws(2024);
    return draws;
}

TStatList& List() {
    static TStatList list = [] {
        TStatList l;
        l.SetDraws(&Draws());
        l.Fill();
        return l;
    }();
    return list;
}

// Groups 6 to 11 and the value combinations of group 0 (the codes starting with "KN").
bool IsFamily5(int entry) {
    const TStatMethod& m = List().Items(entry);
    const int g = m.StatClass->GroupIndex;
    return (g >= 6 && g <= 11) || m.Code().rfind("KN", 0) == 0;
}

} // namespace

// Every N-flag entry of the registry over all 575 757 combinations, one after another: the cost
// of "rebuild all comparison files" without the disk.
static void BM_FullSetAllNFlagEntries(benchmark::State& state) {
    std::vector<int> entries;
    for (int i = 0; i < List().Count(); ++i)
        if (List().HasFullSet(i)) entries.push_back(i);
    TStatDrawArray table;
    for (auto _ : state) {
        for (int i : entries) {
            auto stat = List().CreateStat(i);
            FullSetTable(*stat, table);
            benchmark::DoNotOptimize(table.Count());
        }
    }
    state.counters["entries"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_FullSetAllNFlagEntries)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole statistics view of one method over the newest 1 000 draws (offset in range(1)):
// value table, periods, next-occurrence facts and the 20 column texts.
static void BM_Family5Table(benchmark::State& state) {
    const int entry = static_cast<int>(state.range(0));
    state.SetLabel(List().Items(entry).Code());
    TStatViewParams params;
    params.Window = 1000;
    params.DrawsOffset = static_cast<int>(state.range(1));
    for (auto _ : state) {
        auto table = ComputeStatTable(List(), entry, params);
        benchmark::DoNotOptimize(table.Rows.data());
    }
}
BENCHMARK(BM_Family5Table)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int i = 0; i < List().Count(); ++i)
            if (IsFamily5(i))
                for (int offset : {0, 5})
                    b->Args({i, offset});
    })
    ->Unit(benchmark::kMicrosecond);

// Keep/remove over the full list with every third value of the 1 000-draw table selected.
static void BM_Family5Matches(benchmark::State& state) {
    const int entry = static_cast<int>(state.range(0));
    state.SetLabel(List().Items(entry).Code());
    auto stat = List().CreateStat(entry);
    const int last = static_cast<int>(Draws().size()) - 1;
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
BENCHMARK(BM_Family5Matches)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (const char* code :
             {"SEQL", "RPV2", "PRC+1", "RPC3", "KNM2", "KNM3", "KNM4", "KNS3", "KNP31", "GRPV",
              "PRDC", "SDV2", "SDM3", "SC2C1", "SDA2", "HCT1", "HCT3"})
            if (List().FindCode(code) >= 0) b->Arg(List().FindCode(code));
    })
    ->Unit(benchmark::kMillisecond);
