#include "combs/comb_list.h"
#include "combs/filter_combs.h"
#include "stats/custom_stat.h"
#include "stats/stat_list.h"
#include "stats/stat_table.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

namespace {

// 1 000 random draws, the method list over them and a full list with its undo copy.
struct FilterSetup {
    model::TDrawsArchive archive;
    stats::TStatList list;
    combs::TCombList combs;

    FilterSetup() {
        std::mt19937 gen(11);
        for (int i = 0; i < 1000; ++i) {
            model::TDrawRec d;
            d.Number = i + 1;
            bool used[40] = {};
            for (int k = 0; k < 5;) {
                const int n = std::uniform_int_distribution<int>(1, 39)(gen);
                if (!used[n]) {
                    used[n] = true;
                    d.Values[k++] = static_cast<std::uint8_t>(n);
                }
            }
            archive.Append(d);
        }
        list.SetDraws(&archive.Draws());
        list.Fill();
        combs.GenerateCombs({combs::GenFull, ""}, false);
        combs.SaveUndo();
    }

    // Every other value of the method's table over the whole window.
    stats::TStatDrawArray Selection(int entry) {
        stats::TStatViewParams p;
        const auto table = stats::ComputeStatTable(list, entry, p);
        stats::TStatDrawArray s;
        for (std::size_t i = 0; i < table.Rows.size(); i += 2)
            s.AppendNew(table.Rows[i].Rec);
        return s;
    }

    void Step(int entry, const stats::TStatDrawArray& selection) {
        auto stat = list.CreateStat(entry);
        combs::FilterCombs(combs, *stat, selection, false, "", "", archive, false);
        combs.RemoveLastHistoryRow();
    }
};

FilterSetup& Setup() {
    static FilterSetup setup;
    return setup;
}

} // namespace

// One keep step over the full list (the undo copy is the full list each time).
static void BM_FilterStep(benchmark::State& state, const char* code) {
    auto& s = Setup();
    const int entry = s.list.FindCode(code);
    const auto selection = s.Selection(entry);
    for (auto _ : state)
        s.Step(entry, selection);
    state.SetLabel(code);
}
BENCHMARK_CAPTURE(BM_FilterStep, SUMS, "SUMS")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilterStep, POS1, "POS1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilterStep, NUMS, "NUMS")->Unit(benchmark::kMillisecond);

// The slowest single step over every entry of the registry; reported as a counter.
static void BM_FilterStepEveryMethod(benchmark::State& state) {
    auto& s = Setup();
    std::vector<stats::TStatDrawArray> selections;
    for (int i = 0; i < s.list.Count(); ++i)
        selections.push_back(s.list.IsStatistic(i) ? s.Selection(i) : stats::TStatDrawArray{});
    double slowest = 0;
    std::string slowestCode;
    // BREVANT_BENCH_ENTRIES=1 lists the time of every entry on stderr.
    const bool list = std::getenv("BREVANT_BENCH_ENTRIES") != nullptr;
    for (auto _ : state) {
        for (int i = 0; i < s.list.Count(); ++i) {
            if (!s.list.IsStatistic(i)) continue;
            const auto t0 = std::chrono::steady_clock::now();
            s.Step(i, selections[static_cast<std::size_t>(i)]);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count();
            if (list)
                std::fprintf(stderr, "%-8s %8.3f ms  %d kept\n", s.list.Items(i).Code().c_str(), ms,
                             s.combs.CombCount());
            if (ms > slowest) {
                slowest = ms;
                slowestCode = s.list.Items(i).Code();
            }
        }
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["methods"] = s.list.Count();
    state.SetLabel("slowest " + slowestCode);
}
BENCHMARK(BM_FilterStepEveryMethod)->Unit(benchmark::kMillisecond)->Iterations(1);
