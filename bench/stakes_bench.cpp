#include "bench_draws.h"

#include "model/draws_archive.h"
#include "stakes/ratings.h"
#include "stakes/stake_store.h"
#include "stats/stat_list.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>
#include <unistd.h>

using namespace brevant;

namespace {

// A scratch folder for one benchmark, removed with the object.
class BenchDir {
public:
    BenchDir() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "brevant-bench-XXXXXX").string();
        m_path = ::mkdtemp(tmpl.data());
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::filesystem::path operator/(const char* name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// `count` random 5-number stakes for the draws of the archive, spread over 20 comments.
std::vector<stakes::TStakeRec> RandomStakes(const model::TDrawsArray& draws, int count) {
    std::mt19937 rng(11);
    std::vector<stakes::TStakeRec> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::uint8_t n[5];
        std::uint64_t used = 0;
        for (int k = 0; k < 5;) {
            const int v = static_cast<int>(rng() % 39) + 1;
            if (used >> v & 1) continue;
            used |= std::uint64_t{1} << v;
            n[k++] = static_cast<std::uint8_t>(v);
        }
        stakes::TStakeRec rec;
        rec.Kind = stakes::StakeKindScenario;
        rec.DrawNumber = draws[rng() % draws.size()].Number;
        rec.Numbers = stakes::MakeStakeNumbers(n, 5);
        rec.SetCommentText("Строка " + std::to_string(i % 20) + " @ R1 + POS1(10):1,2");
        out.push_back(rec);
    }
    return out;
}

stats::TStatList Prices() {
    settings::TAppConfig app;
    app.Config.Cost = 5000;
    app.Config.Profits = {{3, 100000}, {4, 1000000}, {5, 100000000}};
    return stats::TStatList(app);
}

} // namespace

// Appending 100 000 stakes one record at a time, as a batch add does.
static void BM_AppendStakes100k(benchmark::State& state) {
    const auto draws = bench::LoadBenchDraws(3);
    const auto recs = RandomStakes(draws, 100000);
    for (auto _ : state) {
        state.PauseTiming();
        BenchDir dir;
        stakes::TStakeStore store;
        store.Open(dir / stakes::StakesFileName);
        state.ResumeTiming();
        for (const auto& rec : recs)
            store.AddStakeInBatch(rec, 1);
        benchmark::DoNotOptimize(store.StakeCount());
    }
}
BENCHMARK(BM_AppendStakes100k)->Unit(benchmark::kMillisecond);

// Checking 100 000 waiting stakes against the archive, crediting the ratings.
static void BM_CheckStakes100k(benchmark::State& state) {
    model::TDrawsArchive archive;
    archive.SetDraws(bench::LoadBenchDraws(3));
    const auto recs = RandomStakes(archive.Draws(), 100000);
    const auto prices = Prices();
    for (auto _ : state) {
        state.PauseTiming();
        BenchDir dir;
        stakes::TStakeStore store;
        store.Open(dir / stakes::StakesFileName);
        for (const auto& rec : recs)
            store.AddStakes(rec, 1);
        stakes::TRatings ratings(dir / stakes::RatingsFileName);
        state.ResumeTiming();
        const auto r = store.CheckAndSave(archive, prices, &ratings);
        benchmark::DoNotOptimize(r.Checked);
    }
}
BENCHMARK(BM_CheckStakes100k)->Unit(benchmark::kMillisecond);

// Rebuilding the ratings from 1 000 000 checked stakes.
static void BM_RatingsRefresh1M(benchmark::State& state) {
    model::TDrawsArchive archive;
    archive.SetDraws(bench::LoadBenchDraws(3));
    const auto recs = RandomStakes(archive.Draws(), 100000);
    const auto prices = Prices();
    BenchDir dir;
    stakes::TStakeStore store;
    store.Open(dir / stakes::StakesFileName);
    for (int copy = 0; copy < 10; ++copy)
        for (const auto& rec : recs)
            store.AddStakes(rec, 1);
    store.CheckStakes(archive, prices, nullptr);
    stakes::TRatings ratings(dir / stakes::RatingsFileName);
    for (auto _ : state) {
        ratings.Refresh(store);
        benchmark::DoNotOptimize(ratings.Count());
    }
}
BENCHMARK(BM_RatingsRefresh1M)->Unit(benchmark::kMillisecond);
