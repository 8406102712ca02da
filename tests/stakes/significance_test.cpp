#include "stakes/significance.h"

#include "model/game.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

using namespace brevant;
using namespace brevant::stakes;

namespace {

// Match counts of `n` random 5-of-39 stakes against random draws.
std::array<std::int32_t, 6> RandomRow(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::array<std::int32_t, 6> per{};
    std::vector<int> numbers(39);
    for (int i = 0; i < n; ++i) {
        std::iota(numbers.begin(), numbers.end(), 1);
        std::shuffle(numbers.begin(), numbers.end(), rng);
        // The draw is 1..5; the stake the first five shuffled numbers.
        const int m = static_cast<int>(
            std::count_if(numbers.begin(), numbers.begin() + 5, [](int v) { return v <= 5; }));
        ++per[static_cast<std::size_t>(m)];
    }
    return per;
}

} // namespace

TEST(Significance, ExactTailOfSmallCounts) {
    const auto& p = model::MatchProbabilities();
    // One stake: P(X ≥ k) is the sum of the probabilities from k up.
    for (int k = 0; k <= 5; ++k) {
        long double tail = 0;
        for (int m = k; m <= 5; ++m)
            tail += p[static_cast<std::size_t>(m)].Probability;
        EXPECT_NEAR(static_cast<double>(HitsPValue(1, k)), static_cast<double>(tail), 1e-15) << k;
    }
    // Two stakes reaching 10 matches: both hit all five.
    EXPECT_NEAR(static_cast<double>(HitsPValue(2, 10) * 575757.0L * 575757.0L), 1.0, 1e-9);
    EXPECT_EQ(HitsPValue(2, 11), 0);
    EXPECT_EQ(HitsPValue(0, 0), 1);
}

TEST(Significance, NormalApproximationJoinsTheExactValue) {
    // Around the limit both methods agree in the body of the distribution.
    const std::int64_t n = ExactSignificanceLimit;
    const auto mean = static_cast<std::int64_t>(n * 25 / 39);
    bool exact = false;
    const long double e = HitsPValue(n, mean + 20, &exact);
    EXPECT_TRUE(exact);
    const long double a = HitsPValue(n + 1, mean + 20, &exact);
    EXPECT_FALSE(exact);
    EXPECT_NEAR(static_cast<double>(e), static_cast<double>(a), 0.02);
}

TEST(Significance, ChiSquareTail) {
    // Known quantiles: χ²(1) at 3.841 and χ²(4) at 9.488 leave 5 %.
    EXPECT_NEAR(static_cast<double>(ChiSquareUpperTail(3.841L, 1)), 0.05, 1e-3);
    EXPECT_NEAR(static_cast<double>(ChiSquareUpperTail(9.488L, 4)), 0.05, 1e-3);
    EXPECT_NEAR(static_cast<double>(ChiSquareUpperTail(2.0L, 2)), std::exp(-1.0), 1e-12);
}

TEST(Significance, RandomStakesAreUnremarkable) {
    for (unsigned seed : {1u, 2u, 3u}) {
        const auto per = RandomRow(1000, seed);
        const auto s = RowSignificance(per);
        EXPECT_GT(static_cast<double>(s.HitsP), 0.01) << seed;
        EXPECT_GE(s.Df, 2) << seed;
        EXPECT_GT(static_cast<double>(s.ChiSquareP), 0.01) << seed;
    }
}

TEST(Significance, DrawnCombinationsAreExtreme) {
    for (int n : {10, 100, 2000}) {
        const auto s = RowSignificance({0, 0, 0, 0, 0, n});
        EXPECT_LT(static_cast<double>(s.HitsP), 1e-30) << n;
        if (s.Df > 0) {
            EXPECT_LT(static_cast<double>(s.ChiSquareP), 1e-30) << n;
        }
    }
    // Too few stakes for a chi-square test at all.
    const auto few = RowSignificance({3, 0, 0, 0, 0, 0});
    EXPECT_EQ(few.Df, 0);
    EXPECT_EQ(few.ChiSquareP, 1);
}

TEST(Significance, PValueTexts) {
    EXPECT_EQ(PValueText(0.31415L), "0.314");
    EXPECT_EQ(PValueText(2.1e-5L), "2.1e-05");
    EXPECT_EQ(PValueText(1e-400L), "1.0e-400");
    EXPECT_EQ(PValueText(0), "<1e-4900");
}
