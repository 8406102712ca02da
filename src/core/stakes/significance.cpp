#include "stakes/significance.h"

#include "model/game.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <vector>

namespace brevant::stakes {
namespace {

// Classes whose expected count is below this are pooled with their neighbours: the chi-square
// approximation is not to be trusted for them.
constexpr long double MinExpected = 5;

long double P(int m) {
    return model::MatchProbabilities()[static_cast<std::size_t>(m)].Probability;
}

long double Mean() {
    long double mean = 0;
    for (int m = 0; m <= model::NumbersPerDraw; ++m)
        mean += m * P(m);
    return mean;
}

long double Variance() {
    const long double mean = Mean();
    long double var = 0;
    for (int m = 0; m <= model::NumbersPerDraw; ++m)
        var += (m - mean) * (m - mean) * P(m);
    return var;
}

// Regularized lower incomplete gamma by its series (x < a + 1).
long double GammaPSeries(long double a, long double x) {
    long double sum = 1 / a, term = sum;
    for (int n = 1; n < 10000; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * 1e-19L) break;
    }
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Regularized upper incomplete gamma by its continued fraction (x ≥ a + 1), modified Lentz.
long double GammaQFraction(long double a, long double x) {
    constexpr long double tiny = 1e-4000L;
    long double b = x + 1 - a, c = 1 / tiny, d = 1 / b, h = d;
    for (int i = 1; i < 10000; ++i) {
        const long double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < tiny) d = tiny;
        c = b + an / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1 / d;
        const long double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < 1e-19L) break;
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

} // namespace

long double ChiSquareUpperTail(long double x, int df) {
    if (df <= 0) return 1;
    if (x <= 0) return 1;
    const long double a = df / 2.0L, hx = x / 2;
    if (hx < a + 1) return std::clamp<long double>(1 - GammaPSeries(a, hx), 0, 1);
    return std::clamp<long double>(GammaQFraction(a, hx), 0, 1);
}

long double HitsPValue(std::int64_t stakes, std::int64_t hits, bool* exact) {
    if (exact) *exact = true;
    if (stakes <= 0 || hits <= 0) return 1;
    const std::int64_t maxTotal = stakes * model::NumbersPerDraw;
    if (hits > maxTotal) return 0;
    if (stakes <= ExactSignificanceLimit) {
        // Distribution of the total, one stake at a time.
        std::vector<long double> dist(static_cast<std::size_t>(maxTotal + 1), 0), next;
        dist[0] = 1;
        std::int64_t top = 0;
        for (std::int64_t s = 0; s < stakes; ++s) {
            next.assign(static_cast<std::size_t>(top + model::NumbersPerDraw + 1), 0);
            for (std::int64_t t = 0; t <= top; ++t) {
                const long double w = dist[static_cast<std::size_t>(t)];
                if (w == 0) continue;
                for (int m = 0; m <= model::NumbersPerDraw; ++m)
                    next[static_cast<std::size_t>(t + m)] += w * P(m);
            }
            top += model::NumbersPerDraw;
            std::copy(next.begin(), next.end(), dist.begin());
        }
        // The upper tail summed from its far end keeps the small terms.
        long double tail = 0;
        for (std::int64_t t = maxTotal; t >= hits; --t)
            tail += dist[static_cast<std::size_t>(t)];
        return std::clamp<long double>(tail, 0, 1);
    }
    if (exact) *exact = false;
    const long double n = static_cast<long double>(stakes);
    const long double z =
        (static_cast<long double>(hits) - 0.5L - n * Mean()) / std::sqrt(n * Variance());
    return std::clamp<long double>(0.5L * std::erfc(z / std::sqrt(2.0L)), 0, 1);
}

TSignificance RowSignificance(const std::array<std::int32_t, 6>& perMatch) {
    TSignificance s;
    std::int64_t n = 0, hits = 0;
    for (int m = 0; m <= model::NumbersPerDraw; ++m) {
        n += std::max(0, perMatch[static_cast<std::size_t>(m)]);
        hits += static_cast<std::int64_t>(m) * std::max(0, perMatch[static_cast<std::size_t>(m)]);
    }
    if (n == 0) return s;
    s.HitsP = HitsPValue(n, hits, &s.HitsExact);

    // Pool from the rare end (5 matches) down until each class expects enough stakes; a rest
    // that expects too few joins the class above it.
    struct TClass {
        long double Observed = 0, Expected = 0;
    };
    std::vector<TClass> classes;
    TClass open;
    for (int m = model::NumbersPerDraw; m >= 0; --m) {
        open.Observed += perMatch[static_cast<std::size_t>(m)];
        open.Expected += n * P(m);
        if (open.Expected >= MinExpected) {
            classes.push_back(open);
            open = {};
        }
    }
    if (open.Expected > 0 || open.Observed > 0) {
        if (classes.empty()) {
            classes.push_back(open);
        } else {
            classes.back().Observed += open.Observed;
            classes.back().Expected += open.Expected;
        }
    }
    s.Df = static_cast<int>(classes.size()) - 1;
    if (s.Df < 1) {
        s.Df = 0;
        return s;
    }
    for (const auto& c : classes)
        s.ChiSquare += (c.Observed - c.Expected) * (c.Observed - c.Expected) / c.Expected;
    s.ChiSquareP = ChiSquareUpperTail(s.ChiSquare, s.Df);
    return s;
}

std::string PValueText(long double p) {
    if (p <= 0) return "<1e-4900";
    if (p >= 0.001L) return fmt::format("{:.3f}", static_cast<double>(p));
    if (p >= 1e-300L) return fmt::format("{:.2g}", static_cast<double>(p));
    // Below the range of a double: print the exponent ourselves.
    long double e = std::floor(std::log10(p));
    long double mantissa = p / std::pow(10.0L, e);
    if (mantissa >= 9.95L) {
        mantissa /= 10;
        e += 1;
    }
    return fmt::format("{:.1f}e{}", static_cast<double>(mantissa), static_cast<long long>(e));
}

} // namespace brevant::stakes
