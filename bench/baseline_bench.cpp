#include "model/game.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

using namespace brevant::model;

// One memory pass over a full combination list: the yardstick the other figures are read against.
static void BM_CopyFullList(benchmark::State& state) {
    std::vector<TCombRec> src(TotalCombs), dst(TotalCombs);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(TCombRec));
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * TotalCombs *
                            static_cast<std::int64_t>(sizeof(TCombRec)));
}
BENCHMARK(BM_CopyFullList);
