#include "combs/comb_list.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace brevant;

// Generation of the full list of 575 757 combinations.
static void BM_GenerateFull(benchmark::State& state) {
    combs::TCombList list;
    for (auto _ : state) {
        list.GenerateCombs({combs::GenFull, ""}, false);
        benchmark::DoNotOptimize(list.Data());
    }
}
BENCHMARK(BM_GenerateFull)->Unit(benchmark::kMillisecond);

// Removing the combinations of the last 1 000 draws from the full list.
static void BM_ExcludeLastDraws1000(benchmark::State& state) {
    model::TDrawsArchive archive;
    std::mt19937 gen(7);
    for (int i = 0; i < 1000; ++i) {
        model::TDrawRec d;
        d.Number = i + 1;
        int k = 0;
        bool used[40] = {};
        while (k < 5) {
            const int n = std::uniform_int_distribution<int>(1, 39)(gen);
            if (!used[n]) {
                used[n] = true;
                d.Values[k++] = static_cast<std::uint8_t>(n);
            }
        }
        archive.Append(d);
    }
    combs::TCombList list;
    list.GenerateCombs({combs::GenFull, ""}, false);
    list.SaveUndo();
    for (auto _ : state) {
        list.ExcludeLastDraws(archive, 1000);
        benchmark::DoNotOptimize(list.Data());
    }
}
BENCHMARK(BM_ExcludeLastDraws1000)->Unit(benchmark::kMillisecond);
